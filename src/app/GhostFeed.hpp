#pragma once
#include <cstdint>
#include <filesystem>

// What the process that replays a ghost's recording tells the game, one record at a time, in
// the order of its frames: a record for every frame of a level's run, and one for every split.
struct GhostRecord {
    enum Kind : uint8_t { Frame, Split, GameEnd };
    static constexpr uint8_t kNone = 255; // no picture: the hero is out of play

    uint8_t kind = Frame;
    uint8_t level = 0;
    uint8_t picture = kNone; // Frame: an index of Player::pictureNames()
    uint8_t mirrored = 0;
    uint32_t frames = 0;  // Frame: the frame of the level's run, from 1; Split: the level's
                          // time; GameEnd: the game's
    int32_t x = 0, y = 0; // Frame: the picture's corner in level pixels
};
static_assert(sizeof(GhostRecord) == 16);

// The replaying side (`pelko --ghost-feed FILE`): plays `recording` headless, with no sound and
// no save record, and writes its records to `fd`. Returns the exit status.
int feedGhost(const std::filesystem::path& recording, int fd);
