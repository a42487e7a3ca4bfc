// A recorded run through the test course, from the start through every kind of pipe to the
// goal and round again to the lives screen of the same level, replayed exactly.
#include <gtest/gtest.h>

#include "app/GameSession.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kCourse = PELKO_TEST_DIR "/fixtures/testlevel.lvl";
const std::string kRoute = PELKO_TEST_DIR "/replays/testlevel-goal.rec";

TEST(Route, TheRecordedRunReachesTheGoalAndTheNextLevel) {
    ReplayedCourse run(kCourse, kRoute);
    GameSession& game = *run.game;
    bool wentThroughEveryPipe = false;
    int32_t furthest = 0;
    while (!game.finished()) {
        game.frame();
        furthest = std::max(furthest, Player::pX);
        wentThroughEveryPipe |= Pelko::levelsFinished == 0 && Player::pX > 1213;
    }
    EXPECT_TRUE(wentThroughEveryPipe);
    EXPECT_EQ(Pelko::levelsFinished, 1u);
    EXPECT_EQ(Pelko::levelid, 0u);  // a player's own level comes again, under its id
    EXPECT_EQ(Pelko::sequence, 0u); // with the lives screen first
    EXPECT_GT(Pelko::Hud->Pnts, 0);
}

// Steers the hero through the course by watching where it is, and records the keys. Run it by
// hand to write the fixture again after the course or the hero's rules change:
//   route_test --gtest_also_run_disabled_tests --gtest_filter='*WriteTheRoute'
TEST(Route, DISABLED_WriteTheRoute) {
    auto at = [](int32_t x) { return [x] { return Player::pX >= x; }; };
    auto playing = [] { return Pelko::sequence == 1 && Pelko::playerControllable; };
    const int R = keys::Right, U = keys::Up, D = keys::Down;
    std::vector<Leg> legs = {
        {{}, playing},
        {{R}, at(112)},
        {{R, U}, at(165)}, // over the pit
        {{}, [] { return Player::gravity == 0 && Player::pY == 301; }},
        {{R, U}, at(238)}, // up onto the first pipe
        {{}, [] { return Player::gravity == 0 && Player::pY == 251; }},
        {{D}, [] { return !Pelko::playerControllable; }}, // down it, out of the second
        {{}, playing},
        {{R}, [] { return !Pelko::playerControllable; }}, // right into the wall's pipe
        {{}, playing},
        {{R}, at(838)},
        {{}, [] { return Player::speed == 0; }},
        {{U}, [] { return !Pelko::playerControllable; }}, // up into the hanging pipe
        {{}, playing},
        {{}, [] { return Player::gravity == 0 && Player::pY == 301; }},
        {{R}, at(1300)},
        {{R, U}, at(1420)},                               // over the last pipe and the pit
        {{R}, [] { return !Pelko::playerControllable; }}, // on to the goal
        {{}, [] { return Pelko::levelsFinished == 1 && Pelko::sequence == 0; }},
        {{}, afterFrames(5)},
    };
    EXPECT_EQ(recordLegs(kCourse, kRoute, 7, legs, true), legs.size());
    EXPECT_EQ(Pelko::levelsFinished, 1u);
}

} // namespace
