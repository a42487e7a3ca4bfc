#pragma once
#include <filesystem>
#include <memory>

struct LevelSource {
    static std::unique_ptr<LevelSource> fromFile(const std::filesystem::path& path);
};
