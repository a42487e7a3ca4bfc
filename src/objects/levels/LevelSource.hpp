#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "objects/levels/LevelFile.hpp"
#include "platform/Embedded.hpp"

// Where the level builder takes the definition of an id from: the catalogue shipped inside
// the executable, or one player's own file that serves for every id.
struct LevelSource {
    // Files named like "07.lvl" give the definition of their id.
    static LevelSource catalogue(const std::vector<EmbeddedFile>& files);
    // The shipped catalogue, parsed on first use.
    static const LevelSource& shipped();
    static std::unique_ptr<LevelSource> fromFile(const std::filesystem::path& path);
    // What Pelko::services names, else the shipped catalogue.
    static const LevelSource& current();

    explicit LevelSource(std::map<uint32_t, LevelDefinition> byId) : byId_(std::move(byId)) {}
    explicit LevelSource(LevelDefinition everyId) : everyId_(std::move(everyId)) {}

    // Throws LevelError when there is no definition for `id`.
    const LevelDefinition& definition(uint32_t id) const;
    const std::map<uint32_t, LevelDefinition>& byId() const { return byId_; }
    // A player's own file: the level after it is the same level again, under the same id.
    bool repeatsItself() const { return repeats_; }

  private:
    std::map<uint32_t, LevelDefinition> byId_;
    std::optional<LevelDefinition> everyId_;
    bool repeats_ = false;
};
