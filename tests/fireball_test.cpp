// The hero's fireballs and the knock-off effects that the goal and blocks share.
#include <gtest/gtest.h>

#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/enemies/Fire_Boom.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

// Starts the tests that use it with a fire-throwing hero on flat ground. Size and height are set
// as a pair: 280 + 45 puts his feet at y 325, the ground's top.
struct Fire : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        world.loadMap(flatMap(60));
        Player::ResetPlayer(100, 280);
        Player::pSize = 2, Player::pHei = 45;
    }
    // Holds the key for a single update and lets go, so the next call counts as a fresh press. A
    // thrown ball also gets its first update inside that one step, which the wall test relies on.
    void throwOne() {
        world.press(keys::Space);
        world.step();
        world.release(keys::Space);
    }
    // Counts the balls in the object list itself, so that the tests can hold Pelko::radishNO, the
    // game's own count, against it.
    size_t balls() const {
        size_t n = 0;
        for (auto& o : Pelko::instObjects) n += dynamic_cast<Fireball*>(o.get()) != nullptr;
        return n;
    }
};

TEST_F(Fire, BallsHopAlongTheFloorAndAThirdWaitsForOneToBurst) {
    throwOne();
    world.step();
    throwOne();
    throwOne(); // two in flight: nothing
    EXPECT_EQ(balls(), 2u);
    EXPECT_EQ(Pelko::radishNO, 2u);
    auto* ball = dynamic_cast<Fireball*>(Pelko::instObjects[0].get());
    double top = ball->oY, bottom = ball->oY;
    for (int i = 0; i < 40; ++i) {
        world.step();
        top = std::min(top, ball->oY), bottom = std::max(bottom, ball->oY);
    }
    EXPECT_EQ(bottom, 320);           // its lowest row just above the floor
    EXPECT_NEAR(bottom - top, 29, 2); // a hop of about 29 pixels
    // Emptying the list takes the balls away without a burst. The count must still be 0 after
    // clearLevel, or it would outlive the balls it counts.
    Pelko::instObjects.clear();       // as a level clear drops them
    Pelko::clearLevel(false);
    EXPECT_EQ(Pelko::radishNO, 0u);
}

TEST_F(Fire, ABallThrownIntoAWallBurstsInItsFirstUpdate) {
    world.loadMap([] {
        auto rows = flatMap(60);
        // With 25 px cells this wall covers x 125 to 149 and y 275 to 324, right in front of the
        // hero at 103 and as high as he is.
        rows[11][5] = rows[12][5] = 'M';
        return rows;
    }());
    Player::pX = 103, Player::pY = 280;
    throwOne();
    EXPECT_EQ(balls(), 0u);
    EXPECT_EQ(Pelko::radishNO, 0u);
    bool burst = false;
    for (auto& e : Pelko::instEffects) burst |= dynamic_cast<Fire_Boom*>(e.get()) != nullptr;
    EXPECT_TRUE(burst);
    world.step(10);
    EXPECT_TRUE(Pelko::instEffects.empty()); // the burst is gone on its tenth update
}

TEST_F(Fire, ABallFallingIntoAPitBurstsFarBelowTheLevel) {
    world.loadMap(std::vector<std::string>(15, std::string(60, ' ')));
    Pelko::instObjects.push_back(std::make_unique<Fireball>(100, 100, 1));
    // The ball is placed by hand instead of thrown, so the count is set to match; its burst is
    // then expected to bring it back to 0.
    Pelko::radishNO = 1;
    int frames = 0;
    while (balls() && frames < 200) world.step(), ++frames;
    EXPECT_EQ(Pelko::radishNO, 0u);
    EXPECT_GT(frames, 30); // it fell past the bottom row first
    auto& burst = dynamic_cast<Fire_Boom&>(*Pelko::instEffects.back());
    // Where it burst: in the first update that began more than 100 px below the bottom row,
    // at a fall of about 18 px a frame by then.
    EXPECT_GT(burst.holder->y, 15 * 25 + 100);
    // The window is y 475 to 495. A last move that begins at 475 or less ends near 493 at about 18
    // px a frame, which the margin of 20 allows.
    EXPECT_LT(burst.holder->y, 15 * 25 + 100 + 20);
}

// A burst grows from nothing and fades over ten updates: still there after its ninth.
TEST_F(Fire, ABurstGrowsAndFadesForTenUpdates) {
    Pelko::instEffects.push_back(std::make_unique<Fire_Boom>(100, 100));
    auto& burst = static_cast<Fire_Boom&>(*Pelko::instEffects.back());
    world.step(9);
    ASSERT_EQ(Pelko::instEffects.size(), 1u);
    EXPECT_NEAR(burst.holder->scaleX, 0.9, 1e-12);
    EXPECT_NEAR(burst.holder->alpha, 0.6, 1e-12);
    EXPECT_TRUE(Pelko::layerFore->contains(burst.holder));
    world.step();
    EXPECT_TRUE(Pelko::instEffects.empty());
}

TEST_F(Fire, OnlyAHostileBallHurtsTheHeroAndNotWhileHeBlinksOrShines) {
    struct Case {
        const char* what;
        bool hostile;
        uint32_t shield, starred;
        bool hurt;
    } cases[] = {
        {"a hostile ball", true, 0, 0, true},
        {"a hostile ball, blinking", true, 100, 0, false},
        {"a hostile ball, starred", true, 0, 300, false},
        {"his own ball", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        Pelko::instObjects.clear();
        Pelko::instEffects.clear();
        Player::ResetPlayer(100, 280);
        Player::pSize = 2, Player::pHei = 45, Player::shield = c.shield,
        Player::starred = c.starred;
        // Only the hero's own balls are counted, so a hostile one starts from 0 and its burst must
        // not push the count below that.
        Pelko::radishNO = c.hostile ? 0 : 1;
        Pelko::instObjects.push_back(std::make_unique<Fireball>(110, 300, 1, c.hostile));
        world.step();
        EXPECT_EQ(Player::pSize != 2, c.hurt) << c.what;
        // All three hostile balls burst on touching him, even where the blink or the star keeps
        // him from harm; his own ball flies on.
        EXPECT_EQ(balls(), c.hostile ? 0u : 1u) << c.what << ": a hostile ball bursts on him";
        EXPECT_EQ(Pelko::radishNO, c.hostile ? 0u : 1u) << c.what;
    }
    Player::starred = 0;
}

TEST_F(Fire, TheBurstGrowsFromATenthWhileItFadesAndIsGoneOnItsTenthUpdate) {
    Pelko::instEffects.push_back(std::make_unique<Fire_Boom>(200, 150));
    auto& burst = dynamic_cast<Fire_Boom&>(*Pelko::instEffects.back());
    // A copy of the pointer, because the tenth update destroys the entry and leaves `burst`
    // dangling, while the picture's parent is still asked for afterwards.
    auto holder = burst.holder;
    for (int update = 1; update <= 9; ++update) {
        world.step();
        EXPECT_DOUBLE_EQ(holder->scaleX, update / 10.0) << update;
        EXPECT_DOUBLE_EQ(holder->scaleY, update / 10.0) << update;
        // The alpha starts above 1: it is 1.4 after the first update, 1.0 after the fifth and 0.6
        // after the ninth.
        EXPECT_DOUBLE_EQ(holder->alpha, 1.5 - update / 10.0) << update;
        EXPECT_EQ(holder->x, 200);
        EXPECT_EQ(holder->y, 150);
    }
    world.step();
    EXPECT_TRUE(Pelko::instEffects.empty());
    EXPECT_EQ(holder->parent(), nullptr);
}

TEST(KnockOff, JumpsSpinsAndFallsOutOfTheLevel) {
    TestWorld world;
    world.loadMap(flatMap(20));
    Pelko::instEffects.push_back(std::make_unique<Enemy_Fire>(100, 200, 3, "finish_3"));
    auto* fx = dynamic_cast<Enemy_Fire*>(Pelko::instEffects.back().get());
    // The start is read from the effect, not taken from the constructor's arguments, so the checks
    // hold whatever offset it applies to its picture.
    double startX = fx->fX, startY = fx->fY;
    world.step();
    EXPECT_EQ(fx->fX, startX + 3);
    EXPECT_NEAR(fx->fY, startY - 5.6, 1e-9); // up at 6, less the pull of one frame
    EXPECT_EQ(fx->holder->rotation, 12);
    int frames = 1;
    while (!Pelko::instEffects.empty() && frames < 200) world.step(), ++frames;
    EXPECT_LT(frames, 200);
}

} // namespace
