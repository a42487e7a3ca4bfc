// Recording and replaying input: the file format and frame-exact repeatability.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CarriedState.hpp"
#include "app/GameSession.hpp"
#include "app/Recording.hpp"
#include "objects/levels/LevelSource.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

namespace fs = std::filesystem;

InputEvent key(InputEvent::Kind kind, int code) {
    InputEvent e;
    e.kind = kind, e.key = code;
    return e;
}

// A scripted player: runs right, jumps now and then, pauses once.
std::vector<std::pair<uint64_t, InputEvent>> script() {
    // Entries are pushed by purpose, not by time, so the list is out of order until the sort at
    // the end.
    std::vector<std::pair<uint64_t, InputEvent>> s;
    s.push_back({60, key(InputEvent::KeyDown, keys::Right)});
    // Twelve jumps: key down at 80, 125 and so on up to 575, each released 12 frames later. The
    // last release, at 587, still falls inside the 700 frames the test plays.
    for (uint64_t f = 80; f < 600; f += 45) {
        s.push_back({f, key(InputEvent::KeyDown, keys::Up)});
        s.push_back({f + 12, key(InputEvent::KeyUp, keys::Up)});
    }
    // The jump pressed at 305 and released at 317 falls between the two Escapes, so the recording
    // also holds key events that arrive around the pause.
    s.push_back({300, key(InputEvent::KeyDown, keys::Escape)});
    s.push_back({320, key(InputEvent::KeyDown, keys::Escape)});
    // Right gets no KeyUp in this script, so Left is pressed while Right is still held.
    s.push_back({400, key(InputEvent::KeyDown, keys::Left)});
    s.push_back({430, key(InputEvent::KeyUp, keys::Left)});
    // The playing loop takes events with a single forward index and stops at the first whose frame
    // isn't the current one. Unsorted, the entry for 300 would follow the one for 587, and neither
    // it nor anything after it would be delivered.
    std::stable_sort(s.begin(), s.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return s;
}

TEST(Replay, AReplayedRunIsIdenticalFrameForFrame) {
    const uint64_t frames = 700;
    TempDir dir;
    fs::path file = dir / "run.rec";
    StartPoint start{StartPoint::Level, 0, ""};
    std::vector<uint64_t> recorded, replayed;
    {
        // Each run has its own scope and its own doubles, so the replay doesn't inherit the ones
        // the recording used.
        TestDoubles d;
        // Seeded before the session is built, in the same order as in the replay below. The
        // recorder is given the same number, because the replay takes its seed from the file.
        Random::seed(1234);
        Recorder recorder(file, 1234, start);
        GameSession::Options o;
        o.start = start, o.recorder = &recorder;
        GameSession game(d.services(), o);
        auto events = script();
        size_t next = 0;
        for (uint64_t f = 0; f < frames; ++f) {
            // Events are handed over before the frame they are stamped with, and several may share
            // one frame.
            while (next < events.size() && events[next].first == f)
                game.event(events[next++].second);
            game.frame();
            recorded.push_back(GameSession::checksum());
        }
        // The file must be complete before it is read back, since a recording without an 'end'
        // line is refused.
        recorder.finish(game.frames(), game.statusLine());
    }
    Recording rec = Recording::read(file);
    EXPECT_EQ(rec.endFrame, frames);
    // Whole-number division: a last stretch shorter than kCheckEvery frames adds no digest.
    EXPECT_EQ(rec.checks.size(), frames / Recorder::kCheckEvery);
    {
        TestDoubles d;
        Random::seed(rec.seed);
        GameSession::Options o;
        o.start = rec.start, o.replay = &rec;
        GameSession game(d.services(), o);
        // The replaying session decides for itself when to stop, so its length is a result to be
        // checked, not a given.
        while (!game.finished()) {
            game.frame();
            replayed.push_back(GameSession::checksum());
        }
        // An empty report means no disagreement. The file holds digests only at intervals, so the
        // loop below compares the checksums of all frames as well.
        EXPECT_EQ(game.replayReport("run.rec"), "");
    }
    // Must stop the test on failure, because the loop indexes both vectors by the length of the
    // first.
    ASSERT_EQ(recorded.size(), replayed.size());
    for (size_t f = 0; f < recorded.size(); ++f)
        ASSERT_EQ(recorded[f], replayed[f]) << "frame " << f;
    // Two identical runs would also match if the checksum never changed. Right is held from frame
    // 60, so these two states should differ.
    EXPECT_NE(recorded[100], recorded[200]); // the run really moved
}

TEST(Replay, BadRecordingsAreReportedWithFileAndLine) {
    struct Case {
        // A std::string can carry the zero byte that one case contains; that case passes its
        // length, 27, because a plain literal would end at the zero. The error is only the part
        // after the file's path.
        std::string text, error;
    } cases[] = {
        {"hello\n", ":1: not a Pelko Quest recording (expected 'pelko-recording 1')"},
        {"pelko-recording 1\nseed x\n",
         ":2: the seed must be a whole number from 0 to 18446744073709551615, not 'x'"},
        {"pelko-recording 1\nseed 18446744073709551616\n",
         ":2: the seed must be a whole number from 0 to 18446744073709551615, not "
         "'18446744073709551616'"},
        {"pelko-recording 1\nseed 1\nstart level 40\n",
         ":3: the level id must be a whole number from 0 to 17, not '40'"},
        {"pelko-recording 1\nseed 1\nstart level 4294967296\n",
         ":3: the level id must be a whole number from 0 to 17, not '4294967296'"},
        {"pelko-recording 1\nseed 1\nstart title\n5 jump 3\n",
         ":4: expected '<frame> down KEY', '<frame> up KEY', '<frame> focus-lost' or "
         "'<frame> hash DIGEST'"},
        {"pelko-recording 1\nseed 1\nstart title\n9 down 38\n3 up 38\n",
         ":5: frame 3 comes before an earlier line's frame"},
        {"pelko-recording 1\nseed 1\nstart title\n60 hash 1f\n59 up 38\n",
         ":5: frame 59 comes before an earlier line's frame"},
        {"pelko-recording 1\nseed 1\nstart title\n60 hash 1g\n",
         ":4: expected a hexadecimal digest of at most 16 digits, found '1g'"},
        {"pelko-recording 1\nseed 1\nstart title\n60 hash 1" + std::string(16, '0') + "\n",
         ":4: expected a hexadecimal digest of at most 16 digits, found '1" + std::string(16, '0') +
             "'"},
        {"pelko-recording 1\nseed 1\nstart title\nend 10000000000\n",
         ":4: the frame count of 'end' must be a whole number from 0 to 21600000, not "
         "'10000000000'"},
        {"pelko-recording 1\nseed 1\nstart title\n21600001 down 38\n",
         ":4: a frame number must be a whole number from 0 to 21600000, not '21600001'"},
        {"pelko-recording 1\nseed 1\nstart title\n5 down 2147483648\n",
         ":4: a key code must be a whole number from 0 to 2147483647, not '2147483648'"},
        {"pelko-recording 1\nseed " + std::string(1000, '9') + "\n",
         ":2: the seed must be a whole number from 0 to 18446744073709551615, not '" +
             std::string(40, '9') + "…'"},
        {std::string("pelko-recording 1\nseed 1\0002\n", 27),
         ":2: column 7: the control byte \\x00 has no place in a recording, which is text"},
        {"\xEF\xBB\xBFpelko-recording 1\n",
         ":1: a byte-order mark at the start of the file; save it as plain UTF-8 without one"},
        {"pelko-recording 1\rseed 1\r",
         ":1: column 18: a carriage return (CR) without a line feed ends a line here; save the "
         "file with LF or CRLF line ends"},
        {"pelko-recording 1\nseed 1\nstart title\n60 hash 1f\nend 59\n",
         ": a line comes after the recording's end"},
        {"pelko-recording 1\nseed 1\nstart title\n", ": the recording has no 'end' line"},
        {"pelko-recording 1\nseed 1\nstart title\nend 4\n9 up 1\n", ":5: nothing may follow 'end'"},
    };
    TempDir dir;
    fs::path file = dir / "bad.rec";
    for (const Case& c : cases) {
        // The unnamed stream truncates the previous case's text and is closed at the end of this
        // statement, so the whole text is on disk before it is read.
        std::ofstream(file) << c.text;
        try {
            Recording::read(file);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecordingError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + c.error);
        }
    }
}

// Replays one recording with the test doubles and returns what disagrees, or "".
std::string replayDisagreements(const fs::path& file) {
    Recording rec = Recording::read(file);
    // Declared before the game so that it is destroyed after it; the session is handed only a raw
    // pointer. It stays null unless the recording starts from a level file.
    std::unique_ptr<LevelSource> own;
    if (rec.start.kind == StartPoint::File) {
        // The path is taken relative to the parent of the test directory, so the result doesn't
        // depend on the working directory. An absolute path would replace that prefix.
        rec.start.file = (fs::path(PELKO_TEST_DIR) / ".." / rec.start.file).string();
        own = LevelSource::fromFile(rec.start.file);
    }
    TestDoubles d;
    Random::seed(rec.seed);
    GameSession::Options o;
    o.start = rec.start, o.replay = &rec;
    GameSession game(d.services(own.get()), o);
    while (!game.finished()) game.frame();
    return game.replayReport(file.filename().string());
}

// Every recording kept under tests/replays is a regression test: the game must still pass
// through the same states and end where the recording ended.
TEST(Replay, EveryKeptRecordingStillPlaysTheSame) {
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(PELKO_TEST_DIR "/replays")) {
        if (entry.path().extension() != ".rec") continue;
        Recording rec = Recording::read(entry.path());
        EXPECT_FALSE(rec.checks.empty()) << entry.path() << " holds no state digests";
        EXPECT_FALSE(rec.expect.empty()) << entry.path() << " holds no expected status";
        EXPECT_EQ(replayDisagreements(entry.path()), "");
        ++replayed;
    }
    // Without this, a directory with no .rec files would pass without checking anything.
    EXPECT_GT(replayed, 0);
}

// A digest that no longer matches is reported with its level and frame, and so is an end
// that differs from the recording's.
TEST(Replay, ADifferingRunNamesTheFrameAndTheEnd) {
    fs::path kept = PELKO_TEST_DIR "/replays/testlevel-goal.rec";
    std::ifstream in(kept);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Spoil the second digest and the expected score.
    size_t second = text.find(" hash ", text.find(" hash ") + 1);
    // Covers a file with one digest or none: with none, the inner search gives npos, adding 1
    // wraps it to 0, and the outer search fails too.
    ASSERT_NE(second, std::string::npos);
    // " hash " is six characters long, so this is the digest's first digit. Swapping in 0 or 1
    // always changes it and keeps it hexadecimal, so the file still parses.
    text[second + 6] = text[second + 6] == '0' ? '1' : '0';
    size_t score = text.find("score=") + 6;
    // A digit put in front changes the number whatever it was: 120 becomes 9120.
    text = text.substr(0, score) + "9" + text.substr(score);
    TempDir dir;
    std::ofstream(dir / "spoilt.rec") << text;
    // Goes back to the start of the digest's line and keeps what precedes the first space, so "120
    // hash 1f" gives "120".
    std::string frame = text.substr(text.rfind('\n', second) + 1);
    frame = frame.substr(0, frame.find(' '));
    std::string report = replayDisagreements(dir / "spoilt.rec");
    EXPECT_NE(report.find("spoilt.rec: level 0 frame " + frame +
                          ": the game state differs from the recording's"),
              std::string::npos)
        << report;
    // Both disagreements must be in the one report: the digest's must not hide the one at the end.
    EXPECT_NE(report.find("the recording on 'frame="), std::string::npos) << report;
}

} // namespace

namespace {

// A carried value is outside input too: each is held to the range a level's run can give it.
TEST(Replay, ACarriedValueOutsideItsRangeIsRefusedNamingTheRange) {
    TestWorld world;
    world.loadMap(flatMap());
    CarriedState carried = CarriedState::atBuild();
    carried.afterBuildFrame();
    const std::string words = carried.line().substr(std::string("carry ").size());
    // The untouched words must parse first, so that each refusal below can only come from the one
    // word replaced.
    EXPECT_EQ(CarriedState::parse(words), carried);
    // Two cases aren't plain out-of-range numbers: nan makes every ordering comparison false, so a
    // test for "too low or too high" alone would let it through, and 1e400 is too large for a
    // double.
    const std::pair<std::string, std::string> cases[] = {
        {"x=2147483647", "x: must be from -2500 to 11000, not '2147483647'"},
        {"lives=-1", "lives: must be from 0 to 999, not '-1'"},
        {"size=1.5", "size: must be a whole number, not '1.5'"},
        {"speed=nan", "speed: must be from -1000 to 1000, not 'nan'"},
        {"score=1e400", "score: must be from 0 to 999999999, not '1e400'"},
        {"random=xyz", "random: must be hexadecimal digits, not 'xyz'"},
    };
    for (const auto& [word, message] : cases) {
        std::string name = word.substr(0, word.find('=') + 1);
        // Spaces at both ends let the first and last words be found like the others. Searching
        // with the leading space keeps "x=" from matching the tail of a longer name.
        std::string spoilt = " " + words + " ";
        size_t at = spoilt.find(" " + name) + 1;
        // With " x=5 lives=3 " and lives=-1, at is 5 and the next space is at 12, so seven
        // characters are replaced, giving " x=5 lives=-1 ".
        spoilt.replace(at, spoilt.find(' ', at) - at, word);
        try {
            CarriedState::parse(spoilt);
            ADD_FAILURE() << "accepted " << word;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

} // namespace
