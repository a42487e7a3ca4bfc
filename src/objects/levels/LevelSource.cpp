#include "objects/levels/LevelSource.hpp"

std::unique_ptr<LevelSource> LevelSource::fromFile(const std::filesystem::path&) {
    return std::make_unique<LevelSource>();
}
