#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// One CSV row per frame of what the game did: the state, the hero's box, speeds, power and
// timers, the HUD counters and how many entries each live list holds. Level writers and
// speedrunners read it to see exactly where a jump peaked or a frame was lost.
class Trace {
  public:
    explicit Trace(const std::filesystem::path& file); // throws std::runtime_error
    // Writes the row of the frame just run; `frame` counts frames run so far, from 1.
    void frame(uint64_t frame);

    static const char* header();
    static std::string row(uint64_t frame);

  private:
    std::ofstream out_;
};
