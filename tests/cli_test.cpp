// The command line, and the program as a user runs it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/CommandLine.hpp"
#include "app/Recording.hpp"
#include "support/DeadProcess.hpp"
#include "support/TempDir.hpp"

namespace {

// Checks the game's command line at two depths: in-process, where parse hands a flag list to
// parseCommandLine and the result or the UsageError is compared, and from outside, where the built
// program at PELKO_BINARY runs as a child process. The outside tests go through run, which builds
// a shell command, or runBounded, which forks and adds a time limit and a memory reading. Both
// merge the child's error output into its normal output, so a test can look for a message without
// knowing the stream. Files go to a TempDir local to the test, while the picture cache folder from
// cacheHome is shared by the runs.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "pelko");
    return parseCommandLine(int(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryFlag) {
    // One flag, --seed=7, uses the joined form; the other flags with values take them as the next
    // word, so both spellings are covered.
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
    // Comparing the optional itself with true checks two things at once: that the flag set a value
    // and that the value is fit. An unset optional would not equal true.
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
    // --hit-boxes gets a parse of its own together with --screenshot, because without a screenshot
    // file it is refused, as the test of bad flags shows.
    EXPECT_TRUE(parse({"--screenshot", "s.png", "--hit-boxes"}).hitBoxes);
}

TEST(CommandLineTest, LevelPreviewNamesItsLevelEitherWay) {
    // Two words after --level-preview are read as a level ID and a file name. With one word, as in
    // the second parse below, that word is the file and the level must come from another flag.
    CommandLine byId = parse({"--level-preview", "12", "p.png"});
    EXPECT_EQ(*byId.level, 12u);
    EXPECT_EQ(byId.levelPreview, "p.png");
    CommandLine byFile = parse({"--level-file", "my.lvl", "--level-preview", "p.png"});
    // A level file leaves the ID unset, so an empty level is what tells a file's level from one of
    // the game's own, including level 0.
    EXPECT_FALSE(byFile.level);
    EXPECT_EQ(byFile.levelPreview, "p.png");
}

TEST(CommandLineTest, RefusesBadFlagsWithAClearMessage) {
    // Each case breaks one rule of the parser: an unknown name, a missing value, a value just
    // outside its range (scale 0, level 18), or flags that clash or lack a partner.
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
        // parse has to throw to get past the failure line. ADD_FAILURE records the miss without
        // ending the test, so the remaining cases still run.
        try {
            parse(c.args);
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const UsageError& e) {
            // The whole message must match here, while the tests that run the program look for a
            // part of the output.
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// What a finished run leaves: the program's exit code and its normal and error output in one
// string.
struct Outcome {
    int status;
    std::string out;
};

// The game keeps pictures under XDG_CACHE_HOME: this test's own folder, not the user's.
const TempDir& cacheHome() {
    // The folder is made on the first call and then shared by all runs in this test process, so
    // pictures stored by one run are there for the next.
    static const TempDir dir;
    return dir;
}

// Runs the program with `args`, from the folder `from` when one is given.
Outcome run(const std::string& args, const std::string& from = "") {
    // The settings and progress files of a test run are the test's, never the user's.
    std::string home = cacheHome().path.string();
    // The assignments before the program's name hold for that one command and leave the test's own
    // environment alone. The folders are quoted but args is not: the shell splits it into words,
    // so a path passed in it must have no spaces or shell characters.
    std::string command = "XDG_CACHE_HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                          "/config' XDG_DATA_HOME='" + home + "/data' " +
                          std::string(PELKO_BINARY) + " " + args + " 2>&1";
    // With && the program does not start if the folder cannot be entered. Relative paths inside
    // args are then resolved against that folder.
    if (!from.empty()) command = "cd '" + from + "' && " + command;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    // The loop above reads to the end of the output before this call waits for the exit. Waiting
    // first could hang, since a child blocks once the pipe is full and nobody reads it.
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself: an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    return {WEXITSTATUS(status), out};
}

// A file that cannot be opened gives an empty string, so a comparison with expected text fails
// with a readable difference.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with 8 signature bytes, then the 4-byte length and 4-byte name of the IHDR
    // chunk, so the width is at byte 16 and the height at byte 20. The array starts zeroed, so a
    // missing file reads as 0 by 0 and fails the size check.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
        // The numbers are stored high byte first: 400 is the bytes 0, 0, 1, 144, and 1 * 256 + 144
        // gives 400. The casts come before the shifts because a plain byte is promoted to a signed
        // int, which a high byte of 128 or more would overflow when shifted by 24.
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
        // Both cases write to the same path. Without this, a second run that wrote nothing would
        // be judged by the first run's picture; removing a file that is not there yet does no
        // harm.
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
    // The size is a rough floor that shows something substantial was drawn; the picture's content
    // is not compared. If the sheet is missing, file_size throws and the test fails.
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
    // An ofstream does not create folders, so the configuration folder must exist before
    // settings.txt is written into it. The save folder is left for the program to make.
    fs::create_directories(tmp / "cfg");
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before the program starts.
    std::ofstream(tmp / "cfg" / "settings.txt") << "music_volume = loud\n";
    // Both runs get the same folders, so the practice run has to come first: the later play run
    // creates the very files whose absence is checked after practice.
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
    // The path is relative to the folder above PELKO_TEST_DIR. The program gets it as it stands
    // because it is started there, while the test puts that folder in front to read the same file.
    const std::string route = "tests/replays/testlevel-goal.rec";
    struct Case {
        std::string flags;
        // For the replay the expected count is the recording's own endFrame, so a new recording of
        // the route needs no change here.
        uint64_t frames; // as the status line counts them
    } cases[] = {
        {"--headless --frames 90 --level 0", 90},
        {"--headless --replay " + route, Recording::read(PELKO_TEST_DIR "/../" + route).endFrame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The trace path is shared by both cases, so the second run must replace the first run's
        // file: appended rows would break the numbering check below.
        Outcome r = run("--save-dir " + tmp.path.string() + " --trace " + trace + " " + c.flags,
                        PELKO_TEST_DIR "/..");
        ASSERT_EQ(r.status, 0) << r.out;
        // The 6 skips the text "frame=" itself, and stoull stops at the first character that is no
        // digit, so "frame=90 level=0" gives 90.
        uint64_t frames = std::stoull(r.out.substr(r.out.find("frame=") + 6));
        EXPECT_EQ(frames, c.frames);
        std::ifstream in(trace);
        std::string line;
        std::getline(in, line);
        // Searching backwards from position 0 can match nowhere but at the start, which makes this
        // a test of how the header begins. Columns after y may change without failing it.
        EXPECT_EQ(line.rfind("frame,state,level,x,y,", 0), 0u) << line;
        uint64_t rows = 0;
        while (std::getline(in, line)) {
            // rows goes up before it is compared, so the first row after the header must start
            // with 1. The assertion ends the test at the first gap or repeat, where the later rows
            // would all fail as well.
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
    // The size comes to 1750 by 375: as tall as an unscaled screenshot but far wider than its 400
    // pixels, so one screen's worth of the level would not pass.
    EXPECT_EQ(pngSize(picture), std::make_pair(uint32_t(70 * 25), uint32_t(375)));
}

TEST(Program, BadFlagExitsTwoAndHelpExitsZero) {
    // Bad usage is told apart by exit code 2, and the output must hold both the specific complaint
    // and the usage text.
    Outcome bad = run("--frobnicate");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("unknown option '--frobnicate'"), std::string::npos);
    EXPECT_NE(bad.out.find("Usage: pelko"), std::string::npos);
    EXPECT_EQ(run("--help").status, 0);
    Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("Pelko Quest"), std::string::npos);
}

// --------------------------------------------------------------- bad input, bounded

// How a run of the program went, with its peak memory and whether it had to be stopped.
struct BoundedOutcome {
    // Stays -1 when there is no exit code to report: the pipe could not be made, or the child was
    // ended by a signal.
    int status = -1;
    std::string out;
    long peakKilobytes = 0;
    bool stopped = false;
};

// Runs the program as a child with `args`, the environment changed by `env` (a value of
// nothing removes the variable), from the folder `from`. A child still running after
// `limit` is stopped. The address sanitizer maps terabytes of shadow memory, so the peak
// resident memory stands in for an address space limit.
BoundedOutcome
runBounded(const std::vector<std::string>& args,
           const std::vector<std::pair<std::string, std::optional<std::string>>>& env,
           const std::string& from, std::chrono::seconds limit) {
    int pipeFds[2];
    // The default outcome has status -1, which no case expects, so a failed setup shows up as a
    // failed test.
    if (::pipe(pipeFds) != 0) return {};
    pid_t child = ::fork();
    // This branch runs in a copy of the test program and must end in execv or _exit. Returning
    // would carry on with the tests a second time, and plain exit would run the copy's cleanup and
    // flush buffers it shares with the parent.
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        // Codes 126 and 127 mark a folder that could not be entered and a program that could not
        // be started. The folder changes before execv, so PELKO_BINARY must be a path that holds
        // from any folder.
        if (!from.empty() && ::chdir(from.c_str()) != 0) ::_exit(126);
        ::setenv("XDG_CACHE_HOME", cacheHome().path.c_str(), 1);
        // These changes come after the cache folder is set, so a case may override that too. A
        // value holding an empty string would set the variable to empty, which differs from
        // removing it.
        for (auto& [name, value] : env)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        // execv wants an array of non-const pointers closed by a null pointer. The pointers borrow
        // the strings in args, which live until the new program replaces this one.
        std::vector<char*> argv = {const_cast<char*>(PELKO_BINARY)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(PELKO_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    BoundedOutcome r;
    // One deadline covers the whole run, so a child that keeps printing a little at a time cannot
    // extend it. The steady clock is not moved by changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + limit;
    std::array<char, 4096> buffer;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{pipeFds[0], POLLIN, 0};
        // The time left is tested first because poll takes a negative timeout as a wait without
        // end. Less than a millisecond left is cut to 0 and counts as over; a result of 0 from
        // poll means the time ran out with no output.
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) == 0) {
            r.stopped = true;
            ::kill(child, SIGKILL);
            break;
        }
        ssize_t n = ::read(pipeFds[0], buffer.data(), buffer.size());
        // A read of 0 means that no process holds the writing end any more. The parent closed its
        // own copy after the fork for this reason: with it open, the end of output would never be
        // seen.
        if (n <= 0) break;
        r.out.append(buffer.data(), size_t(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    // wait4 reports the usage of this one child, so an earlier, larger run does not colour the
    // figure. It also collects a child that was just killed, leaving no zombie behind.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux gives this peak in kilobytes, the unit of the field.
    r.peakKilobytes = usage.ru_maxrss;
    return r;
}

// Binary mode and the string's own length put the bytes down as given, which the cases with a lone
// carriage return, a byte-order mark or a NUL depend on.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A small level whose map is fine, with `tail` after the map.
std::string levelWith(const std::string& head, const std::string& tail) {
    std::string text = head + "map\n";
    // Each row is 20 cells between bars, blank except for the last, which is filled with M.
    for (int row = 0; row < 15; ++row) text += "|" + std::string(20, row == 14 ? 'M' : ' ') + "|\n";
    return text + "end\n" + tail;
}

std::string recordingWith(const std::string& lines) {
    return "pelko-recording 1\n" + lines;
}

// Every kind of bad input found by hand: each is refused (or handled as the README says) with
// its own message, in bounded time and memory, and without a sanitizer report.
TEST(Program, EveryBadInputIsBoundedAndNamed) {
    namespace fs = std::filesystem;
    const TempDir tmp;
    auto at = [&](const std::string& name) { return (tmp / name).string(); };
    // The ends of the 32-bit integer range still parse as numbers but can overflow in later sums,
    // so these cases need a range check and not merely a number check.
    const std::string max32 = "2147483647", min32 = "-2147483648";
    writeText(at("bom.lvl"), "\xEF\xBB\xBF" + levelWith("", "start 25 300\n"));
    // "genre 0" fills columns 1 to 7, which puts the first lone carriage return at column 8, as
    // the message says.
    writeText(at("cr.lvl"), "genre 0\rmap\r");
    // A word of a million letters must not be echoed whole: the expected message quotes 40 of them
    // and then an ellipsis.
    writeText(at("word.lvl"), std::string(1000000, 'w') + "\n");
    writeText(at("digits.lvl"),
              levelWith("", "start 25 300\nFinish " + std::string(400, '9') + " 300\n"));
    writeText(at("finish.lvl"), levelWith("", "start 25 300\nFinish " + max32 + " 300\n"));
    writeText(at("pipe.lvl"), levelWith("", "start 25 300\nPipein 275 275 0 " + min32 + " 1 1\n"));
    writeText(at("start.lvl"), levelWith("", "start " + min32 + " 300\n"));
    writeText(at("checkpoint.lvl"),
              levelWith("checkpoint-start " + max32 + " 75\n", "start 25 300\n"));
    std::string many = "start 25 300\n";
    for (int i = 0; i <= 10000; ++i) many += "Coin 100 100\n";
    writeText(at("many.lvl"), levelWith("", many));
    writeText(at("big.lvl"), "");
    // Growing an empty file reaches 1048577 bytes, one past the limit, without building the
    // content in memory. The recording below does the same with 16777217.
    fs::resize_file(at("big.lvl"), (1u << 20) + 1);
    writeText(at("big.rec"), "");
    fs::resize_file(at("big.rec"), (16u << 20) + 1);
    writeText(at("end.rec"), recordingWith("seed 1\nstart title\nend 10000000000\n"));
    // 4294967296 is 2 to the power 32, which becomes 0, a valid level, if cut to 32 bits. The
    // range must be checked before any narrowing.
    writeText(at("level.rec"), recordingWith("seed 1\nstart level 4294967296\nend 5\n"));
    // An octal escape takes at most three digits, so \0002 is a NUL followed by the character 2.
    // The explicit length carries the string past that NUL, which sits at column 7 after "seed 1".
    writeText(at("nul.rec"), recordingWith(std::string("seed 1\0002\nstart title\nend 5\n", 25)));
    // A plain file standing where a folder is wanted, for the sound export cases.
    writeText(at("blocker"), "");
    fs::create_directory(at("unreadable.lvl"));
    // The folder "missing" is never created, so opening a file inside it for writing fails.
    const std::string missing = at("missing/out");

    using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // Status 2 goes with input or usage that is refused, 1 with a file that cannot be written or a
    // display that cannot be opened, and 0 with the run that merely warns. The message need only
    // appear somewhere in the output.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
        Env env = {};
    } cases[] = {
        {{"--level-file", "/dev/zero"}, 2, "pelko: /dev/zero: is a device, not a level file"},
        {{"--level-file", "/dev/urandom"}, 2, "pelko: /dev/urandom: is a device, not a level file"},
        {{"--level-file", tmp.path.string()},
         2,
         tmp.path.string() + ": is a directory, not a "
                             "level file"},
        {{"--level-file", at("none.lvl")},
         2,
         at("none.lvl") + ": cannot read this file: No such file or directory"},
        {{"--level-file", at("big.lvl")},
         2,
         at("big.lvl") + ": the file is 1048577 bytes; a level file may be at most 1 MB"},
        {{"--level-file", at("bom.lvl")},
         2,
         at("bom.lvl") +
             ":1: a byte-order mark at the start of the file; save it as plain UTF-8 without one"},
        {{"--level-file", at("cr.lvl")},
         2,
         at("cr.lvl") + ":1: column 8: a carriage return (CR) without a line feed ends a line "
                        "here; save the file with LF or CRLF line ends"},
        {{"--level-file", at("word.lvl")},
         2,
         at("word.lvl") + ":1: '" + std::string(40, 'w') +
             "…' is not a statement or a placement "
             "kind\n"},
        {{"--level-file", at("digits.lvl")},
         2,
         "Finish argument 1 (x) must be from -2500 to 11000, not " + std::string(40, '9') + "…"},
        {{"--headless", "--frames", "60", "--level-file", at("finish.lvl")},
         2,
         "Finish argument 1 (x) must be from -2500 to 11000, not " + max32},
        {{"--headless", "--frames", "60", "--level-file", at("pipe.lvl")},
         2,
         "Pipein argument 4 (exitY) must be from -400 to 800, not " + min32},
        {{"--headless", "--frames", "60", "--level-file", at("start.lvl")},
         2,
         "start argument 1 (x) must be from -2500 to 11000, not " + min32},
        {{"--headless", "--frames", "60", "--level-file", at("checkpoint.lvl")},
         2,
         "checkpoint-start argument 1 (x) must be from -2500 to 11000, not " + max32},
        {{"--level-file", at("many.lvl")},
         2,
         ":10019: this is placement 10001; a level may hold at most 10000"},
        {{"--headless", "--replay", at("big.rec")},
         2,
         at("big.rec") + ": the file is 16777217 bytes; a recording may be at most 16 MB"},
        {{"--headless", "--replay", "/dev/zero"}, 2, "/dev/zero: is a device, not a recording"},
        {{"--headless", "--replay", tmp.path.string()}, 2, ": is a directory, not a recording"},
        {{"--headless", "--replay", at("end.rec")},
         2,
         at("end.rec") + ":4: the frame count of 'end' must be a whole number from 0 to "
                         "21600000, not '10000000000'"},
        {{"--headless", "--replay", at("level.rec")},
         2,
         at("level.rec") +
             ":3: the level id must be a whole number from 0 to 17, not '4294967296'"},
        {{"--headless", "--replay", at("nul.rec")},
         2,
         at("nul.rec") + ":2: column 7: the control byte \\x00 has no place in a recording, "
                         "which is text"},
        {{"--art-sheet", missing + ".png"},
         1,
         "pelko: cannot write " + missing + ".png: No such file or directory"},
        {{"--export-sounds", at("blocker") + "/sounds"},
         1,
         "pelko: cannot write " + at("blocker") + "/sounds: Not a directory"},
        {{"--export-sounds", at("blocker")},
         1,
         "pelko: cannot write " + at("blocker") + ": Not a directory"},
        {{"--headless", "--frames", "5", "--screenshot", missing + ".png"},
         1,
         "pelko: cannot write " + missing + ".png: No such file or directory"},
        {{"--headless", "--frames", "5", "--trace", tmp.path.string()},
         1,
         "pelko: cannot write " + tmp.path.string() + ": is a directory"},
        {{"--headless", "--frames", "5", "--record", missing + ".rec"},
         1,
         "pelko: cannot write " + missing + ".rec: No such file or directory"},
        {{"--level", "0", "--mute"},
         1,
         "pelko: no display to open a window on (for a run without one, use --headless --frames "
         "N)\n",
         {{"DISPLAY", {}},
          {"WAYLAND_DISPLAY", {}},
          {"XDG_RUNTIME_DIR", {}},
          {"SDL_VIDEODRIVER", {}}}},
        {{"--headless", "--frames", "30", "--level", "0"},
         0,
         "pelko: warning: no folder of your own for the save record (",
         {{"HOME", {}}, {"XDG_DATA_HOME", {}}}},
    };
    for (const Case& c : cases) {
        std::string command;
        // Each argument is cut to 80 characters to keep the label of a failure short.
        for (auto& a : c.args) command.append(" ").append(a, 0, 80);
        SCOPED_TRACE(command);
        // The child starts in the test's own folder, so a file it writes to its current folder
        // lands there; the check after the loop relies on this.
        BoundedOutcome r = runBounded(c.args, c.env, tmp.path.string(), std::chrono::seconds(60));
        EXPECT_FALSE(r.stopped);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // Sanitizer reports are searched for by their wording because the exit code may not show
        // them: the undefined-behaviour sanitizer can print "runtime error" and let the program
        // carry on to the expected status.
        EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("XDG_RUNTIME_DIR"), std::string::npos) << r.out; // a library's line
        // The bound is 409600 kilobytes, or 400 MB. Reading an endless device such as /dev/zero
        // into memory would run into this or the time limit.
        EXPECT_LT(r.peakKilobytes, 400 * 1024);
    }
    // Without a home the record went to the folder the game was started from, as it said.
    EXPECT_TRUE(fs::exists(tmp / "PelkoQuestSave.txt"));
}

// A temporary file that a save killed mid-write left is gone after the next start; the record
// itself is untouched until the game writes it.
TEST(Program, AStartRemovesTheSaveRecordsStaleTemporaryFiles) {
    namespace fs = std::filesystem;
    const TempDir tmp;
    // The number after ".tmp" is the process id from endedProcessId, so the file looks like one
    // whose writer is no longer running.
    const fs::path stale = tmp / (".PelkoQuestSave.txt.tmp" + std::to_string(endedProcessId()));
    writeText(stale, "level=9\n");
    // The save folder is the one holding the leftover, and a run of 5 frames is enough to go
    // through the start.
    Outcome r = run("--headless --frames 5 --save-dir " + tmp.path.string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(fs::exists(stale));
}

} // namespace
