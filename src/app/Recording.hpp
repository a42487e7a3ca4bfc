#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/CarriedState.hpp"
#include "platform/AppTypes.hpp"

// Where a run starts.
struct StartPoint {
    enum Kind { Title, Level, File };
    Kind kind = Title;
    uint32_t level = 0;
    std::string file; // File: the level file played
};

// An input recording: the seed, the start and every input event with the frame it came
// before; optionally a digest of the game state every so many frames and the status line the
// run ended on, so that a replay can tell where the game no longer does what it did. Text, one
// statement a line:
//   pelko-recording 1
//   seed 42
//   start title | start level 3 | start file path/to/level.lvl
//   carry name=value ...   (optional: what a level's build started from, see CarriedState)
//   <frame> down <key> | <frame> up <key> | <frame> focus-lost | <frame> hash <hex digest>
//   expect <status line>
//   end <frames>
struct Recording {
    struct Event {
        uint64_t frame;
        InputEvent input;
    };
    // The state digest after `frame` frames had run.
    struct Check {
        uint64_t frame;
        uint64_t hash;
    };
    uint64_t seed = 0;
    StartPoint start;
    std::optional<CarriedState> carry; // a run of one level taken from inside a game
    std::vector<Event> events;
    std::vector<Check> checks;
    std::string expect; // empty: the recording says nothing of how the run ended
    uint64_t endFrame = 0;

    // A recording file is read only up to this size, and runs at most this many frames
    // (100 hours at 60 frames a second).
    static constexpr uint64_t kMaxBytes = 16 << 20;
    static constexpr uint64_t kMostFrames = 100ull * 3600 * 60;

    static Recording read(const std::filesystem::path& file); // throws RecordingError
    // The same from text already at hand; `name` stands for the file in messages.
    static Recording parse(std::string_view text, const std::string& name);
    // The whole recording as text, as `read` takes it.
    void write(std::ostream& out) const;
};

struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes a recording as the run goes, so that even an interrupted run leaves its events.
class Recorder {
  public:
    Recorder(const std::filesystem::path& file, uint64_t seed, const StartPoint& start);
    void event(uint64_t frame, const InputEvent& e);
    void check(uint64_t frame, uint64_t hash);
    void finish(uint64_t frames, const std::string& status = "");

    // How often a recording notes the state digest.
    static constexpr uint64_t kCheckEvery = 60;

    // The lines every recording starts with.
    static void writeHead(std::ostream& out, uint64_t seed, const StartPoint& start);
    static void writeEvent(std::ostream& out, uint64_t frame, const InputEvent& e);

  private:
    std::ofstream out_;
};
