// A recorded run over the lift course: a sinking lift, a rising lift up to a wall's top and a
// lift that falls once stood on, past a circling fire, to the goal; replayed exactly.
#include <gtest/gtest.h>

#include <set>

#include "app/GameSession.hpp"
#include "app/SolverRun.hpp"
#include "objects/furniture/ElevatorFall.hpp"
#include "objects/furniture/ElevatorLoop.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kCourse = PELKO_TEST_DIR "/fixtures/furniture.lvl";
const std::string kRoute = PELKO_TEST_DIR "/fixtures/furniture-lifts.rec";

// The course's lifts, in the order the level file places them.
template <class T> T* nthLift(size_t n) {
    for (auto& entry : Pelko::instObjects)
        if (auto* lift = dynamic_cast<T*>(entry.get()); lift && n-- == 0) return lift;
    return nullptr;
}
ElevatorLoop* sinking() {
    return nthLift<ElevatorLoop>(0);
}
ElevatorLoop* rising() {
    return nthLift<ElevatorLoop>(1);
}
ElevatorFall* falling() {
    return nthLift<ElevatorFall>(0);
}

TEST(LiftRoute, TheRecordedRunRidesEveryKindOfLiftToTheGoal) {
    ReplayedCourse run(kCourse, kRoute);
    GameSession& game = *run.game;
    std::set<std::string> ridden;
    int32_t highest = 400;
    while (!game.finished()) {
        game.frame();
        if (Pelko::sequence != 1) continue;
        if (Player::elev && Player::elev == sinking()) ridden.insert("sinking");
        if (Player::elev && Player::elev == rising()) ridden.insert("rising");
        if (Player::elev && Player::elev == falling()) ridden.insert("falling");
        if (Player::elev == rising()) highest = std::min(highest, Player::pY);
        ASSERT_EQ(Pelko::Hud->Lives, 2) << "lost a life at frame " << game.frames();
    }
    EXPECT_EQ(ridden, (std::set<std::string>{"falling", "rising", "sinking"}));
    EXPECT_LT(highest, 175 - 24);            // carried above the wall's top
    EXPECT_FALSE(Pelko::playerControllable); // the finish walk has begun
    EXPECT_GE(Player::pX, 2050);             // at the goal
    ASSERT_NE(falling(), nullptr);
    EXPECT_GT(falling()->oY, 400); // gone for good
}

// The level audit tells places apart by the lifts near the hero: a falling lift's life (stood
// on, dropping at some height) splits a place, but one out of reach again counts as never
// touched, and lifts far off do not count, or places would multiply without end.
TEST(LiftRoute, TheAuditTellsThePlacesOfAFallingLiftApartOnlyWhileItCanBeReached) {
    ReplayedCourse run(kCourse, kRoute);
    while (Pelko::sequence != 1) run.game->frame();
    ElevatorFall& lift = *falling();
    struct Case {
        const char* name;
        int32_t heroX;
        uint32_t timer;
        double grav, dropped; // the lift's speed and how far it has fallen, in pixels
    };
    const Case untouched = {"untouched", 1600, 0, 0, 0};
    const Case cases[] = {
        {"stood on", 1600, 5, 0, 0},
        {"stood on, about to drop", 1600, 25, 0, 0},
        {"dropping, under the feet", 1600, 40, 2, 20},
        {"dropping, further under them", 1600, 40, 4, 80},
    };
    const Case asUntouched[] = {
        {"falling faster than the hero can", 1600, 70, Player::kMostFall + 1, 40},
        {"far under the feet", 1600, 60, 5, 200},
    };
    const double top = lift.oY;
    auto state = [&](const Case& c) {
        Player::pX = c.heroX, Player::pY = int32_t(top) - int32_t(Player::pHei);
        lift.timer = c.timer, lift.grav = c.grav, lift.oY = top + c.dropped;
        return solver::liftsNear();
    };
    std::set<uint64_t> seen = {state(untouched)};
    for (const Case& c : cases) EXPECT_TRUE(seen.insert(state(c)).second) << c.name;
    for (const Case& c : asUntouched) EXPECT_EQ(state(c), state(untouched)) << c.name;
    // Riding it, the hero goes where it goes, however fast.
    Player::elev = &lift;
    EXPECT_NE(state(asUntouched[0]), state(untouched)) << "ridden, falling fast";
    Player::elev = nullptr;
    // Far from every lift, none of this counts.
    const uint64_t away = state({"away", 300, 0, 0, 0});
    EXPECT_EQ(state({"away, the lift stood on", 300, 5, 0, 0}), away);
    EXPECT_NE(away, state(untouched));
}

// Steers the hero over the course by watching where he and the lifts are, and records the
// keys. Run it by hand to write the fixture again after the course or the rules change:
//   lift_route_test --gtest_also_run_disabled_tests --gtest_filter='*WriteTheRoute'
TEST(LiftRoute, DISABLED_WriteTheRoute) {
    auto at = [](int32_t x) { return [x] { return Player::pX >= x; }; };
    auto playing = [] { return Pelko::sequence == 1 && Pelko::playerControllable; };
    auto standing = [] { return Player::gravity == 0 && Player::pY == 301; };
    auto on = [](auto lift) { return [lift] { return Player::elev && Player::elev == lift(); }; };
    const int R = keys::Right, U = keys::Up;
    std::vector<Leg> legs = {
        {{}, playing},
        {{R}, at(470)},
        {{}, [] { return Player::speed == 0; }},
        {{}, [] { return sinking()->oY > 260 && sinking()->oY < 265; }},
        {{R, U}, at(560)}, // up and over onto the sinking lift
        {{}, on(sinking)},
        {{}, [] { return sinking()->oY >= 330; }},
        {{R, U}, at(720)}, // off it to the far side of the pit
        {{R}, standing},
        {{R}, at(960)},
        {{}, [] { return Player::speed == 0; }},
        {{}, [] { return rising()->oY > 360 && rising()->oY < 364; }},
        {{R, U}, at(1090)}, // onto the rising lift
        {{}, on(rising)},
        {{}, [] { return rising()->oY <= 160; }},
        {{R, U}, at(1230)}, // onto the wall
        {{R}, at(1310)},
        {{R}, standing},
        {{R}, at(1540)},
        {{R, U}, at(1625)},
        {{U}, on(falling)},                          // onto the falling lift
        {{}, [] { return falling()->timer >= 33; }}, // till it begins to drop
        {{R}, at(1690)},
        {{R, U}, standing},                               // and off before it drops away
        {{R}, [] { return !Pelko::playerControllable; }}, // on to the goal
        {{}, afterFrames(60)},
    };
    auto keptEveryLife = [](const GameSession&) {
        EXPECT_EQ(Pelko::Hud->Lives, 2) << "lost a life";
    };
    EXPECT_EQ(recordLegs(kCourse, kRoute, 11, legs, false, keptEveryLife), legs.size());
}

} // namespace
