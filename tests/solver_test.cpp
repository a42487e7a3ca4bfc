// The level solver: it must find its way over a pit and a wall to the goal, and the recording
// it writes must replay to the same end.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameSession.hpp"
#include "app/Solver.hpp"
#include "objects/levels/LevelSource.hpp"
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

// Solves the course, with `prefix` played first, writes the recording and replays it.
Recording solveWriteAndReplay(const std::vector<HeldKeys>& prefix, uint64_t atLeastFrames) {
    TempDir dir;
    std::ofstream(dir / "course.lvl") << kCourse;
    auto course = LevelSource::fromFile(dir / "course.lvl");
    TestDoubles d;
    SolverSettings settings;
    settings.start = {StartPoint::File, 0, (dir / "course.lvl").string()};
    settings.prefix = prefix;
    settings.beam = 4, settings.jobs = 2, settings.budgetSeconds = 300;

    SolverResult result = solveLevel(d.services(course.get()), settings);
    EXPECT_TRUE(result.solved) << "furthest x " << result.furthestX;
    EXPECT_GT(result.frames, atLeastFrames);
    std::string status =
        writeSolution(d.services(course.get()), settings, result.plan, dir / "course.rec");
    EXPECT_NE(status.find("level=0 state=0 "), std::string::npos) << status; // round again

    Recording rec = Recording::read(dir / "course.rec");
    EXPECT_EQ(rec.expect, status);
    Random::seed(rec.seed);
    GameSession::Options o;
    o.start = rec.start, o.replay = &rec;
    GameSession game(d.services(course.get()), o);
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

} // namespace
