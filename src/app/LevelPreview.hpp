#pragma once
#include <filesystem>
#include <string>

struct LevelSource;

// Draws a whole level at 1× in one picture, as it stands when it has just been built: tiles,
// scenery and every placement at its place, with the hero's start and the goal marked.
// `id` picks the level of `levels` (a user's file answers every id).
bool drawLevelPreview(const LevelSource& levels, uint32_t id, const std::filesystem::path& png);
