/*
 * Checks the storage of save records as key=value text files, and the settings and progress files
 * built on top of it. The first tests write through a Store, or plant a file by hand behind its
 * back, then compare what a read gives with what lies on disk. Failures are provoked for real with
 * permissions, a file size limit and a file in a folder's place, and the record written earlier
 * must come through them. The later tests pass two stores and a warnings stream to PlayerFiles,
 * load, change and save, and check the text written, the warnings and the values loaded again.
 * Progress is tested at the end by itself, without files.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "app/PlayerFiles.hpp"
#include "platform/Keys.hpp"
#include "platform/Store.hpp"
#include "support/DeadProcess.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
  protected:
    // A test may take the owner's rights away; give them back so the folder can go.
    void TearDown() override {
        // The error code overload keeps this from throwing when a test never made the folder.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    void writeFile(const std::string& name, const std::string& text) {
        // The text goes to disk without passing through Store, so a test can plant lines that
        // write would refuse. The folder may already exist, which create_directories accepts.
        fs::create_directories(dir);
        std::ofstream(dir / (name + ".txt")) << text;
    }
    // Counts names that start with a dot as well, so a leftover temporary file, whose name does,
    // shows up in the total.
    static size_t filesIn(const fs::path& folder) {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : fs::directory_iterator(folder)) ++n;
        return n;
    }

    TempDir tmp;
    fs::path dir = tmp / "store"; // made by the store or the test, not before
    std::error_code ec;
};

TEST_F(StoreTest, WritesARecordAndReadsItBack) {
    Store store(dir / "nested" / "save"); // the folder is made on the first write
    Store::Record record{{"level", "5"}, {"note", "a = b, c"}, {"empty", ""}};
    ASSERT_TRUE(store.write("PelkoQuestSave", record));
    EXPECT_EQ(store.read("PelkoQuestSave"), record);

    Store::Record later{{"level", "6"}};
    ASSERT_TRUE(store.write("PelkoQuestSave", later));
    // A second Store on the same folder has to get the record from disk, so this cannot pass on
    // something the first one remembered.
    EXPECT_EQ(Store(dir / "nested" / "save").read("PelkoQuestSave"), later);

    std::ifstream file(dir / "nested" / "save" / "PelkoQuestSave.txt");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The exact text shows that a write replaces the whole record: had the two been merged, note
    // and empty would still be here.
    EXPECT_EQ(text, "level=6\n");
    EXPECT_EQ(filesIn(dir / "nested" / "save"), 1u); // no temporary file is left behind
}

TEST_F(StoreTest, MissingRecordReadsAsNone) {
    EXPECT_EQ(Store(dir).read("PelkoQuestSave"), std::nullopt);
    fs::create_directories(dir / "PelkoQuestSave.txt"); // a folder where the file should be
    EXPECT_EQ(Store(dir).read("PelkoQuestSave"), std::nullopt);
}

TEST_F(StoreTest, MalformedRecordsReadAsNone) {
    // A line without '=', a line with an empty key, and a good line followed by a bad one. The
    // last shows that one bad line spoils the whole record, with no partial result.
    for (const char* text : {"level5\n", "=5\n", "level=5\ngarbage\n"}) {
        writeFile("rec", text);
        EXPECT_EQ(Store(dir).read("rec"), std::nullopt) << text;
    }
    // A line is split at its first '=', so "name=x=y" gives the key name and the value x=y.
    writeFile("rec", "level=5\n\nname=x=y"); // blank lines and a missing final newline are fine
    EXPECT_EQ(Store(dir).read("rec"), (Store::Record{{"level", "5"}, {"name", "x=y"}}));
}

TEST_F(StoreTest, RecordsThatCannotBeStoredAreRefused) {
    Store store(dir);
    ASSERT_TRUE(store.write("rec", {{"level", "1"}}));
    // None of these would survive a round trip. An empty key gives "=1", which read rejects; the
    // key "a=b" would come back as a with the value b=1; and the line break would leave a second
    // line "2" with no '='.
    for (const Store::Record& bad :
         {Store::Record{{"", "1"}}, Store::Record{{"a=b", "1"}}, Store::Record{{"level", "1\n2"}}})
        EXPECT_FALSE(store.write("rec", bad));
    // Joined to the folder, this name would lead to a file beside it, outside the store.
    EXPECT_FALSE(store.write("../escape", {{"level", "2"}}));
    EXPECT_EQ(store.read("rec"), (Store::Record{{"level", "1"}}));
}

TEST_F(StoreTest, UnwritableFolderFailsAndKeepsTheOldRecord) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    Store store(dir);
    ASSERT_TRUE(store.write("rec", {{"level", "3"}}));
    // Without the write right no file can be created or renamed in the folder, while read and exec
    // still let the old record be opened.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(store.write("rec", {{"level", "4"}}));
    EXPECT_EQ(store.read("rec"), (Store::Record{{"level", "3"}}));
}

TEST_F(StoreTest, FullDiskFailsAndKeepsTheOldRecord) {
    Store store(dir);
    ASSERT_TRUE(store.write("rec", {{"level", "3"}}));
    // A file size limit makes every longer write fail, as a full disk would, even for root.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Copying the old limits keeps the hard one as it was. Only the soft one is lowered, so an
    // ordinary process may raise it again afterwards.
    rlimit tight = old;
    tight.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    // The record comes to 1007 bytes ("level=", 1000 digits and a line break) against a limit of
    // 64. The result is kept and checked later, because the limit binds the whole process,
    // including test output sent to a file.
    bool wrote = store.write("rec", {{"level", std::string(1000, '9')}});
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Put back after the limit is raised: by default this signal ends the process when a write
    // goes over the limit.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(store.read("rec"), (Store::Record{{"level", "3"}}));
    EXPECT_EQ(filesIn(dir), 1u);
}

TEST_F(StoreTest, FolderThatCannotBeMadeFails) {
    writeFile("blocker", "");
    Store store(dir / "blocker.txt" / "save"); // a file stands where a folder must go
    EXPECT_FALSE(store.write("rec", {{"level", "1"}}));
    EXPECT_EQ(store.read("rec"), std::nullopt);
}

// Says why a record that is there cannot be used, and reads no more of it than a record holds.
TEST_F(StoreTest, ARecordThatCannotBeReadSaysWhy) {
    const std::string file = (dir / "rec.txt").string();
    // A marker text, so that a problem left alone can be told from one set to an empty string.
    std::string problem = "(untouched)";
    EXPECT_EQ(Store(dir).read("rec", &problem), std::nullopt);
    EXPECT_EQ(problem, "(untouched)"); // missing: nothing to say
    writeFile("rec", "level=5\ngarbage\n");
    EXPECT_EQ(Store(dir).read("rec", &problem), std::nullopt);
    EXPECT_EQ(problem, file + ":2: 'garbage' is not key=value");
    // Line breaks alone are blank lines, so a file of exactly the cap is valid and gives an empty
    // record, which is not the same as none. The resize below adds a single byte, making 4097.
    writeFile("rec", std::string(Store::kMaxRecordBytes, '\n'));
    EXPECT_EQ(Store(dir).read("rec"), Store::Record{}); // at the cap: still read
    fs::resize_file(dir / "rec.txt", Store::kMaxRecordBytes + 1);
    EXPECT_EQ(Store(dir).read("rec", &problem), std::nullopt);
    EXPECT_EQ(problem, file + ": the file is 4097 bytes; a save record may be at most 4 KB");
}

// Temporary files whose writer is gone are removed at start; one that a running writer may
// still rename stays.
TEST_F(StoreTest, StaleTemporaryFilesAreRemovedAndLiveOnesKept) {
    Store store(dir);
    ASSERT_TRUE(store.write("PelkoQuestSave", {{"level", "3"}}));
    // A temporary is named after the record's file with a dot in front, and ends in the process id
    // of its writer. The files below differ in that ending and in age.
    const std::string temp = ".PelkoQuestSave.txt.tmp";
    const fs::path dead = dir / (temp + std::to_string(endedProcessId()));
    const fs::path live = dir / (temp + std::to_string(::getpid()));
    const fs::path idle = dir / (temp + "1"); // a running process, but silent for too long
    const fs::path other = dir / ".PelkoQuestSave.txt.tmpx"; // not a name the store makes
    for (const fs::path& file : {dead, live, idle, other}) std::ofstream(file) << "level=9\n";
    ageFile(idle, std::chrono::seconds(61));
    // Far older than idle, yet it must stay: age alone does not condemn a file whose ending is not
    // a process id.
    ageFile(other, std::chrono::seconds(3600));
    store.removeStaleTemporaries();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_FALSE(fs::exists(idle));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(store.read("PelkoQuestSave"), (Store::Record{{"level", "3"}}));
}

TEST(MemoryStore, KeepsRecordsInMemoryOnly) {
    MemoryStore store;
    EXPECT_EQ(store.read("PelkoQuestSave"), std::nullopt);
    ASSERT_TRUE(store.write("PelkoQuestSave", {{"level", "9"}}));
    EXPECT_EQ(store.read("PelkoQuestSave"), (Store::Record{{"level", "9"}}));
    EXPECT_EQ(store.records.size(), 1u);
    EXPECT_TRUE(store.dir().empty());
}

// ------------------------------------------------------------------ the player's files

std::string textOf(const fs::path& file) {
    // A file that cannot be opened gives an empty string, so a missing file fails the comparison
    // instead of throwing.
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PlayerFilesTest, SettingsAndProgressGoToTheirFoldersAndComeBack) {
    TempDir tmp;
    Store config(tmp / "config" / "pelko"), data(tmp / "data" / "pelko");
    std::ostringstream warnings;
    {
        // Lives in a block of its own, so the second PlayerFiles below starts afresh and can know
        // these values only through the stores.
        PlayerFiles files(config, data, warnings);
        EXPECT_EQ(files.settings.bindings, Bindings::defaults()); // no files: all defaults
        EXPECT_EQ(files.progress.open(), std::vector<int>{1});
        Settings& s = files.settings;
        s.bindings.bind(Bindings::Jump, keys::A + 22, false); // W
        s.bindings.bind(Bindings::Fire, keys::PadB, true);
        s.musicVolume = 30, s.effectsVolume = 0, s.music = false, s.fullscreen = true;
        s.scaleMode = Settings::Fit, s.reduceFlashing = true;
        files.saveSettings();
        files.noteBuild(13);
    }
    EXPECT_NE(textOf(tmp / "config/pelko/settings.txt").find("key.jump = W\n"), std::string::npos);
    EXPECT_NE(textOf(tmp / "config/pelko/settings.txt").find("pad.fire = Pad B\n"),
              std::string::npos);
    // Level 13 lies in world 4, and that alone is listed: world 1 is open without being reached.
    // No call here saves progress explicitly, unlike the settings.
    EXPECT_EQ(textOf(tmp / "data/pelko/progress.txt"),
              "worlds_reached = 4\nfirst_ending_seen = off\nbest_times = \n");
    PlayerFiles again(config, data, warnings);
    const Settings& s = again.settings;
    EXPECT_EQ(s.bindings.key[Bindings::Jump], keys::A + 22);
    EXPECT_EQ(s.bindings.pad[Bindings::Fire], keys::PadB);
    EXPECT_EQ(s.bindings.pad[Bindings::Pause], keys::PadStart);
    EXPECT_EQ(s.musicVolume, 30);
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_FALSE(s.music);
    EXPECT_TRUE(s.sounds);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.scaleMode, Settings::Fit);
    EXPECT_TRUE(s.reduceFlashing);
    EXPECT_EQ(again.progress.open(), (std::vector<int>{1, 4}));
    // What was saved must also load without complaint, including the empty best_times.
    EXPECT_EQ(warnings.str(), "");
}

// Each bad line is told once with its file and line, the setting keeps its default, and
// every good line around it still counts; lines of unknown keys survive a save.
TEST(PlayerFilesTest, BadLinesAreToldWithFileAndLineAndTheDefaultKept) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"music_volume 40", "expected 'key = value', found 'music_volume 40'"},
        {"= 40", "expected 'key = value', found '= 40'"},
        {"music_volume = 101", "'music_volume' should be a whole number from 0 to 100"},
        {"music_volume = -5", "'music_volume' should be a whole number from 0 to 100"},
        {"music_volume = 4x", "'music_volume' should be a whole number"},
        {"music_volume =", "'music_volume' should be a whole number"},
        {"fullscreen = yes", "'fullscreen' should be on or off, not 'yes'"},
        {"scale_mode = big", "'scale_mode' should be whole or fit, not 'big'"},
        {"key.jump = Pad A", "'key.jump' should be a free key"},
        {"pad.jump = W", "'pad.jump' should be a gamepad control"},
        {"key.jump = Enter", "'key.jump' should be a free key"},
        {"key.jump = Hyper", "'key.jump' should be a free key"},
        {"show_fps = on", "unknown setting 'show_fps'"},
        {"effects_volume = 20", "'effects_volume' is set a second time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir tmp;
        fs::create_directories(tmp.path);
        // The tested line is the fourth, after a comment, a blank line and a good setting, so the
        // ":4:" expected below also proves that skipped lines are counted.
        std::ofstream(tmp / "settings.txt") << "# mine\n\neffects_volume = 50\n"
                                            << c.line << "\nsounds = off\n";
        Store config(tmp.path), data(tmp / "data");
        std::ostringstream warnings;
        PlayerFiles files(config, data, warnings);
        std::string where = "pelko: " + (tmp / "settings.txt").string() + ":4: ";
        // rfind from position 0 asks whether the output starts with this text, so a case need only
        // give the beginning of its message.
        EXPECT_EQ(warnings.str().rfind(where + c.message, 0), 0u) << warnings.str();
        EXPECT_NE(warnings.str().find("; the default is kept\n"), std::string::npos);
        std::string told = warnings.str();
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1);
        Settings defaults;
        // A number out of range is dropped, not clamped: -5 leaves the default and does not become
        // 0.
        EXPECT_EQ(files.settings.musicVolume, defaults.musicVolume);
        EXPECT_EQ(files.settings.fullscreen, defaults.fullscreen);
        EXPECT_EQ(files.settings.scaleMode, defaults.scaleMode);
        EXPECT_EQ(files.settings.bindings, defaults.bindings);
        // For the case that sets effects_volume again, this also shows that the first value, 50,
        // wins over the later 20.
        EXPECT_EQ(files.settings.effectsVolume, 50); // the lines around it count
        EXPECT_FALSE(files.settings.sounds);
        files.saveSettings();
        bool unknown = std::string(c.line).rfind("show_fps", 0) == 0;
        EXPECT_EQ(textOf(tmp / "settings.txt").find("show_fps = on") != std::string::npos, unknown);
    }
}

TEST(PlayerFilesTest, AProgressFileThatCannotBeReadOrWrittenLeavesTheGameAtItsStart) {
    TempDir tmp;
    fs::create_directories(tmp.path);
    // There is no world 5, and that costs the whole line: the valid 2 beside it is ignored too, so
    // world 2 stays closed below.
    std::ofstream(tmp / "progress.txt") << "worlds_reached = 2 5\nfirst_ending_seen = on\n";
    Store data(tmp.path), config(tmp / "blocker.txt" / "config");
    std::ofstream(tmp / "blocker.txt") << "";
    std::ostringstream warnings;
    PlayerFiles files(config, data, warnings);
    EXPECT_NE(warnings.str().find("progress.txt:1: 'worlds_reached' should be world numbers"),
              std::string::npos)
        << warnings.str();
    EXPECT_EQ(files.progress.open(), (std::vector<int>{1, 3})); // the ending still counts
    files.saveSettings();
    files.saveSettings();
    std::string told = warnings.str();
    EXPECT_NE(told.find("cannot write"), std::string::npos);
    // Two lines in all: one for the bad progress line and one for the failed write, although
    // saving was tried twice.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2); // told once
}

// A world counts once one of its levels is built; the map that only plays the first ending
// opens the third world without reaching it, and so does the ending itself.
TEST(ProgressTest, WorldsOpenAsTheirLevelsAreBuiltAndTheFirstEndingOpensTheThird) {
    struct Case {
        std::vector<uint32_t> built;
        std::vector<int> open;
    } cases[] = {
        {{}, {1}},     {{0, 1, 2, 3}, {1}}, {{4}, {1, 2}},  {{6, 7}, {1, 2, 3}}, {{8}, {1, 3}},
        {{9}, {1, 3}}, {{12}, {1, 4}},      {{16}, {1, 4}}, {{17}, {1, 4}},
    };
    // Opening a world does not open those before it: level 12 alone gives worlds 1 and 4.
    for (const Case& c : cases) {
        Progress p;
        for (uint32_t id : c.built) p.noteBuild(id);
        EXPECT_EQ(p.open(), c.open) << ::testing::PrintToString(c.built);
    }
    Progress p;
    // The result says whether anything changed. Level 4 reaches world 2 and 5 adds nothing to it;
    // 7 opens the third world, which leaves nothing new for 8.
    EXPECT_TRUE(p.noteBuild(4));
    EXPECT_FALSE(p.noteBuild(5)); // nothing new: nothing to write
    EXPECT_TRUE(p.noteBuild(7));
    EXPECT_FALSE(p.noteBuild(8));
    const uint32_t firsts[] = {0, 4, 9, 12};
    for (int w = 1; w <= 4; ++w) {
        EXPECT_EQ(Progress::firstLevelOf(w), firsts[w - 1]);
        EXPECT_EQ(Progress::worldOf(Progress::firstLevelOf(w)), w);
    }
}

} // namespace
