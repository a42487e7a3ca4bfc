#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A level file that cannot be played; the message reads "file:line: problem".
struct LevelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PlacementKind;

// An argument as written: a number, true/false or a quoted string.
using ArgValue = std::variant<double, bool, std::string>;

// One thing a level places, its arguments checked against its kind and completed with the
// defaults of the arguments left out.
struct Placement {
    const PlacementKind* kind = nullptr;
    std::vector<ArgValue> args;
    uint32_t line = 0;
};

struct LevelPoint {
    int32_t x = 0, y = 0;
    bool operator==(const LevelPoint&) const = default;
};

// A parsed level, ready to build.
struct LevelDefinition {
    static constexpr size_t kRows = 15;
    static constexpr uint32_t kEndingTrack = 13; // the music of an ending scene

    std::string file;
    // Settings; a level that leaves one out keeps the previous level's value.
    std::optional<uint32_t> genre, music, sky;
    std::vector<std::string> rows; // exactly kRows
    std::vector<Placement> beforeMap;
    std::vector<Placement> afterMap;
    // The hero's start stands after this many of the placements that follow the map.
    size_t startAt = 0;
    LevelPoint start;
    // Where the hero starts instead when the checkpoint holds the id being built.
    std::optional<LevelPoint> checkpointStart;

    uint32_t width() const { return uint32_t(rows.front().size()); }
};

// A level file is read only up to this size, and holds at most this many placements.
constexpr uint64_t kMaxLevelFileBytes = 1 << 20;
constexpr size_t kMostPlacements = 10000;

// Throws LevelError on the first problem; nothing is guessed.
LevelDefinition parseLevel(std::string_view fileName, std::string_view text);
LevelDefinition readLevelFile(const std::filesystem::path& path);
