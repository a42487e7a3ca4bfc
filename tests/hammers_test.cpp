// The hammer throwers, their hammers and their fireballs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/enemies/Enemy_Fall.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/Hammer.hpp"
#include "objects/enemies/HammerShellkin.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

// Ground with its top at y 325, and a floor of blocks at y 200 from x 250 to 525.
std::vector<std::string> twoFloors() {
    auto rows = flatMap(60);
    rows[8].replace(10, 11, 11, 'M');
    return rows;
}

struct Hammers : ::testing::Test {
    // Runs a thrower for `frames` updates; the heights it stood at, in turn.
    std::vector<double> restingHeights(HammerShellkin* t, int frames) {
        std::vector<double> heights;
        for (int i = 0; i < frames; ++i) {
            shieldedStep();
            if (t->gravity == 0 && (heights.empty() || heights.back() != t->eY))
                heights.push_back(t->eY);
        }
        return heights;
    }

    TestWorld world;
    void SetUp() override {
        world.loadMap(twoFloors());
        Random::seed(3);
        Player::ResetPlayer(900, 301);
        world.takeEffects();
    }
    static HammerShellkin* thrower(uint32_t x, uint32_t y, bool fire = false) {
        Pelko::instEnemies.push_back(std::make_unique<HammerShellkin>(x, y, fire));
        return static_cast<HammerShellkin*>(Pelko::instEnemies.back().get());
    }
    // A step in which nothing can harm the hero, so that stray hammers and fireballs do not
    // end the level under a long test.
    void shieldedStep() {
        Player::shield = 100;
        world.step();
    }
    static Hammer* hammerOf(const HammerShellkin& t) {
        Pelko::instObjects.push_back(std::make_unique<Hammer>(t));
        return static_cast<Hammer*>(Pelko::instObjects.back().get());
    }
};

TEST_F(Hammers, AHammerIsHeldByTheThrowersPoseThenThrownTheWayItFaces) {
    struct Case {
        int32_t dir;
        size_t frame;
        double rotation, x, y; // the holder, from the thrower's corner
    } cases[] = {{1, 0, 0, 16, -2}, {1, 1, 90, 28, 22}, {-1, 0, 0, 2, -2}, {-1, 1, -90, -8, 22}};
    for (auto& c : cases) {
        Pelko::instObjects.clear();
        // Not in the enemy list, so it stands still in the pose it is given.
        HammerShellkin held(300, 290);
        held.dir = c.dir;
        held.GFX.show(c.frame);
        Hammer* hammer = hammerOf(held);
        for (int i = 0; i < 30; ++i) {
            world.step();
            ASSERT_EQ(Pelko::instObjects.size(), 1u);
            EXPECT_EQ(hammer->holder->rotation, c.rotation);
            EXPECT_EQ(hammer->holder->x, 300 + c.x);
            EXPECT_EQ(hammer->holder->y, 290 + c.y);
        }
        EXPECT_EQ(hammer->oX, 300 + c.x - 4); // let go from the hand
        EXPECT_EQ(hammer->oY, 290 + c.y - 4);
        EXPECT_EQ(Pelko::Sign(hammer->movX), c.dir);
        EXPECT_GE(std::abs(hammer->movX), 2);
        EXPECT_LT(std::abs(hammer->movX), 4);
        EXPECT_GT(hammer->movY, -4);
        EXPECT_LE(hammer->movY, -2);
        double x = hammer->oX, y = hammer->oY, movX = hammer->movX, movY = hammer->movY;
        world.step();
        EXPECT_EQ(hammer->oX, x + movX / 2);
        EXPECT_EQ(hammer->oY, y + movY);
        EXPECT_EQ(hammer->movY, movY + 0.2);
        EXPECT_EQ(hammer->holder->x, hammer->oX + 4);
        EXPECT_EQ(hammer->holder->rotation, c.rotation + movX / 2);
        Pelko::instObjects.clear(); // before its thrower goes
    }
}

TEST_F(Hammers, AHammerVanishesWithItsThrowerUntilItHasFlownSeventyUpdates) {
    struct Case {
        const char* how;
        int updates; // the hammer's age when its thrower goes
        bool destroyed;
        bool vanishes;
    } cases[] = {{"held", 10, false, true},          {"just thrown", 31, false, true},
                 {"thrown 69 ago", 99, false, true}, {"thrown 70 ago", 100, false, false},
                 {"destroyed held", 10, true, true}, {"destroyed old", 100, true, false}};
    for (auto& c : cases) {
        Pelko::instObjects.clear();
        auto held = std::make_unique<HammerShellkin>(300, 100);
        held->dir = -1; // thrown up and away from the hero, so it flies a while
        hammerOf(*held);
        world.step(c.updates - 1);
        ASSERT_EQ(Pelko::instObjects.size(), 1u) << c.how;
        if (c.destroyed)
            held.reset();
        else
            held->dead = true;
        world.step();
        EXPECT_EQ(Pelko::instObjects.size(), c.vanishes ? 0u : 1u) << c.how;
    }
}

TEST_F(Hammers, AHammerLeavesFarAboveOrBelowTheLevel) {
    HammerShellkin held(300, 100);
    struct Case {
        double y;
        bool stays;
    } cases[] = {{-199.9, true}, {-200.1, false}, {624.9, true}, {625.1, false}};
    for (auto [y, stays] : cases) {
        Pelko::instObjects.clear();
        Hammer* hammer = hammerOf(held);
        hammer->waiter = 200; // long thrown
        hammer->oX = 100, hammer->oY = y, hammer->movX = 0, hammer->movY = 0;
        world.step();
        EXPECT_EQ(Pelko::instObjects.size(), stays ? 1u : 0u) << y;
    }
    Pelko::instObjects.clear();
}

TEST_F(Hammers, AnOldHammerStillHurtsTheHeroAndFliesOn) {
    HammerShellkin held(300, 100);
    Hammer* hammer = hammerOf(held);
    hammer->waiter = 150;
    hammer->oX = 905, hammer->oY = 300, hammer->movX = 2, hammer->movY = 0;
    world.step();
    EXPECT_FALSE(Pelko::playerControllable); // the small hero is hit
    world.step();
    EXPECT_EQ(Pelko::instObjects.size(), 1u); // it flies on
    EXPECT_EQ(hammer->oX, 907);
    Pelko::instObjects.clear();
}

// A hammer in flight touches with a box 8 pixels square at its corner; the hero stands at
// (900, 301), 22 by 24.
TEST_F(Hammers, AFlyingHammerTouchesWithAnEightPixelBox) {
    struct Case {
        double x, y;
        bool hurts;
    } cases[] = {{892, 300, false}, {893, 300, true},  {921, 300, true},
                 {922, 300, false}, {900, 293, false}, {900, 294, true}};
    HammerShellkin held(300, 100);
    for (const Case& c : cases) {
        Pelko::instObjects.clear();
        Pelko::instEffects.clear();
        Player::ResetPlayer(900, 301);
        Pelko::playerControllable = true;
        Player::shield = 0;
        Hammer* hammer = hammerOf(held);
        hammer->waiter = 150;
        hammer->oX = c.x, hammer->oY = c.y, hammer->movX = 0, hammer->movY = 0;
        world.step();
        EXPECT_EQ(!Pelko::playerControllable, c.hurts) << c.x << ", " << c.y;
    }
    Pelko::instObjects.clear();
}

TEST_F(Hammers, AStompedThrowerGives100FallsUpsideDownAndTakesItsHeldHammer) {
    HammerShellkin* t = thrower(880, 290);
    t->active = true;
    t->attacking = 1000; // throws nothing of its own
    t->jump = 3;         // and does not jump just now
    hammerOf(*t);
    Player::ResetPlayer(880, 265);
    Player::gravity = 3; // coming down onto its head
    world.step();
    EXPECT_TRUE(Pelko::instEnemies.empty());
    EXPECT_TRUE(Pelko::instObjects.empty()); // the hammer went with it in the same frame
    ASSERT_EQ(countOf<Enemy_Fall>(Pelko::instEffects), 1u);
    ASSERT_EQ(countOf<Points>(Pelko::instEffects), 1u);
    // Upside down, it falls faster by the world's pull of 0.4 a frame.
    const auto& body = *firstOf<Enemy_Fall>(Pelko::instEffects)->GFX;
    std::vector<double> heights = {body.y};
    for (int i = 0; i < 3; ++i) world.step(), heights.push_back(body.y);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(heights[i] - heights[i - 1], 0.4 * (i + 1), 1e-9);
    EXPECT_LT(Player::gravity, 0);
    auto played = world.takeEffects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "stomp"), 1);
}

TEST_F(Hammers, AThrowerWakesForANearHeroOrWhenItStandsInTheFirstView) {
    struct Case {
        uint32_t x;
        int32_t heroX, scrollEdge;
        bool wakes;
    } cases[] = {{1200, 951, 0, true},  {1200, 950, 0, false},  {399, 2000, 0, true},
                 {400, 2000, 0, false}, {800, 2000, 401, true}, {800, 2000, 400, false}};
    for (auto& c : cases) {
        Pelko::instEnemies.clear();
        Pelko::scrollEdge = c.scrollEdge;
        Player::pX = c.heroX;
        HammerShellkin* t = thrower(c.x, 290);
        world.step();
        EXPECT_EQ(t->active, c.wakes) << c.x << " " << c.heroX << " " << c.scrollEdge;
        EXPECT_EQ(t->eX, c.x); // the update that wakes it does nothing else
    }
    Pelko::scrollEdge = 0;
}

TEST_F(Hammers, AThrowerDropsFromAHighFloorButNeverThroughTheLowest) {
    // On the high floor its top is at 165; on the ground at 290, where it stays.
    HammerShellkin* high = thrower(350, 165);
    auto heights = restingHeights(high, 2000);
    ASSERT_GE(heights.size(), 2u);
    EXPECT_EQ(heights[0], 165);
    EXPECT_EQ(heights[1], 290); // dropped through; high jumps may take it back up
    for (double h : heights) EXPECT_TRUE(h == 165 || h == 290) << h;

    Pelko::instEnemies.clear();
    world.loadMap(flatMap(60)); // nothing above to jump onto
    HammerShellkin* low = thrower(350, 290);
    EXPECT_EQ(restingHeights(low, 3000), (std::vector<double>{290}));
}

TEST_F(Hammers, AThrowerPatrolsWithin75PixelsOfWhereItWasPlaced) {
    HammerShellkin* t = thrower(700, 290);
    double least = 700, most = 700;
    for (int i = 0; i < 3000; ++i) {
        shieldedStep();
        least = std::min(least, t->eX), most = std::max(most, t->eX);
        ASSERT_LE(std::abs(double(t->gotox) - 700), 75);
    }
    EXPECT_LT(least, 680); // it does move about
    EXPECT_GT(most, 720);
}

TEST_F(Hammers, ThePlainThrowerThrowsHammersAtLeast41UpdatesApart) {
    HammerShellkin* t = thrower(700, 290);
    t->active = true;
    std::vector<int> throws;
    for (int i = 0; i < 3000; ++i) {
        size_t before = Pelko::instObjects.size();
        shieldedStep();
        if (t->attacking == 40) { // it threw in this update
            throws.push_back(i);
            ASSERT_GT(Pelko::instObjects.size(), before);
            EXPECT_NE(dynamic_cast<Hammer*>(Pelko::instObjects.back().get()), nullptr);
        }
        ASSERT_EQ(countOf<Fireball>(Pelko::instObjects), 0u);
    }
    for (size_t i = 1; i < throws.size(); ++i) EXPECT_GE(throws[i] - throws[i - 1], 41);
    // One in 33 of the updates in which it may: about one throw in every 74 updates.
    EXPECT_GT(throws.size(), 25u);
    EXPECT_LT(throws.size(), 60u);
}

TEST_F(Hammers, TheFireThrowerSpitsAtTheHeroOnlyAsItTurnsToItsFirstPicture) {
    int spat = 0, turns = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Random::seed(seed);
        Pelko::instEnemies.clear(), Pelko::instObjects.clear();
        HammerShellkin* t = thrower(700, 290, true);
        t->active = true;
        Player::pX = 500; // to its left
        std::vector<int> spits;
        for (int i = 0; i < 30 * 1500; ++i) {
            size_t shown = t->frame();
            shieldedStep();
            ASSERT_EQ(countOf<Hammer>(Pelko::instObjects), 0u);
            turns += shown == 1 && t->frame() == 0;
            if (t->attacking != 20) continue; // it did not spit in this update
            spits.push_back(i);
            EXPECT_EQ(shown, 1u); // it has just turned to its first picture
            EXPECT_EQ(t->frame(), 0u);
            auto* ball = dynamic_cast<Fireball*>(Pelko::instObjects.back().get());
            ASSERT_NE(ball, nullptr);
            EXPECT_TRUE(ball->hostile);
            EXPECT_EQ(ball->dir, -3);
        }
        for (size_t i = 1; i < spits.size(); ++i) EXPECT_EQ((spits[i] - spits[0]) % 30, 0);
        spat += int(spits.size());
    }
    // Four in ten of its turns to the first picture, one turn every 30 updates.
    EXPECT_EQ(turns, 6 * 1500);
    EXPECT_NEAR(double(spat) / turns, 0.4, 0.02);
}

} // namespace
