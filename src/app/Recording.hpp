#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AppTypes.hpp"

// Where a run starts.
struct StartPoint {
    enum Kind { Title, Level, File };
    Kind kind = Title;
    uint32_t level = 0;
    std::string file; // File: the level file played
};

// An input recording: the seed, the start and every input event with the frame it came
// before. Text, one statement a line:
//   pelko-recording 1
//   seed 42
//   start title | start level 3 | start file path/to/level.lvl
//   <frame> down <key> | <frame> up <key> | <frame> focus-lost
//   end <frames>
struct Recording {
    struct Event {
        uint64_t frame;
        InputEvent input;
    };
    uint64_t seed = 0;
    StartPoint start;
    std::vector<Event> events;
    uint64_t endFrame = 0;

    static Recording read(const std::filesystem::path& file); // throws RecordingError
};

struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes a recording as the run goes, so that even an interrupted run leaves its events.
class Recorder {
  public:
    Recorder(const std::filesystem::path& file, uint64_t seed, const StartPoint& start);
    void event(uint64_t frame, const InputEvent& e);
    void finish(uint64_t frames);

  private:
    std::ofstream out_;
};
