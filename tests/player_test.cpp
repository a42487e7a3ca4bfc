// The hero's movement: speeds, jumps, landing, head bumps, crouching, and its power states.
#include <gtest/gtest.h>

#include "objects/assets/GFX.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

std::vector<std::string> rowsWith(std::vector<std::pair<int, std::string>> overrides) {
    std::vector<std::string> rows = flatMap(40);
    for (auto& [row, text] : overrides) rows[size_t(row)].replace(0, text.size(), text);
    return rows;
}

struct Hero : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        world.loadMap(rowsWith({}));
        Player::ResetPlayer(100, 301); // small, standing on row 13
    }
    void big() {
        Player::pSize = 1;
        Player::pHei = 45;
        Player::pY = 280;
    }
};

TEST_F(Hero, RunningFromRestAcceleratesToATopSpeedOf368) {
    world.press(keys::Right);
    std::vector<int32_t> steps;
    int32_t x = Player::pX;
    for (int i = 0; i < 30; ++i) {
        world.step();
        steps.push_back(Player::pX - x);
        x = Player::pX;
    }
    std::vector<int32_t> start(steps.begin(), steps.begin() + 8);
    EXPECT_EQ(start, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1, 1})); // 16..48 round to 0
    EXPECT_EQ(Player::speed, 368);
    EXPECT_EQ(steps.back(), 4);
}

TEST_F(Hero, AirFrictionOfACrouchSwingsWithoutMoving) {
    big();
    Player::speed = 8;
    Player::pY = 100; // in the air
    world.press(keys::Down);
    world.step();
    EXPECT_EQ(Player::crouch, 1u);
    EXPECT_EQ(Player::speed, 0); // 8 − 8 while crouching in the air
    Player::speed = 8;
    world.release(keys::Down);
    Player::crouch = 0, Player::pHei = 45;
    std::vector<double> speeds;
    int32_t x = Player::pX;
    for (int i = 0; i < 4; ++i) world.step(), speeds.push_back(Player::speed);
    EXPECT_EQ(speeds, (std::vector<double>{-8, 8, -8, 8}));
    EXPECT_EQ(Player::pX, x);
}

TEST_F(Hero, JumpBoostLastsLongerTheFasterTheRun) {
    // Running right keeps the speed up; the boost limit follows the speed at take-off.
    struct Case {
        double speed;     // before the take-off frame's acceleration
        int risingFrames; // frames rising 7 px
    } cases[] = {{0, 8}, {84, 9}, {184, 10}, {368, 11}};
    for (const Case& c : cases) {
        world.loadMap(rowsWith({}));
        Player::ResetPlayer(100, 301);
        Player::speed = c.speed;
        if (c.speed > 0) world.press(keys::Right);
        world.press(keys::Up);
        int risen = 0;
        for (int i = 0; i < 20; ++i) {
            int32_t y = Player::pY;
            world.step();
            if (y - Player::pY != 7) break;
            ++risen;
        }
        EXPECT_EQ(risen, c.risingFrames) << c.speed;
        EXPECT_EQ(Player::maxJumper, uint32_t(c.risingFrames + 1)) << c.speed;
        world.release(keys::Up);
        world.release(keys::Right);
    }
}

TEST_F(Hero, LandsWithItsBottomRowJustAboveTheTile) {
    // From these heights the last step of each fall ends inside the ground (at 310 and 285),
    // so the landing snap does the work; it is checked on the landing frame itself, since a
    // snap one pixel short would be mended by the frames after it.
    auto land = [&] {
        for (int i = 0; i < 30; ++i) {
            world.step();
            if (Player::gravity == 0) return;
        }
    };
    Player::pY = 190;
    land();
    EXPECT_EQ(Player::pY, 301); // small: 25k + 1
    big();
    Player::pY = 145;
    land();
    EXPECT_EQ(Player::pY, 280); // big: 25k + 5
}

TEST_F(Hero, HeadBumpSnapsBelowTheTileForOneFrame) {
    world.loadMap(rowsWith({{10, std::string(40, 'M')}}));
    Player::ResetPlayer(100, 301);
    world.press(keys::Up);
    bool bumped = false;
    for (int i = 0; i < 10 && !bumped; ++i) {
        Pelko::MainGame();
        bumped = Player::hitHead || Player::pY == 275;
    }
    EXPECT_EQ(Player::pY, 275);
    EXPECT_EQ(Player::gravity, 0);
    EXPECT_FALSE(Player::hitHead); // cleared at the end of the step
    EXPECT_EQ(world.takeEffects().back(), "bump");
}

TEST_F(Hero, ATapInTheAirHeldUntilLandingJumpsAtOnce) {
    Player::pY = 250;
    world.press(keys::Up);
    world.step(); // pressed in the air
    int frames = 0;
    while (Player::gravity >= 0 && frames < 20) world.step(), ++frames;
    EXPECT_LT(Player::gravity, 0); // took off on landing
    Player::ResetPlayer(100, 250);
    world.release(keys::Up);
    world.press(keys::Up);
    world.step();
    world.release(keys::Up);
    world.step(20);
    EXPECT_EQ(Player::pY, 301); // released before landing: no jump
}

TEST_F(Hero, StandingUpUnderALowCeilingPushesRight) {
    world.loadMap(rowsWith({{11, std::string(10, 'M')}}));
    big();
    Player::pX = 100, Player::pY = 280;
    world.press(keys::Down);
    world.step();
    EXPECT_EQ(Player::pY, 301);
    world.release(keys::Down);
    int32_t x = Player::pX;
    world.step(); // standing up, and at once the first push
    EXPECT_EQ(Player::crouch, 2u);
    EXPECT_EQ(Player::pX, x + 2);
    world.step();
    EXPECT_EQ(Player::pX, x + 4);
    world.step(200);
    EXPECT_EQ(Player::crouch, 0u);
    EXPECT_GE(Player::pX, 250); // out from under the ceiling
}

TEST_F(Hero, FallingOutOfTheLevelKillsEvenWithTheStar) {
    world.loadMap(std::vector<std::string>(15, std::string(40, ' ')));
    Player::ResetPlayer(100, 300);
    Player::starred = 300;
    world.step(30);
    EXPECT_FALSE(Pelko::playerControllable);
}

// Reduced flashing changes only the drawn colours: the star's flicker becomes a slow drift
// while its random draws, and so the game, go on exactly as before.
TEST_F(Hero, WithReducedFlashingTheStarGlowsSlowlyAndDrawsTheSame) {
    std::vector<double> plainDraws, reducedDraws; // the hero's state, drawn from the random source
    for (bool reduce : {false, true}) {
        Pelko::reduceFlashing = reduce;
        Random::seed(3);
        Player::ResetPlayer(100, 301);
        Player::starred = 300;
        double biggestStep = 0, last = 0;
        for (int i = 0; i < 250; ++i) {
            world.step();
            const scene::ColorOffset& shown = Player::GFX2->offset;
            if (i > 0) biggestStep = std::max(biggestStep, std::abs(shown.red - last));
            last = shown.red;
            (reduce ? reducedDraws : plainDraws).push_back(Player::trans.red);
        }
        if (reduce)
            EXPECT_LT(biggestStep, 10);
        else
            EXPECT_GT(biggestStep, 100);
    }
    Pelko::reduceFlashing = false;
    EXPECT_EQ(plainDraws, reducedDraws);
}

// After a hit the hero blinks every other frame; with reduced flashing he stays in view at
// half strength instead, and is whole again once the blinking is over.
TEST_F(Hero, WithReducedFlashingTheBlinkAfterAHitIsASteadyHalf) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        Pelko::reduceFlashing = reduce;
        Player::ResetPlayer(100, 301);
        Player::shield = 20;
        int away = 0;
        for (int i = 0; i < 20; ++i) {
            world.step();
            away += Player::GFX->x > 500; // moved out of sight for the frame
            if (reduce) {
                EXPECT_EQ(Player::GFX->alpha, 0.5);
            }
        }
        EXPECT_EQ(away, reduce ? 0 : 10);
        world.step();
        EXPECT_EQ(Player::GFX->alpha, 1);
    }
    Pelko::reduceFlashing = false;
}

TEST_F(Hero, PowerChangesAnimateSixtyFramesAndHitsBlinkAHundred) {
    Pelko::playerBonus(1); // a flower on a small hero only makes it big
    EXPECT_EQ(Player::pSize, 1u);
    EXPECT_EQ(Player::pHei, 45u);
    Pelko::hitPlayer(); // during the change: nothing
    EXPECT_EQ(Player::pSize, 1u);
    world.step(60);
    Pelko::playerBonus(1);
    EXPECT_EQ(Player::pSize, 2u);
    world.step(60);
    Pelko::hitPlayer();
    EXPECT_EQ(Player::pSize, 1u);
    EXPECT_EQ(Player::shield, 100u);
    world.step(100);
    Pelko::hitPlayer(); // still blinking at 159 frames
    EXPECT_EQ(Player::pSize, 1u);
    world.step(60);
    Pelko::hitPlayer();
    EXPECT_EQ(Player::pSize, 0u);
    EXPECT_EQ(Player::pHei, 24u);
}

TEST_F(Hero, AForcedDeathTakesOnePowerStep) {
    struct Case {
        uint32_t size, after;
    } cases[] = {{2, 1}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        Pelko::playerControllable = true;
        Player::pSize = c.size;
        Player::pHei = c.size ? 45 : 24;
        Pelko::hitPlayer(true);
        EXPECT_EQ(Player::pSize, c.after);
        EXPECT_FALSE(Pelko::playerControllable);
        EXPECT_EQ(Player::shield, 0u);
    }
}

TEST_F(Hero, AHitWhileCrouchingKeepsTheBoxWhereItIs) {
    big();
    world.press(keys::Down);
    world.step();
    int32_t y = Player::pY;
    Pelko::hitPlayer();
    EXPECT_EQ(Player::pY, y);
    EXPECT_EQ(Player::pHei, 24u);
    world.step();
    EXPECT_EQ(Player::crouch, 0u);
}

TEST_F(Hero, TheMirroredPictureCoversTheSameBox) {
    world.step();
    EXPECT_EQ(Player::GFX->x, Player::pX - 3);
    EXPECT_EQ(Player::GFX->y, Player::pY - 24); // small: 21 higher
    world.press(keys::Left);
    world.step();
    EXPECT_EQ(Player::GFX->scaleX, -1);
    EXPECT_EQ(Player::GFX->x, Player::pX + 25);
}

TEST_F(Hero, ThrowsAtMostTwoFireballs) {
    big();
    Player::pSize = 2;
    for (int i = 0; i < 3; ++i) {
        world.press(keys::Space);
        world.step();
        world.release(keys::Space);
        world.step();
    }
    EXPECT_EQ(Pelko::radishNO, 2u);
    EXPECT_EQ(Pelko::instObjects.size(), 2u);
}

} // namespace
