#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/Store.hpp"
#include "support/DeadProcess.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
  protected:
    // A test may take the owner's rights away; give them back so the folder can go.
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    void writeFile(const std::string& name, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / (name + ".txt")) << text;
    }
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
    EXPECT_EQ(Store(dir / "nested" / "save").read("PelkoQuestSave"), later);

    std::ifstream file(dir / "nested" / "save" / "PelkoQuestSave.txt");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "level=6\n");
    EXPECT_EQ(filesIn(dir / "nested" / "save"), 1u); // no temporary file is left behind
}

TEST_F(StoreTest, MissingRecordReadsAsNone) {
    EXPECT_EQ(Store(dir).read("PelkoQuestSave"), std::nullopt);
    fs::create_directories(dir / "PelkoQuestSave.txt"); // a folder where the file should be
    EXPECT_EQ(Store(dir).read("PelkoQuestSave"), std::nullopt);
}

TEST_F(StoreTest, MalformedRecordsReadAsNone) {
    for (const char* text : {"level5\n", "=5\n", "level=5\ngarbage\n"}) {
        writeFile("rec", text);
        EXPECT_EQ(Store(dir).read("rec"), std::nullopt) << text;
    }
    writeFile("rec", "level=5\n\nname=x=y"); // blank lines and a missing final newline are fine
    EXPECT_EQ(Store(dir).read("rec"), (Store::Record{{"level", "5"}, {"name", "x=y"}}));
}

TEST_F(StoreTest, RecordsThatCannotBeStoredAreRefused) {
    Store store(dir);
    ASSERT_TRUE(store.write("rec", {{"level", "1"}}));
    for (const Store::Record& bad :
         {Store::Record{{"", "1"}}, Store::Record{{"a=b", "1"}}, Store::Record{{"level", "1\n2"}}})
        EXPECT_FALSE(store.write("rec", bad));
    EXPECT_FALSE(store.write("../escape", {{"level", "2"}}));
    EXPECT_EQ(store.read("rec"), (Store::Record{{"level", "1"}}));
}

TEST_F(StoreTest, UnwritableFolderFailsAndKeepsTheOldRecord) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    Store store(dir);
    ASSERT_TRUE(store.write("rec", {{"level", "3"}}));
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
    rlimit tight = old;
    tight.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    bool wrote = store.write("rec", {{"level", std::string(1000, '9')}});
    ::setrlimit(RLIMIT_FSIZE, &old);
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
    std::string problem = "(untouched)";
    EXPECT_EQ(Store(dir).read("rec", &problem), std::nullopt);
    EXPECT_EQ(problem, "(untouched)"); // missing: nothing to say
    writeFile("rec", "level=5\ngarbage\n");
    EXPECT_EQ(Store(dir).read("rec", &problem), std::nullopt);
    EXPECT_EQ(problem, file + ":2: 'garbage' is not key=value");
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
    const std::string temp = ".PelkoQuestSave.txt.tmp";
    const fs::path dead = dir / (temp + std::to_string(endedProcessId()));
    const fs::path live = dir / (temp + std::to_string(::getpid()));
    const fs::path idle = dir / (temp + "1"); // a running process, but silent for too long
    const fs::path other = dir / ".PelkoQuestSave.txt.tmpx"; // not a name the store makes
    for (const fs::path& file : {dead, live, idle, other}) std::ofstream(file) << "level=9\n";
    ageFile(idle, std::chrono::seconds(61));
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

} // namespace
