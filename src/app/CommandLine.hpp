#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// Everything the command line can ask for.
struct CommandLine {
    int scale = 0;
    // --scale-mode fit: any scale, not only whole ones; unset: as the settings say
    std::optional<bool> fitScale;
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    bool focusPause = true;
    std::optional<uint64_t> seed;
    std::optional<uint32_t> level;
    std::string levelFile;
    std::string record;
    std::string replay;
    std::string trace;
    std::optional<uint64_t> frames;
    std::string screenshot;
    bool hitBoxes = false; // outline the contact boxes on the screenshot
    std::string saveDir;
    std::string configDir; // --config DIR: the settings and progress files live there
    std::string exportSounds;
    std::string artSheet;
    std::string levelPreview; // PNG of the whole level picked by --level or --level-file
    bool timer = false;       // show the run timer whatever the settings say
    std::string ghost;        // race this recording's hero
    std::string ghostFeed;    // the game's own use: replay a ghost and report it on stdout
    bool help = false;
    bool version = false;
};

// A flag the program cannot use; the message says which and why.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

CommandLine parseCommandLine(int argc, const char* const* argv); // throws UsageError
const char* usageText();
