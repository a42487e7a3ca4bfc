// Recording and replaying input: the file format and frame-exact repeatability.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameSession.hpp"
#include "app/Recording.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

namespace fs = std::filesystem;

fs::path tempFile(const std::string& name) {
    return fs::temp_directory_path() / name;
}

InputEvent key(InputEvent::Kind kind, int code) {
    InputEvent e;
    e.kind = kind, e.key = code;
    return e;
}

// A scripted player: runs right, jumps now and then, pauses once.
std::vector<std::pair<uint64_t, InputEvent>> script() {
    std::vector<std::pair<uint64_t, InputEvent>> s;
    s.push_back({60, key(InputEvent::KeyDown, keys::Right)});
    for (uint64_t f = 80; f < 600; f += 45) {
        s.push_back({f, key(InputEvent::KeyDown, keys::Up)});
        s.push_back({f + 12, key(InputEvent::KeyUp, keys::Up)});
    }
    s.push_back({300, key(InputEvent::KeyDown, keys::Escape)});
    s.push_back({320, key(InputEvent::KeyDown, keys::Escape)});
    s.push_back({400, key(InputEvent::KeyDown, keys::Left)});
    s.push_back({430, key(InputEvent::KeyUp, keys::Left)});
    std::stable_sort(s.begin(), s.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return s;
}

TEST(Replay, AReplayedRunIsIdenticalFrameForFrame) {
    const uint64_t frames = 700;
    fs::path file = tempFile("pelko-replay-test.rec");
    StartPoint start{StartPoint::Level, 0, ""};
    std::vector<uint64_t> recorded, replayed;
    {
        TestDoubles d;
        Random::seed(1234);
        Recorder recorder(file, 1234, start);
        GameSession::Options o;
        o.start = start, o.recorder = &recorder;
        GameSession game(d.services(), o);
        auto events = script();
        size_t next = 0;
        for (uint64_t f = 0; f < frames; ++f) {
            while (next < events.size() && events[next].first == f)
                game.event(events[next++].second);
            game.frame();
            recorded.push_back(GameSession::checksum());
        }
        recorder.finish(game.frames());
    }
    Recording rec = Recording::read(file);
    EXPECT_EQ(rec.endFrame, frames);
    {
        TestDoubles d;
        Random::seed(rec.seed);
        GameSession::Options o;
        o.start = rec.start, o.replay = &rec;
        GameSession game(d.services(), o);
        while (!game.finished()) {
            game.frame();
            replayed.push_back(GameSession::checksum());
        }
    }
    ASSERT_EQ(recorded.size(), replayed.size());
    for (size_t f = 0; f < recorded.size(); ++f)
        ASSERT_EQ(recorded[f], replayed[f]) << "frame " << f;
    EXPECT_NE(recorded[100], recorded[200]); // the run really moved
    fs::remove(file);
}

TEST(Replay, BadRecordingsAreReportedWithFileAndLine) {
    struct Case {
        std::string text, error;
    } cases[] = {
        {"hello\n", ":1: not a Pelko Quest recording (expected 'pelko-recording 1')"},
        {"pelko-recording 1\nseed x\n", ":2: expected a seed, found 'x'"},
        {"pelko-recording 1\nseed 1\nstart level 40\n", ":3: level id 40 is outside 0..17"},
        {"pelko-recording 1\nseed 1\nstart title\n5 jump 3\n",
         ":4: expected '<frame> down KEY', '<frame> up KEY' or '<frame> focus-lost'"},
        {"pelko-recording 1\nseed 1\nstart title\n9 down 38\n3 up 38\n",
         ":5: frame 3 comes before an earlier event's frame"},
        {"pelko-recording 1\nseed 1\nstart title\n", ": the recording has no 'end' line"},
        {"pelko-recording 1\nseed 1\nstart title\nend 4\n9 up 1\n", ":5: nothing may follow 'end'"},
    };
    fs::path file = tempFile("pelko-bad.rec");
    for (const Case& c : cases) {
        std::ofstream(file) << c.text;
        try {
            Recording::read(file);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecordingError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + c.error);
        }
    }
    fs::remove(file);
}

} // namespace
