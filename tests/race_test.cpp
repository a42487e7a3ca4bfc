// The run timer, personal bests and the ghost: the timer counts exactly the frames of play,
// a faster run becomes the best with a recording that replays to the same time, a broken best
// is dropped, and the ghost (a second process of the game) follows its recording frame for
// frame without changing anything in the live game.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/Bests.hpp"
#include "app/GameSession.hpp"
#include "app/GhostRun.hpp"
#include "app/PlayerFiles.hpp"
#include "app/Trace.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/RunClock.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kLevel0 = PELKO_TEST_DIR "/replays/level-00.rec";
const std::string kNewGame = PELKO_TEST_DIR "/replays/new-game.rec";

TimeTrial::Settings race(const std::filesystem::path& bests, std::ostream* warnings = nullptr) {
    TimeTrial::Settings r;
    r.bestsDir = bests;
    r.program = PELKO_BINARY;
    r.lockStep = true;
    r.warnings = warnings;
    return r;
}

InputEvent key(InputEvent::Kind kind, int code) {
    InputEvent e;
    e.kind = kind, e.key = code;
    return e;
}

// The player's files (settings, progress) in `dir`, as a game reads them.
struct Files {
    explicit Files(const std::filesystem::path& dir) : config(dir), data(dir) {}
    Store config, data;
    std::ostringstream warnings;
    PlayerFiles files{config, data, warnings};
};

std::optional<uint64_t> bestIn(const std::filesystem::path& dir, const std::string& key) {
    Files f(dir);
    auto it = f.files.progress.bests.find(key);
    if (it == f.files.progress.bests.end()) return std::nullopt;
    return it->second;
}

// A game played as a player would: the inputs come from outside, one frame at a time, so the
// bests are kept, in the player's files in the settings' folder (none: files in memory).
struct LiveRun {
    LiveRun(const StartPoint& start, uint64_t seed, const TimeTrial::Settings& settings,
            Trace* trace = nullptr) {
        Random::seed(seed);
        GameSession::Options o;
        o.start = start, o.race = settings, o.trace = trace;
        if (!settings.bestsDir.empty()) {
            files = std::make_unique<Files>(settings.bestsDir);
            o.files = &files->files;
        }
        game = std::make_unique<GameSession>(doubles.services(), o);
    }
    // Plays `route`'s inputs, `delay` frames late, until the first split of level `level` (or
    // the route's end); returns that split.
    std::optional<RunTimer::Split> playUntilSplit(const Recording& route, uint32_t level,
                                                  uint64_t delay = 0) {
        size_t next = 0;
        while (game->frames() < route.endFrame + delay) {
            for (; next < route.events.size() && route.events[next].frame + delay <= game->frames();
                 ++next)
                game->event(route.events[next].input);
            game->frame();
            const auto& fore = Pelko::layerFore->children();
            ghostShown += !fore.empty() && fore[0]->alpha == GhostPelko::kAlpha;
            if (game->lastSplit() && game->lastSplit()->level == level) return game->lastSplit();
        }
        return std::nullopt;
    }
    ~LiveRun() { game.reset(); }

    std::unique_ptr<Files> files;
    size_t ghostShown = 0; // frames with the ghost on the hero's layer
    TestDoubles doubles;
    std::unique_ptr<GameSession> game;
};

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The status of `pelko --headless --replay FILE` (0: it replays as it was made).
int replayStatus(const std::filesystem::path& file) {
    std::string command =
        std::string(PELKO_BINARY) + " --headless --replay " + file.string() + " >/dev/null 2>&1";
    return WEXITSTATUS(std::system(command.c_str()));
}

// The time a recording replays to, as the ghost's process measures it.
std::optional<uint64_t> replayedSplit(const std::filesystem::path& file, uint32_t level) {
    GhostRun run(PELKO_BINARY, file);
    run.finish();
    return run.splitOf(level);
}

using Row = std::map<std::string, uint64_t>;

std::vector<Row> readTrace(const std::filesystem::path& file) {
    std::ifstream in(file);
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::istringstream s(line);
        for (std::string c; std::getline(s, c, ',');) out.push_back(c);
        return out;
    };
    std::string header;
    std::getline(in, header);
    auto names = cells(header);
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        auto values = cells(line);
        Row row;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] != "speed" && names[i] != "vspeed") row[names[i]] = std::stoull(values[i]);
        rows.push_back(row);
    }
    return rows;
}

TEST(RunClock, ShowsMinutesSecondsAndHundredths) {
    struct Case {
        uint64_t frames;
        const char* text;
    };
    for (auto c :
         {Case{0, "0:00.00"}, Case{1, "0:00.01"}, Case{59, "0:00.98"}, Case{60, "0:01.00"},
          Case{3599, "0:59.98"}, Case{3600, "1:00.00"}, Case{60 * 60 * 12 + 30, "12:00.50"}})
        EXPECT_EQ(RunClock::clockText(c.frames), c.text) << c.frames;
}

// Level 0 with the hero left standing until an enemy or the clock takes his life, paused twice
// on the way: the trace's timer columns count exactly the frames that ran a play step.
TEST(RunTimer, CountsFramesOfPlayOnlyAsTheTraceShows) {
    TempDir dir;
    {
        Trace trace(dir / "run.csv");
        LiveRun run({StartPoint::Level, 0, ""}, 1, {}, &trace);
        auto escape = [&] {
            run.game->event(key(InputEvent::KeyDown, keys::Escape));
            run.game->event(key(InputEvent::KeyUp, keys::Escape));
        };
        for (uint64_t f = 0; f < 9000 && Pelko::Hud->Lives == 2; ++f) {
            if (f == 100 || f == 140 || f == 700 || f == 701) escape();
            run.game->frame();
        }
        ASSERT_EQ(Pelko::Hud->Lives, 1) << "the hero should have died once";
        for (int f = 0; f < 120; ++f) run.game->frame(); // the lives screen and play again
    }
    auto rows = readTrace(dir / "run.csv");
    uint64_t counted = 0, paused = 0, waited = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        uint64_t before = i ? rows[i - 1].at("state") : 0, after = rows[i].at("state");
        // A frame that starts in play runs a play step unless a pause came before it; the
        // lives screen's last frame runs one too.
        bool play = (before == 1 && after != 12) || ((before == 0 || before == 12) && after == 1);
        counted += play;
        paused += after == 12;
        waited += !play && after == 0;
        ASSERT_EQ(rows[i].at("level_frames"), counted) << "frame " << i + 1;
        ASSERT_EQ(rows[i].at("game_frames"), counted) << "frame " << i + 1;
    }
    EXPECT_EQ(paused, 40u + 1u);
    EXPECT_GE(waited, 2u * 50u); // two lives screens, the one after the death included
}

// The test course's goal ends the level's run: its time stops there, the game's goes on.
TEST(RunTimer, SplitsAtTheGoalAndTheGameTimeGoesOn) {
    ReplayedCourse run(PELKO_TEST_DIR "/fixtures/testlevel.lvl",
                       PELKO_TEST_DIR "/replays/testlevel-goal.rec");
    std::optional<RunTimer::Split> split;
    uint64_t splitFrame = 0;
    while (!run.game->finished()) {
        run.game->frame();
        if (run.game->lastSplit()) split = run.game->lastSplit(), splitFrame = run.game->frames();
        if (split && run.game->frames() == splitFrame + 10) {
            EXPECT_EQ(run.game->timer().levelFrames(), split->frames);
            EXPECT_EQ(run.game->timer().gameFrames(), split->gameFrames + 10);
        }
    }
    ASSERT_TRUE(split);
    EXPECT_EQ(split->level, 0u);
    EXPECT_FALSE(split->endsGame);
    // The course comes round again: a new run, on its lives screen.
    EXPECT_TRUE(run.game->timer().timingLevel());
    EXPECT_EQ(run.game->timer().levelFrames(), 0u);
}

TEST(Bests, AFasterRunIsKeptAndASlowerOneIsNot) {
    TempDir dir;
    Recording route = Recording::read(kLevel0);
    auto runWith = [&](uint64_t delay, bool ghost = false) {
        TimeTrial::Settings settings = race(dir.path);
        settings.ghost = ghost;
        LiveRun run(route.start, route.seed, settings);
        auto split = run.playUntilSplit(route, 0, delay);
        EXPECT_TRUE(split) << "delay " << delay;
        // The best's ghost races a run of a level that has one, when asked to.
        bool hadBest = Files(dir.path).files.progress.bests.count("level-00");
        EXPECT_EQ(run.ghostShown > 1000, ghost && hadBest) << run.ghostShown;
        return split ? split->frames : 0;
    };
    EXPECT_FALSE(bestIn(dir.path, "level-00"));

    uint64_t slow = runWith(40);
    EXPECT_EQ(bestIn(dir.path, "level-00"), slow); // the first run is the best
    std::string slowRecording = fileText(dir / "best/level-00.rec");

    uint64_t fast = runWith(0, true);
    EXPECT_EQ(fast + 40, slow);
    EXPECT_EQ(bestIn(dir.path, "level-00"), fast);
    EXPECT_NE(fileText(dir / "best/level-00.rec"), slowRecording);
    std::string fastRecording = fileText(dir / "best/level-00.rec");

    runWith(20, true); // racing the best's ghost changes nothing either
    EXPECT_EQ(bestIn(dir.path, "level-00"), fast);
    EXPECT_EQ(fileText(dir / "best/level-00.rec"), fastRecording);
    // The progress record holds the time; the recording replays exactly, to the same time.
    EXPECT_NE(fileText(dir / "progress.txt").find("best_times = level-00:" + std::to_string(fast)),
              std::string::npos);
    EXPECT_EQ(replayStatus(dir / "best/level-00.rec"), 0);
    EXPECT_EQ(replayedSplit(dir / "best/level-00.rec", 0), fast);
}

// A whole new game played from the title: every level's best and the game's are kept, and
// each recording, taken from inside the game with what its level started from, replays to
// its time.
TEST(Bests, EveryLevelOfANewGameReplaysFromItsOwnRecording) {
    TempDir dir;
    Recording route = Recording::read(kNewGame);
    std::map<uint32_t, uint64_t> splits;
    std::optional<uint64_t> game;
    {
        LiveRun run(route.start, route.seed, race(dir.path));
        size_t next = 0;
        while (run.game->frames() < route.endFrame) {
            for (; next < route.events.size() && route.events[next].frame <= run.game->frames();
                 ++next)
                run.game->event(route.events[next].input);
            run.game->frame();
            if (auto split = run.game->lastSplit()) {
                splits.emplace(split->level, split->frames);
                if (split->endsGame) game = split->gameFrames;
            }
        }
    }
    ASSERT_EQ(splits.size(), 7u);
    ASSERT_TRUE(game);
    Files files(dir.path);
    Bests bests(files.files, dir.path);
    for (auto [level, frames] : splits) {
        std::string key = Bests::levelKey(level);
        EXPECT_EQ(bests.time(key), frames) << key;
        EXPECT_EQ(replayStatus(bests.recordingOf(key)), 0) << key;
        EXPECT_EQ(replayedSplit(bests.recordingOf(key), level), frames) << key;
    }
    EXPECT_EQ(bests.time(Bests::kGameKey), game);
    GhostRun whole(PELKO_BINARY, bests.recordingOf(Bests::kGameKey));
    whole.finish();
    EXPECT_EQ(whole.gameTime(), game);
}

TEST(Bests, ABrokenBestIsDroppedWithAWarning) {
    struct Case {
        const char* name;
        const char* recording; // nullptr: none at all
        uint64_t time;
        const char* warning;
    };
    std::string level0 = fileText(kLevel0);
    const Case cases[] = {
        {"not a recording", "this is no recording\n", 1297, "does not replay"},
        {"missing", nullptr, 1297, "does not replay"},
        {"another time", level0.c_str(), 1000, "replays in 0:21.61, not in the best's 0:16.66"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.recording) {
            std::filesystem::create_directories(dir / "best");
            std::ofstream(dir / "best/level-00.rec") << c.recording;
        }
        std::ofstream(dir / "progress.txt")
            << "worlds_reached = 1 2\nbest_times = level-00:" << c.time << " level-01:99\n";
        std::ostringstream warnings;
        {
            LiveRun run({StartPoint::Level, 0, ""}, 1, race(dir.path, &warnings));
            for (int f = 0; f < 60; ++f) run.game->frame();
        }
        EXPECT_NE(warnings.str().find(c.warning), std::string::npos)
            << c.name << ": " << warnings.str();
        EXPECT_NE(warnings.str().find("the best is dropped"), std::string::npos) << c.name;
        EXPECT_FALSE(bestIn(dir.path, "level-00")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir / "best/level-00.rec")) << c.name;
        EXPECT_EQ(bestIn(dir.path, "level-01"), 99u) << c.name; // the rest is kept
        EXPECT_NE(fileText(dir / "progress.txt").find("worlds_reached = 1 2"), std::string::npos);
    }
}

// The ghost's process reports the hero's picture where the recording's own replay shows it,
// at every frame of the level's run, numbered as the trace numbers the run's frames.
TEST(Ghost, FollowsItsRecordingFrameForFrame) {
    Recording route = Recording::read(kLevel0);
    GhostRun ghost(PELKO_BINARY, kLevel0);
    ghost.finish();
    TestDoubles doubles;
    Random::seed(route.seed);
    GameSession::Options o;
    o.start = route.start, o.replay = &route;
    GameSession game(doubles.services(), o);
    uint64_t seen = 0, shown = 0;
    while (!game.finished()) {
        game.frame();
        uint64_t f = game.timer().levelFrames();
        if (game.timer().level() != 0) break; // the next level's run
        if (f == seen) continue;
        seen = f;
        const GhostRecord* at = ghost.frameAt(0, f);
        ASSERT_TRUE(at) << "frame " << f;
        if (!Pelko::playerControllable) continue;
        ASSERT_NE(at->picture, GhostRecord::kNone);
        EXPECT_EQ(at->x, int32_t(Player::GFX->x)) << "frame " << f;
        EXPECT_EQ(at->y, int32_t(Player::GFX->y)) << "frame " << f;
        EXPECT_EQ(bool(at->mirrored), Player::GFX->scaleX < 0) << "frame " << f;
        EXPECT_EQ(Player::pictureNames()[at->picture].substr(0, 13), "object_pelko0");
        ++shown;
    }
    EXPECT_GT(shown, 1000u);
    EXPECT_EQ(ghost.splitOf(0), seen);
    EXPECT_FALSE(ghost.frameAt(0, seen + 1)); // gone once its run has split
}

// The live game's state digests are the same frame for frame whether a ghost races or not.
TEST(Ghost, LeavesTheLiveGameAsItIs) {
    Recording route = Recording::read(kLevel0);
    auto digests = [&](bool ghost) {
        TestDoubles doubles;
        Random::seed(route.seed);
        GameSession::Options o;
        o.start = route.start, o.replay = &route;
        if (ghost) {
            o.race.ghostFile = kLevel0;
            o.race.showTimer = true;
            o.race.program = PELKO_BINARY;
            o.race.lockStep = true;
        }
        GameSession game(doubles.services(), o);
        std::vector<uint64_t> out;
        size_t ghostShown = 0;
        while (!game.finished()) {
            game.frame();
            out.push_back(GameSession::checksum());
            const auto& fore = Pelko::layerFore->children();
            ghostShown += !fore.empty() && fore[0]->alpha == GhostPelko::kAlpha;
        }
        EXPECT_EQ(game.replayReport("level-00"), "");
        EXPECT_EQ(ghostShown > 1000, ghost);
        return out;
    };
    EXPECT_EQ(digests(true), digests(false));
}

} // namespace
