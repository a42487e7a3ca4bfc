#pragma once
#include <filesystem>

// Draws every picture of the game, labelled and grouped by family, with the theme variants
// side by side, at twice the view's size, into a PNG file.
bool drawArtSheet(const std::filesystem::path& png);
