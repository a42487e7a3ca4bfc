// The level solver: it must find its way over a pit and a wall to the goal, and the recording
// it writes must replay to the same end.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameSession.hpp"
#include "app/Reachability.hpp"
#include "app/Solver.hpp"
#include "app/SolverRun.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Player.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

// A pit to jump, a wall two tiles high to climb, a ledge to drop from, then the goal.
const char* kCourse = R"(map
|                                    |
|                                    |
|                                    |
|                                    |
|                                    |
|                                    |
|                                    |
|                                    |
|                                    |
|                                    |
|                    MMMMM           |
|                 M                  |
|                 M                  |
|MMMMMMMMMM  MMMMMMMMMMMMMMMMMMMMMMMM|
|MMMMMMMMMM  MMMMMMMMMMMMMMMMMMMMMMMM|
end
start 50 300
Finish 750 300
)";

// A level written to a file of a fresh folder, with the doubles and settings a search from it
// needs.
struct FileLevel {
    FileLevel(const char* name, const char* text) {
        std::ofstream(dir / name) << text;
        source = LevelSource::fromFile(dir / name);
        settings.start = {StartPoint::File, 0, (dir / name).string()};
    }
    Services services() { return d.services(source.get()); }

    TempDir dir;
    std::unique_ptr<LevelSource> source;
    TestDoubles d;
    SolverSettings settings;
};

// Solves the course, with `prefix` played first, writes the recording and replays it.
Recording solveWriteAndReplay(const std::vector<HeldKeys>& prefix, uint64_t atLeastFrames) {
    FileLevel course("course.lvl", kCourse);
    TempDir& dir = course.dir;
    SolverSettings& settings = course.settings;
    settings.prefix = prefix;
    settings.beam = 4, settings.jobs = 2, settings.budgetSeconds = 300;

    SolverResult result = solveLevel(course.services(), settings);
    EXPECT_TRUE(result.solved) << "furthest x " << result.furthestX;
    EXPECT_GT(result.frames, atLeastFrames);
    std::string status =
        writeSolution(course.services(), settings, result.plan, dir / "course.rec");
    EXPECT_NE(status.find("level=0 state=0 "), std::string::npos) << status; // round again

    Recording rec = Recording::read(dir / "course.rec");
    EXPECT_EQ(rec.expect, status);
    Random::seed(rec.seed);
    GameSession::Options o;
    o.start = rec.start, o.replay = &rec;
    GameSession game(course.services(), o);
    while (!game.finished()) game.frame();
    EXPECT_EQ(game.replayReport("course.rec"), "");
    EXPECT_EQ(Pelko::levelsFinished, 1u);
    EXPECT_GE(rec.endFrame, framesOf(prefix) + result.frames);
    return rec;
}

TEST(Solver, CrossesAPitAndAWallToTheGoalAndItsRecordingReplays) {
    solveWriteAndReplay({}, 150); // 750 pixels at under 4 a frame
}

// The search begins where the given input leaves the hero: here past the pit, which the plan
// then never has to cross, and the recording carries both.
TEST(Solver, SearchesOnFromAGameUnderWayAndRecordsTheInputThatLedThere) {
    solveWriteAndReplay({{0, 30}, {HeldKeys::Right, 40}, {HeldKeys::Right | HeldKeys::Up, 30}}, 0);
}

// A pit too deep to climb out of, which a hero can jump over on the way to the goal.
const char* kPit = R"(map
|MMMMMMMMMMMMMMMM|
|MMMMMMMMMMMMMMMM|
|MMMMMMMMMMMMMMMM|
|MMMMMMMMMMMMMMMM|
|MMMMMMMMMMMMMMMM|
|                |
|                |
|                |
|MMMMMM  MMMMMMMM|
|MMMMMM  MMMMMMMM|
|MMMMMM  MMMMMMMM|
|MMMMMM  MMMMMMMM|
|MMMMMM  MMMMMMMM|
|MMMMMM  MMMMMMMM|
|MMMMMMMMMMMMMMMM|
end
start 50 175
Finish 350 175
)";

// The audit names the pit, and the way it gives there (what it searches on from before it names
// a place) leads into the pit when played from the start: the frames before play can start
// count too.
TEST(Solver, TheAuditNamesADeadEndWithTheWayThere) {
    FileLevel pit("pit.lvl", kPit);
    SolverSettings& settings = pit.settings;
    settings.jobs = 2, settings.budgetSeconds = 300;
    Reachability r = exploreLevel(pit.services(), settings, 2);
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.goalReached);
    ASSERT_EQ(r.faults.size(), 1u);
    const RouteFault& f = r.faults[0];
    EXPECT_NE(f.what.find("dead end"), std::string::npos) << f.what;
    EXPECT_GE(f.x0, 150);
    EXPECT_LE(f.x1, 199);
    EXPECT_GE(f.y0, 200);

    settings.prefix = f.way;
    solver::Runner there(pit.services(), settings);
    EXPECT_GE(Player::pX, f.x0);
    EXPECT_LE(Player::pX, f.x1);
    EXPECT_GE(Player::pY, f.y0);
    EXPECT_LE(Player::pY, f.y1);
    EXPECT_FALSE(there.lost());
}

// Frame by frame, the keys a list of steps holds.
std::vector<uint8_t> keysEachFrame(const std::vector<HeldKeys>& steps) {
    std::vector<uint8_t> frames;
    for (const HeldKeys& s : steps) frames.insert(frames.end(), s.frames, s.keys);
    return frames;
}

// A search may start from a recording (the way an audit found to a place): the keys it holds
// are played back frame for frame, up to its end.
TEST(Solver, ARecordingIsPlayedBackAsTheKeysItHolds) {
    FileLevel course("course.lvl", kCourse);
    TempDir& dir = course.dir;
    SolverSettings& settings = course.settings;
    std::vector<HeldKeys> way = {{0, 30},
                                 {HeldKeys::Right, 40},
                                 {HeldKeys::Right | HeldKeys::Up, 70},
                                 {HeldKeys::Left | HeldKeys::Fire, 3},
                                 {0, 9}};
    writeSolution(course.services(), settings, way, dir / "way.rec");
    // The frames before play starts, which a search waits through, come first.
    std::vector<HeldKeys> played = {
        {0, uint16_t(solver::Runner(course.services(), settings).waited())}};
    played.insert(played.end(), way.begin(), way.end());
    EXPECT_EQ(keysEachFrame(heldKeysOf(Recording::read(dir / "way.rec"), "way.rec")),
              keysEachFrame(played));
}

// A key held longer than one step can hold it is held over several.
TEST(Solver, AKeyHeldForLongIsPlayedBackOverSeveralSteps) {
    Recording rec = Recording::parse(
        "pelko-recording 1\nseed 1\nstart level 0\n5 down 39\n70005 up 39\nend 70010\n", "r");
    EXPECT_EQ(keysEachFrame(heldKeysOf(rec, "r")),
              keysEachFrame({{0, 5}, {HeldKeys::Right, 35000}, {HeldKeys::Right, 35000}, {0, 5}}));
}

TEST(Solver, ARecordingWithInputTheSearchCannotHoldIsRefused) {
    const std::string head = "pelko-recording 1\nseed 1\nstart level 0\n";
    const struct {
        const char* events;
        const char* problem;
    } cases[] = {
        {"5 down 13\n", "way.rec: frame 5: the solver holds only the arrows and Space"},
        {"5 down 39\n7 focus-lost\n", "way.rec: frame 7: the solver holds only"},
    };
    for (const auto& c : cases) {
        Recording rec = Recording::parse(head + c.events + "end 10\n", "way.rec");
        try {
            heldKeysOf(rec, "way.rec");
            ADD_FAILURE() << c.events << "was taken";
        } catch (const RecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}
} // namespace
