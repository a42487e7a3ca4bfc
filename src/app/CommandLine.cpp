/*
 * Turns the argument list into a CommandLine by looking each option up in one table of setters.
 * parseCommandLine() splits off an "=value" or takes the next argument, then calls the option's
 * setter, which stores the value after any check it needs. Setters handle one option at a time, so
 * rules between options wait in checkCombinations() until the whole list is read. A refusal leaves
 * as a UsageError whose message names the option.
 */
#include "app/CommandLine.hpp"

#include <functional>
#include <map>

#include "platform/NumberText.hpp"
#include "platform/TextCheck.hpp"

namespace {

// Compares as uint64_t before narrowing to T, so a value too large for T is refused rather than
// wrapped. lo must not be negative, as it would turn into a huge bound. --scale 9 gives "--scale
// wants a whole number from 1 to 8, not '9'".
template <class T> T number(const std::string& flag, const std::string& text, T lo, T hi) {
    auto value = numtext::readCount(text);
    if (!value || *value < uint64_t(lo) || *value > uint64_t(hi))
        throw UsageError(flag + " wants a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + shown(text) + "'");
    return T(*value);
}

// Tests the shape only, one or two digits. "18" passes and is then refused by the range 0 to 17,
// while "007" is taken for a file name.
bool isLevelId(const std::string& text) {
    return !text.empty() && text.size() <= 2 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the view may be drawn at any scale ("fit") or only at whole ones ("whole").
bool scaleMode(const std::string& flag, const std::string& text) {
    if (text != "whole" && text != "fit")
        throw UsageError(flag + " wants 'whole' or 'fit', not '" + shown(text) + "'");
    // The result lands in an optional, so "whole" stores false, which is different from no option
    // at all.
    return text == "fit";
}

using Setter = std::function<void(CommandLine&, const std::string& flag, const std::string& v)>;

// An option with takesValue false leaves the next argument alone. The setter gets the option's
// name only for its error messages.
struct Flag {
    bool takesValue;
    Setter set;
};

// Names must match in full, dashes included. Setters assign, so a repeated option keeps its last
// value: --level 3 --level 5 leaves level 5.
const std::map<std::string, Flag>& flags() {
    static const std::map<std::string, Flag> table = {
        {"--scale", {true, [](auto& c, auto& f, auto& v) { c.scale = number<int>(f, v, 1, 8); }}},
        {"--scale-mode", {true, [](auto& c, auto& f, auto& v) { c.fitScale = scaleMode(f, v); }}},
        {"--fullscreen", {false, [](auto& c, auto&, auto&) { c.fullscreen = true; }}},
        {"--mute", {false, [](auto& c, auto&, auto&) { c.mute = true; }}},
        {"--headless", {false, [](auto& c, auto&, auto&) { c.headless = true; }}},
        {"--no-focus-pause", {false, [](auto& c, auto&, auto&) { c.focusPause = false; }}},
        {"--seed",
         {true, [](auto& c, auto& f, auto& v) { c.seed = number<uint64_t>(f, v, 0, UINT64_MAX); }}},
        {"--level",
         {true, [](auto& c, auto& f, auto& v) { c.level = number<uint32_t>(f, v, 0, 17); }}},
        {"--level-file", {true, [](auto& c, auto&, auto& v) { c.levelFile = v; }}},
        {"--record", {true, [](auto& c, auto&, auto& v) { c.record = v; }}},
        {"--replay", {true, [](auto& c, auto&, auto& v) { c.replay = v; }}},
        {"--trace", {true, [](auto& c, auto&, auto& v) { c.trace = v; }}},
        {"--frames",
         {true,
          [](auto& c, auto& f, auto& v) { c.frames = number<uint64_t>(f, v, 1, UINT64_MAX); }}},
        {"--screenshot", {true, [](auto& c, auto&, auto& v) { c.screenshot = v; }}},
        {"--hit-boxes", {false, [](auto& c, auto&, auto&) { c.hitBoxes = true; }}},
        {"--save-dir", {true, [](auto& c, auto&, auto& v) { c.saveDir = v; }}},
        {"--config", {true, [](auto& c, auto&, auto& v) { c.configDir = v; }}},
        {"--export-sounds", {true, [](auto& c, auto&, auto& v) { c.exportSounds = v; }}},
        {"--art-sheet", {true, [](auto& c, auto&, auto& v) { c.artSheet = v; }}},
        {"--level-preview", {true, [](auto& c, auto&, auto& v) { c.levelPreview = v; }}},
        {"--timer", {false, [](auto& c, auto&, auto&) { c.timer = true; }}},
        {"--ghost", {true, [](auto& c, auto&, auto& v) { c.ghost = v; }}},
        {"--ghost-feed", {true, [](auto& c, auto&, auto& v) { c.ghostFeed = v; }}},
        {"--help", {false, [](auto& c, auto&, auto&) { c.help = true; }}},
        {"--version", {false, [](auto& c, auto&, auto&) { c.version = true; }}},
    };
    return table;
}

void checkCombinations(const CommandLine& c) {
    // The ID of --level-preview also fills c.level, so it clashes with --level-file here too.
    if (c.level && !c.levelFile.empty())
        throw UsageError("--level and --level-file cannot be used together");
    if (!c.record.empty() && !c.replay.empty())
        throw UsageError("--record and --replay cannot be used together");
    // A run with no window needs an end of its own: a frame count or the end of a recording.
    if (c.headless && !c.frames && c.replay.empty())
        throw UsageError("--headless needs --frames N (or a --replay to run to its end)");
    if (c.frames && (!c.exportSounds.empty() || !c.artSheet.empty() || !c.levelPreview.empty()))
        throw UsageError("--frames counts frames of play; --export-sounds, --art-sheet and "
                         "--level-preview play none");
    if (!c.levelPreview.empty() && !c.level && c.levelFile.empty())
        throw UsageError("--level-preview needs a level: an ID before the file name, --level ID "
                         "or --level-file PATH");
    if (c.hitBoxes && c.screenshot.empty())
        throw UsageError(
            "--hit-boxes outlines the boxes on the --screenshot FILE, which is missing");
    // level and seed are optionals, so this asks whether they were given: --level 0 and --seed 0
    // are refused as well.
    if (!c.replay.empty() && (c.level || c.seed))
        throw UsageError("--replay takes its seed and start from the recording");
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        // Splits at the first '=' only, so --trace=a=b.csv has the value a=b.csv. A word without
        // leading dashes stays whole and then fails as an unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // "--level-preview ID FILE" names the level and the picture in one go.
        if (arg == "--level-preview" && value.empty() && i + 2 < argc && isLevelId(argv[i + 1])) {
            // Steps over the ID, so the general code below takes FILE: for --level-preview 3
            // map.png, level is 3 and the value map.png. The i + 2 test wants a word after the ID;
            // with --level-preview 3 at the end of the line, 3 is the file name.
            c.level = number<uint32_t>("--level-preview", argv[++i], 0, 17);
        }
        auto it = flags().find(arg);
        if (it == flags().end()) throw UsageError("unknown option '" + shown(arg) + "'");
        // An empty value counts as none, so --trace= out.csv takes out.csv as well.
        if (it->second.takesValue && value.empty()) {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            value = argv[++i];
        }
        it->second.set(c, arg, value);
    }
    // Runs after the loop, so the order of the options makes no difference to these rules.
    checkCombinations(c);
    return c;
}

// The limits 1..8 and 0..17 are typed out here, so they must be changed together with the setters
// in flags(). --ghost-feed has no entry, being for the game's own use.
const char* usageText() {
    return "Usage: pelko [options]\n"
           "  --scale N            window scale 1..8 (default: the largest that fits, at most 3);\n"
           "                       with --headless, the scale of the --screenshot\n"
           "  --scale-mode MODE    whole: draw at the largest whole scale that fits the window\n"
           "                       (default); fit: at the largest scale of any size\n"
           "  --fullscreen         start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --mute               no sound output\n"
           "  --no-focus-pause     do not pause when the window loses focus\n"
           "  --seed N             seed of the random source\n"
           "  --level ID           start play in level ID (0..17)\n"
           "  --level-file PATH    play your own level file\n"
           "  --record FILE        record the seed, the start and every key to FILE\n"
           "  --replay FILE        play a recording back exactly\n"
           "  --trace FILE         write one CSV row per frame: the hero, counters, lists\n"
           "  --headless           no window and no sound; needs --frames or --replay\n"
           "  --frames N           stop after N frames\n"
           "  --screenshot FILE    write the view after the last frame as PNG\n"
           "  --hit-boxes          outline the hero's, enemies' and fireballs' boxes on it\n"
           "  --save-dir DIR       keep the save record in DIR\n"
           "  --config DIR         keep the settings and progress files in DIR\n"
           "  --export-sounds DIR  write every sound effect and music track as WAV files\n"
           "  --art-sheet FILE     draw a contact sheet of all art as PNG\n"
           "  --level-preview [ID] FILE\n"
           "                       draw the whole level (ID, --level or --level-file) as PNG\n"
           "  --timer              show the run timer (level and game time, splits)\n"
           "  --ghost FILE         race the hero of a recording, drawn see-through\n"
           "  --help               show this help\n"
           "  --version            show the version\n";
}
