#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

class RunTimer;

// One CSV row per frame of what the game did: the state, the hero's box, speeds, power and
// timers, the HUD counters, how many entries each live list holds and the run timer's frames
// of the level's run and the game's. Level writers and
// speedrunners read it to see exactly where a jump peaked or a frame was lost.
class Trace {
  public:
    explicit Trace(const std::filesystem::path& file); // throws std::runtime_error
    // Writes the row of the frame just run; `frame` counts frames run so far, from 1.
    void frame(uint64_t frame, const RunTimer& timer);

    static const char* header();
    static std::string row(uint64_t frame, const RunTimer& timer);

  private:
    std::ofstream out_;
};
