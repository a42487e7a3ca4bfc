// The command line, and the program as a user runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.hpp"
#include "app/Recording.hpp"
#include "support/TempDir.hpp"

namespace {

CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "pelko");
    return parseCommandLine(int(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryFlag) {
    CommandLine c = parse({"--scale",
                           "2",
                           "--fullscreen",
                           "--mute",
                           "--seed=7",
                           "--level",
                           "3",
                           "--record",
                           "r.txt",
                           "--headless",
                           "--frames",
                           "9",
                           "--screenshot",
                           "s.png",
                           "--save-dir",
                           "d",
                           "--no-focus-pause",
                           "--scale-mode",
                           "fit",
                           "--config",
                           "cfg"});
    EXPECT_EQ(c.scale, 2);
    EXPECT_EQ(c.fitScale, true);
    EXPECT_EQ(c.configDir, "cfg");
    EXPECT_EQ(parse({}).fitScale, std::nullopt); // the settings say
    EXPECT_TRUE(c.fullscreen && c.mute && c.headless && !c.focusPause);
    EXPECT_EQ(*c.seed, 7u);
    EXPECT_EQ(*c.level, 3u);
    EXPECT_EQ(*c.frames, 9u);
    EXPECT_EQ(c.record, "r.txt");
    EXPECT_EQ(c.screenshot, "s.png");
    EXPECT_EQ(c.saveDir, "d");
    EXPECT_TRUE(parse({"--screenshot", "s.png", "--hit-boxes"}).hitBoxes);
}

TEST(CommandLineTest, LevelPreviewNamesItsLevelEitherWay) {
    CommandLine byId = parse({"--level-preview", "12", "p.png"});
    EXPECT_EQ(*byId.level, 12u);
    EXPECT_EQ(byId.levelPreview, "p.png");
    CommandLine byFile = parse({"--level-file", "my.lvl", "--level-preview", "p.png"});
    EXPECT_FALSE(byFile.level);
    EXPECT_EQ(byFile.levelPreview, "p.png");
}

TEST(CommandLineTest, RefusesBadFlagsWithAClearMessage) {
    struct Case {
        std::vector<const char*> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale", "0"}, "--scale wants a whole number from 1 to 8, not '0'"},
        {{"--scale-mode", "any"}, "--scale-mode wants 'whole' or 'fit', not 'any'"},
        {{"--level", "18"}, "--level wants a whole number from 0 to 17, not '18'"},
        {{"--frames", "ten", "--headless"},
         "--frames wants a whole number from 1 to " + std::to_string(UINT64_MAX) + ", not 'ten'"},
        {{"--headless"}, "--headless needs --frames N (or a --replay to run to its end)"},
        {{"--level", "1", "--level-file", "x"}, "--level and --level-file cannot be used together"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
        {{"--art-sheet", "a.png", "--frames", "5"},
         "--frames counts frames of play; --export-sounds, --art-sheet and --level-preview play "
         "none"},
        {{"--frames", "5", "--level-preview", "3", "p.png"},
         "--frames counts frames of play; --export-sounds, --art-sheet and --level-preview play "
         "none"},
        {{"--level-preview", "p.png"},
         "--level-preview needs a level: an ID before the file name, --level ID or --level-file "
         "PATH"},
        {{"--level-preview", "18", "p.png"},
         "--level-preview wants a whole number from 0 to 17, not '18'"},
        {{"--hit-boxes", "--level", "2"},
         "--hit-boxes outlines the boxes on the --screenshot FILE, which is missing"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.args);
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const UsageError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

struct Outcome {
    int status;
    std::string out;
};

// The game keeps pictures under XDG_CACHE_HOME: this test's own folder, not the user's.
const TempDir& cacheHome() {
    static const TempDir dir;
    return dir;
}

// Runs the program with `args`, from the folder `from` when one is given.
Outcome run(const std::string& args, const std::string& from = "") {
    // The settings and progress files of a test run are the test's, never the user's.
    std::string home = cacheHome().path.string();
    std::string command = "XDG_CACHE_HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                          "/config' XDG_DATA_HOME='" + home + "/data' " +
                          std::string(PELKO_BINARY) + " " + args + " 2>&1";
    if (!from.empty()) command = "cd '" + from + "' && " + command;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WEXITSTATUS(status), out};
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
               uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}

// The screenshot is one picture pixel per view pixel, or --scale of them.
TEST(Program, HeadlessRunPrintsItsStatusAndWritesAScreenshot) {
    namespace fs = std::filesystem;
    const TempDir tmp;
    fs::path shot = tmp / "shot.png";
    struct Case {
        const char* flags;
        uint32_t width, height;
    } cases[] = {{"", 400, 375}, {"--scale 2", 800, 750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        fs::remove(shot);
        Outcome r = run(std::string("--headless --frames 120 --level 0 ") + c.flags +
                        " --save-dir " + tmp.path.string() + " --screenshot " + shot.string());
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("frame=120 level=0 state="), std::string::npos) << r.out;
        EXPECT_EQ(pngSize(shot), std::make_pair(c.width, c.height));
    }
}

TEST(Program, DrawsTheArtSheetAndExportsTheSounds) {
    namespace fs = std::filesystem;
    const TempDir tmp;
    fs::path sheet = tmp / "sheet.png";
    fs::path sounds = tmp / "sounds";
    EXPECT_EQ(run("--art-sheet " + sheet.string()).status, 0);
    EXPECT_GT(fs::file_size(sheet), 100000u);
    EXPECT_EQ(run("--export-sounds " + sounds.string()).status, 0);
    EXPECT_TRUE(fs::exists(sounds / "jump.wav"));
    EXPECT_TRUE(fs::exists(sounds / "music_8.wav"));
}

// A level file is practice: its run writes neither the save record nor the progress. A level
// of the game's own counts as play and writes both; a bad line of the settings is told.
TEST(Program, ALevelFileRunLeavesTheSaveRecordAndTheProgressAlone) {
    namespace fs = std::filesystem;
    const TempDir tmp;
    fs::create_directories(tmp / "cfg");
    std::ofstream(tmp / "cfg" / "settings.txt") << "music_volume = loud\n";
    std::string dirs =
        " --save-dir " + (tmp / "save").string() + " --config " + (tmp / "cfg").string();
    Outcome practice =
        run("--headless --frames 60 --level-file " PELKO_TEST_DIR "/fixtures/testlevel.lvl" + dirs);
    ASSERT_EQ(practice.status, 0) << practice.out;
    EXPECT_NE(practice.out.find("settings.txt:1: 'music_volume' should be a whole number"),
              std::string::npos)
        << practice.out;
    EXPECT_FALSE(fs::exists(tmp / "save" / "PelkoQuestSave.txt"));
    EXPECT_FALSE(fs::exists(tmp / "cfg" / "progress.txt"));
    Outcome play = run("--headless --frames 60 --level 5" + dirs);
    ASSERT_EQ(play.status, 0) << play.out;
    EXPECT_EQ(readText(tmp / "save" / "PelkoQuestSave.txt"), "level=5\n");
    EXPECT_EQ(readText(tmp / "cfg" / "progress.txt"),
              "worlds_reached = 2\nfirst_ending_seen = off\nbest_times = \n");
}

// A trace holds its header and then one row per frame run, numbered from 1, for a headless run
// and for a replay alike; tracing a replay does not disturb it.
TEST(Program, TraceWritesOneRowPerFrameHeadlessAndInAReplay) {
    const TempDir tmp;
    const std::string trace = (tmp / "trace.csv").string();
    const std::string route = "tests/replays/testlevel-goal.rec";
    struct Case {
        std::string flags;
        uint64_t frames; // as the status line counts them
    } cases[] = {
        {"--headless --frames 90 --level 0", 90},
        {"--headless --replay " + route, Recording::read(PELKO_TEST_DIR "/../" + route).endFrame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Outcome r = run("--save-dir " + tmp.path.string() + " --trace " + trace + " " + c.flags,
                        PELKO_TEST_DIR "/..");
        ASSERT_EQ(r.status, 0) << r.out;
        uint64_t frames = std::stoull(r.out.substr(r.out.find("frame=") + 6));
        EXPECT_EQ(frames, c.frames);
        std::ifstream in(trace);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line.rfind("frame,state,level,x,y,", 0), 0u) << line;
        uint64_t rows = 0;
        while (std::getline(in, line)) {
            ASSERT_EQ(line.substr(0, line.find(',')), std::to_string(++rows));
        }
        EXPECT_EQ(rows, frames);
    }
}

TEST(Program, PreviewDrawsTheWholeLevelAtOneToOne) {
    namespace fs = std::filesystem;
    const TempDir tmp;
    fs::path picture = tmp / "course.png";
    Outcome r = run("--level-file " PELKO_TEST_DIR "/fixtures/testlevel.lvl --level-preview " +
                    picture.string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(pngSize(picture), std::make_pair(uint32_t(70 * 25), uint32_t(375)));
}

TEST(Program, BadFlagExitsTwoAndHelpExitsZero) {
    Outcome bad = run("--frobnicate");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("unknown option '--frobnicate'"), std::string::npos);
    EXPECT_NE(bad.out.find("Usage: pelko"), std::string::npos);
    EXPECT_EQ(run("--help").status, 0);
    Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("Pelko Quest"), std::string::npos);
}

} // namespace
