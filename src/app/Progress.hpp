#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KeyValueFile;

// How far the player has come, beside the save record and never instead of it: the worlds
// reached and whether the first ending has been seen, which opens the third world.
struct Progress {
    static constexpr int kWorlds = 4;

    std::array<bool, kWorlds> reached{}; // worlds 1 to 4
    bool endingSeen = false;
    // Personal bests in frames of play, by run: "level-03", "game" (see Bests).
    std::map<std::string, uint64_t> bests;

    // The world a level id belongs to, 1 to 4 (the final arena and its ending count to 4).
    static int worldOf(uint32_t levelId);
    // The first playable level of a world: 0, 4, 9 (8 only plays the ending) and 12.
    static uint32_t firstLevelOf(int world);
    // The worlds a new start can be made in, in order; the first is always open.
    std::vector<int> open() const;
    // Notes a level built in play; true when that changed anything.
    bool noteBuild(uint32_t levelId);

    void describe(KeyValueFile& file);

  private:
    void describeBests(KeyValueFile& file);
};
