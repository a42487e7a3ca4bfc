// Lifts, the circling fire and lava; the scenery: backdrops, parallax pictures, lanterns,
// clouds, grass and still pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "objects/assets/GFX.hpp"
#include "objects/furniture/AddGraphic.hpp"
#include "objects/furniture/Back.hpp"
#include "objects/furniture/Background.hpp"
#include "objects/furniture/Cloud.hpp"
#include "objects/furniture/Elevator.hpp"
#include "objects/furniture/ElevatorFall.hpp"
#include "objects/furniture/ElevatorLoop.hpp"
#include "objects/furniture/Grass.hpp"
#include "objects/furniture/Lantern.hpp"
#include "objects/furniture/Lava.hpp"
#include "objects/furniture/Mill.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/levels/MakeLevel.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

template <class T, class List> T* add(List& list, std::unique_ptr<T> entry) {
    T* raw = entry.get();
    list.push_back(std::move(entry));
    return raw;
}

std::string shownName(const scene::Node& holder) {
    auto* picture = dynamic_cast<const scene::Picture*>(holder.children().back().get());
    return picture && picture->image ? picture->image->name : "";
}

struct Furniture : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        // Hard blocks from y 325, with a pit from x 600 to 899.
        std::vector<std::string> rows = flatMap(40);
        rows[13].replace(24, 12, 12, ' ');
        rows[14].replace(24, 12, 12, ' ');
        world.loadMap(rows);
        Player::ResetPlayer(50, 301);
    }
    // No lift, and the hero standing on the floor.
    void restart() {
        Pelko::instObjects.clear();
        Player::elev = nullptr;
        Player::ResetPlayer(50, 301);
    }
    template <class T, class... A> T* lift(A&&... args) {
        return add(Pelko::instObjects, std::make_unique<T>(std::forward<A>(args)...));
    }
    // Puts the small hero's feet on the lift's surface and lets the lift take him on.
    void standOn(const Elevator& e) {
        Player::pX = int32_t(e.oX) + 10;
        Player::pY = int32_t(e.oY) - int32_t(Player::pHei);
        Player::gravity = 0;
        world.step();
    }
};

// --- Lifts --------------------------------------------------------------------------------

// The hero moves `v` pixels a frame (negative: up) towards and through a lift, starting
// `phase` pixels off the pace so that every crossing point is tried.
bool caughtAtSpeed(TestWorld& world, Elevator& e, int32_t v, int32_t phase) {
    Player::pX = int32_t(e.oX) + 10;
    int32_t feet = v < 0 ? int32_t(e.oY) + 30 + phase : int32_t(e.oY) - 30 - phase;
    Player::pY = feet - int32_t(Player::pHei);
    for (int frame = 0; frame < 80; ++frame) {
        Player::gravity = v - Pelko::gravity; // the hero's own pull brings it to v
        world.step();
        if (Player::elev == &e) return Player::pY == int32_t(e.oY) - int32_t(Player::pHei);
    }
    return false;
}

TEST_F(Furniture, ARisingHeroIsCaughtOnlyWhenSlowComingDownAlways) {
    struct Case {
        int32_t v, liftSpeed;
        bool caught;
    } cases[] =
        {
            {-1, 0, true},  {-2, 0, true},  {-3, 0, true},  {-6, 0, false},
            {-7, 0, false}, {1, 0, true},   {4, 0, true},   {7, 0, true},
            {10, 0, true},  {-5, -3, true}, // overtaking a rising lift slowly: caught
            {-7, 1, false}, {3, 1, true},   {10, -3, true},
        };
    for (auto c : cases)
        for (int32_t phase = 0; phase < std::abs(c.v); ++phase) {
            restart();
            Elevator* e = c.liftSpeed == 0
                              ? lift<Elevator>(200u, 200u, 50u, "elevator_2")
                              : lift<ElevatorLoop>(200u, 200u, 50u, "elevator_2", c.liftSpeed);
            EXPECT_EQ(caughtAtSpeed(world, *e, c.v, phase), c.caught)
                << "speed " << c.v << " lift " << c.liftSpeed << " phase " << phase;
        }
}

TEST_F(Furniture, AJumpOffALiftRisesExactlyLikeOneFromTheGround) {
    auto heights = [&] {
        std::vector<int32_t> out;
        int32_t from = Player::pY;
        world.press(keys::Up);
        for (int i = 0; i < 30; ++i) world.step(), out.push_back(Player::pY - from);
        world.release(keys::Up);
        return out;
    };
    std::vector<int32_t> fromGround = heights();

    struct Case {
        const char* name;
        std::function<Elevator*()> make;
    } cases[] = {
        {"still", [&] { return lift<Elevator>(200u, 150u, 75u, "elevator_3"); }},
        {"sinking", [&] { return lift<ElevatorLoop>(200u, 150u, 75u, "elevator_3", 1); }},
        {"rising", [&] { return lift<ElevatorLoop>(200u, 150u, 75u, "elevator_3", -3); }},
        {"falling", [&] { return lift<ElevatorFall>(200u, 150u, 75u, "elevator_3"); }},
    };
    for (auto& c : cases) {
        restart();
        Elevator* e = c.make();
        standOn(*e);
        ASSERT_EQ(Player::elev, e) << c.name;
        std::vector<int32_t> fromLift = heights();
        EXPECT_EQ(Player::elev, nullptr) << c.name;
        EXPECT_FALSE(e->holds) << c.name;
        // The lift's own move of the take-off frame does not carry him: he had already left.
        EXPECT_EQ(fromLift, fromGround) << c.name;
    }
}

TEST_F(Furniture, WalkingOffALoopLiftLeavesWithItsSpeed) {
    for (int32_t drspd : {1, -3}) {
        auto* e = lift<ElevatorLoop>(200u, 200u, 50u, "elevator_2", drspd);
        standOn(*e);
        ASSERT_EQ(Player::elev, e);
        world.press(keys::Right);
        int frames = 0;
        while (Player::elev == e && frames++ < 200) world.step();
        world.release(keys::Right);
        EXPECT_GE(Player::pX, int32_t(e->oX + e->wid)) << drspd; // off the right end
        EXPECT_EQ(Player::gravity, drspd);
        EXPECT_FALSE(e->holds);
        world.step();
        EXPECT_EQ(Player::gravity, drspd + Pelko::gravity); // and falls on from there
        restart();
    }
}

TEST_F(Furniture, ALoopLiftWrapsAtTheViewsHeightAndDropsItsRider) {
    struct Case {
        uint32_t y;
        int32_t drspd;
        std::vector<double> tops;
    } cases[] = {
        {383, 1, {384, 385, -14, -13}},
        {0, -3, {-3, -6, -9, -12, -15, -18, -21, -24, 373}},
    };
    for (auto& c : cases) {
        Pelko::instObjects.clear();
        auto* e = lift<ElevatorLoop>(700u, c.y, 50u, "elevator_2", c.drspd);
        std::vector<double> tops;
        for (size_t i = 0; i < c.tops.size(); ++i) world.step(), tops.push_back(e->oY);
        EXPECT_EQ(tops, c.tops) << c.y;
    }

    // Riding down to the bottom: let go near the foot of the level, falling at the lift's pace.
    Pelko::instObjects.clear();
    auto* down = lift<ElevatorLoop>(700u, 370u, 50u, "elevator_2", 1);
    standOn(*down);
    ASSERT_EQ(Player::elev, down);
    while (down->oY > 0) world.step();
    EXPECT_EQ(Player::elev, nullptr);
    EXPECT_EQ(Player::gravity, 1);
    EXPECT_EQ(Player::pY, 386 - int32_t(Player::pHei));
}

// The lift's top over the frames after it is first stepped on.
std::vector<double> fallingTops(TestWorld& world, ElevatorFall& e, bool jumpOff) {
    std::vector<double> tops;
    if (jumpOff) world.press(keys::Up);
    for (int i = 0; i < 40; ++i) world.step(), tops.push_back(e.oY);
    world.release(keys::Up);
    return tops;
}

TEST_F(Furniture, AFallingLiftKeepsItsScheduleWhetherRiddenOrLeft) {
    auto* ridden = lift<ElevatorFall>(200u, 200u, 75u, "elevator_3");
    auto* left = lift<ElevatorFall>(500u, 200u, 75u, "elevator_3");
    auto* untouched = lift<ElevatorFall>(800u, 200u, 75u, "elevator_3");

    standOn(*ridden);
    EXPECT_EQ(ridden->timer, 1u); // the count is 1 on the frame he steps on
    std::vector<double> rideTops = fallingTops(world, *ridden, false);
    EXPECT_EQ(Player::elev, ridden);
    EXPECT_EQ(Player::pY + int32_t(Player::pHei), int32_t(ridden->oY)); // carried down

    standOn(*left); // straight from one lift onto the next, and off again at once
    ASSERT_EQ(Player::elev, left) << "the lift he left must not break the new one's hold";
    std::vector<double> leftTops = fallingTops(world, *left, true);
    EXPECT_NE(Player::elev, left);

    // Counts 2..32 hold still; count 33 moves 1 pixel; then 0.2 a frame faster each frame.
    std::vector<double> expected(31, 200);
    double grav = 3 * ElevatorFall::kFallPull, top = 200;
    for (int count = 33; count <= 41; ++count, grav += ElevatorFall::kFallPull)
        expected.push_back(top += std::floor(grav + 0.5));
    EXPECT_EQ(rideTops, expected);
    EXPECT_EQ(leftTops, expected);
    EXPECT_EQ(untouched->oY, 200);
    EXPECT_EQ(untouched->timer, 0u);
    // Its picture stays level with the hero's, drawn before the move.
    EXPECT_EQ(ridden->GFX->y, ridden->oY - std::floor(ridden->grav + 0.5));
}

TEST_F(Furniture, WalkingOffADroppingLiftLeavesWithItsFallSpeed) {
    auto* e = lift<ElevatorFall>(700u, 200u, 25u, "elevator_1"); // over the pit
    standOn(*e);
    world.step(40); // into the drop
    ASSERT_EQ(Player::elev, e);
    ASSERT_GT(e->grav, 1);
    world.press(keys::Right);
    int frames = 0;
    while (Player::elev == e && frames++ < 200) world.step();
    world.release(keys::Right);
    ASSERT_EQ(Player::elev, nullptr);
    // He was let go before the lift's own pull of that frame.
    EXPECT_DOUBLE_EQ(Player::gravity, e->grav - ElevatorFall::kFallPull);
    EXPECT_LT(e->oY, 300); // still high over the pit
}

TEST_F(Furniture, AFallingLiftOverTheFloorSetsItsRiderDownOnIt) {
    auto* e = lift<ElevatorFall>(200u, 290u, 75u, "elevator_3"); // 35 pixels over the floor
    standOn(*e);
    world.step(120);
    EXPECT_EQ(Player::elev, nullptr);
    EXPECT_EQ(Player::pY + int32_t(Player::pHei), 325) << "standing on the floor, not in it";
    EXPECT_EQ(Player::sequence, 0) << "alive";
    EXPECT_GT(e->oY, 400) << "the lift itself falls on through the ground";
}

TEST_F(Furniture, NoLiftLinkOutlivesItsLevel) {
    auto* e = lift<ElevatorLoop>(200u, 200u, 50u, "elevator_2", 1);
    standOn(*e);
    ASSERT_EQ(Player::elev, e);
    Pelko::clearLevel(false);
    EXPECT_EQ(Player::elev, nullptr);
}

TEST_F(Furniture, ABlinkingHeroShowsOnALiftAndBlinksOnTheGround) {
    auto* e = lift<Elevator>(200u, 200u, 50u, "elevator_2");
    standOn(*e);
    Player::shield = 20;
    auto shownX = [&] {
        std::vector<double> out;
        for (int i = 0; i < 4; ++i) world.step(), out.push_back(Player::GFX->x - Player::pX);
        return out;
    };
    // Riding, the lift re-places him every frame after his own update hid him.
    EXPECT_EQ(shownX(), (std::vector<double>{-3, -3, -3, -3}));
    EXPECT_EQ(Player::elev, e);
    restart();
    EXPECT_EQ(shownX(), (std::vector<double>{-3, 997, -3, 997}));
}

// --- The circling fire and lava -------------------------------------------------------------

TEST_F(Furniture, TheFireCirclesClockwiseAroundItsPivot) {
    auto* mill = lift<Mill>(500u, 100u, 120u, 1.0);
    EXPECT_TRUE(Pelko::levelColl(500, 100)); // the pivot block is solid
    EXPECT_EQ(nameAt(*Pelko::layerWall, 500, 100), "Wall_P");
    struct Case {
        int frames; // since the last case
        double x, y;
    } cases[] = {
        {0, 512 + 120 - 11, 112 - 11},   // start angle 0: right of the pivot
        {120, 512 - 11, 112 + 120 - 11}, // a quarter turn later: below it
        {120, 512 - 120 - 11, 112 - 11}, // left
        {240, 512 + 120 - 11, 112 - 11}, // one turn in 480 frames
    };
    for (auto& c : cases) {
        world.step(c.frames);
        EXPECT_NEAR(mill->millX, c.x, 1e-9) << c.frames;
        EXPECT_NEAR(mill->millY, c.y, 1e-9) << c.frames;
        EXPECT_EQ(mill->GFX->x, mill->millX + 11);
        EXPECT_EQ(mill->GFX->y, mill->millY + 11);
    }

    auto* fast = lift<Mill>(1000u, 100u, 130u, 2.0, 50.0);
    double start = std::fmod(50.0, 2 * M_PI); // about 345 degrees
    EXPECT_NEAR(fast->millX, 1012 + std::cos(start) * 130 - 11, 1e-9);
    world.step(240); // a whole turn at twice the speed
    EXPECT_NEAR(fast->millX, 1012 + std::cos(start) * 130 - 11, 1e-6);
    EXPECT_NEAR(fast->millY, 112 + std::sin(start) * 130 - 11, 1e-6);
}

TEST_F(Furniture, TheFireHurtsLikeAnyEnemyButNotABlinkingOrStarredHero) {
    struct Case {
        const char* name;
        uint32_t size, shield, starred;
        bool hurt;
    } cases[] = {
        {"big", 1, 0, 0, true},
        {"blinking", 1, 30, 0, false},
        {"starred", 1, 0, 200, false},
    };
    for (auto& c : cases) {
        Pelko::instObjects.clear();
        Player::sequence = 0;
        Player::pSize = c.size, Player::pHei = 45, Player::shield = c.shield;
        Player::starred = c.starred;
        Player::ResetPlayer(300, 280);
        // The fire's box starts right of the pivot, on the hero.
        lift<Mill>(175u, 300u, 125u, 0.0);
        world.step();
        EXPECT_EQ(Player::sequence != 0, c.hurt) << c.name;
        EXPECT_EQ(Pelko::playerControllable, true) << c.name; // ordinary damage: no death
    }
}

TEST_F(Furniture, LavaCyclesItsSevenPicturesOverTheHero) {
    auto* lava = lift<Lava>(300u, 350u);
    ASSERT_EQ(lava->frames.holder()->parent(), Pelko::layerEffects.get());
    for (uint32_t frame = 1; frame <= 12 * 8; ++frame) {
        world.step();
        ASSERT_EQ(lava->frames.frame(), frame / 12 % 7) << frame; // 12 frames each, cyclic
    }
    EXPECT_EQ(shownName(*lava->frames.holder()), "lava_2");
}

// --- Scenery ----------------------------------------------------------------------------------

struct Scenery : Furniture {
    // The camera with the view's centre at level x `c`, as the hero's update leaves it.
    static void centreAt(double c) { Pelko::scrollX = int32_t(200 - c); }
};

TEST_F(Scenery, TheBackdropDriftsAtAFifthAndRepeatsEvery400Pixels) {
    auto* back = add(Pelko::instEffects, std::make_unique<Back>(3u));
    struct Case {
        double c, first;
    } cases[] = {{200, -40}, {2200, -40}, {2000, 0}, {2199, -39.8}, {3100, -220}};
    for (auto& c : cases) {
        centreAt(c.c);
        back->Update(0);
        EXPECT_NEAR(back->GFX1->x, c.first, 1e-9) << c.c;
        EXPECT_NEAR(back->GFX2->x, c.first + 400, 1e-9) << c.c;
    }
    EXPECT_EQ(back->GFX1->image->name, "back_3");
}

TEST_F(Scenery, ABackdropPlacedAfterLanternsGoesBeneathThem) {
    auto* lantern = add(Pelko::instEffects, std::make_unique<Lantern>(100u, 60u));
    auto* back = add(Pelko::instEffects, std::make_unique<Back>(1u));
    auto& stack = Pelko::layerBack2->children();
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_EQ(stack[0], back->GFX2);
    EXPECT_EQ(stack[1], back->GFX1);
    EXPECT_EQ(stack[2], lantern->GFX);
    EXPECT_EQ(stack[3], lantern->glow);
}

TEST_F(Scenery, AParallaxPictureTrailsTheCameraByItsFactor) {
    auto* bg = add(Pelko::instEffects, std::make_unique<Background>(1000, 150, "back_hill", 0.5));
    auto onScreen = [&] { return bg->GFX->x + Pelko::scrollX; };
    for (double c : {200.0, 1000.0, 1600.0, 2401.0}) {
        centreAt(c);
        bg->Update(0);
        EXPECT_DOUBLE_EQ(onScreen(), 200 + (1000 - c) * 0.5) << c;
        EXPECT_EQ(bg->GFX->y, 150);
    }
    // Out of play (in a pipe) it holds still, until the camera is put somewhere at once.
    Pelko::playerControllable = false;
    double held = bg->GFX->x;
    centreAt(500);
    world.step();
    EXPECT_EQ(bg->GFX->x, held);
    Pelko::centerScreen(1000);
    EXPECT_DOUBLE_EQ(onScreen(), 200);
    EXPECT_EQ(Pelko::layerBack->x, Pelko::scrollX);
}

TEST_F(Scenery, FactorsZeroAndOneMoveWithTheLevelOrStayOnScreen) {
    auto* level = add(Pelko::instEffects, std::make_unique<Background>(300, 0, "back_hill", 0));
    auto* sky = add(Pelko::instEffects, std::make_unique<Background>(300, 0, "back_hill", 1));
    for (double c : {200.0, 900.0}) {
        centreAt(c);
        level->Update(0), sky->Update(0);
        EXPECT_EQ(level->GFX->x, 300);
        EXPECT_EQ(sky->GFX->x + Pelko::scrollX, 200); // pinned where the view's centre is
    }
}

TEST_F(Scenery, LanternsDriftAgainstTheCameraAndFlickerWithAnAdditiveGlow) {
    Random::seed(99);
    auto* lantern = add(Pelko::instEffects, std::make_unique<Lantern>(600u, 40u));
    EXPECT_EQ(lantern->glow->blend, scene::Blend::Add);
    EXPECT_EQ(lantern->glow->kind, scene::Shape::Kind::RadialGradient);
    EXPECT_EQ(lantern->glow->width, 2 * Lantern::kGlowRadius);
    int flickers = 0;
    double lastAlpha = lantern->glow->alpha;
    for (int frame = 0; frame < 1000; ++frame) {
        double c = 200 + frame;
        centreAt(c);
        lantern->Update(0);
        EXPECT_DOUBLE_EQ(lantern->GFX->x, 600 - (c - 600) * 0.2);
        EXPECT_DOUBLE_EQ(lantern->glow->x, lantern->GFX->x + 9);
        EXPECT_EQ(lantern->glow->y, 40 + 22);
        double a = lantern->glow->alpha;
        flickers += a != lastAlpha;
        lastAlpha = a;
        if (flickers == 0) continue; // full and unscaled until the first flicker
        EXPECT_GE(a, 0.8);
        EXPECT_LT(a, 1.0);
        EXPECT_DOUBLE_EQ(lantern->glow->scaleX, 0.95 + a / 5);
        EXPECT_EQ(lantern->glow->scaleY, lantern->glow->scaleX);
    }
    EXPECT_NEAR(flickers, 400, 60); // four frames in ten
}

TEST_F(Scenery, GrassSwaysThreeTwoOneTwoAndCloudsCycleOneTwoThree) {
    std::vector<Grass*> tufts;
    for (const char* side : {"l", "m", "r"})
        tufts.push_back(add(Pelko::instEffects, std::make_unique<Grass>(100, 300, side)));
    auto* cloud = add(Pelko::instEffects, std::make_unique<Cloud>(100, 50));
    auto holder = [](const Flipbook& f) { return f.holder().get(); };
    ASSERT_EQ(holder(tufts[0]->frames)->parent(), Pelko::layerWall.get());
    ASSERT_EQ(holder(cloud->frames)->parent(), Pelko::layerEffects.get());
    EXPECT_EQ(shownName(*holder(tufts[1]->frames)), "back_grass_m3"); // begins leaning out

    std::string grass, clouds;
    for (int frame = 1; frame <= 160; ++frame) {
        world.step();
        // Each look lasts exactly 20 frames: the cloud's 60-frame cycle, the grass's 80.
        ASSERT_EQ(cloud->frames.frame(), uint32_t(frame / 20 % 3)) << frame;
        ASSERT_EQ(tufts[0]->frames.frame(), uint32_t(std::abs(2 - frame % 80 / 20))) << frame;
        if (frame % 20 == 19) { // the middle of each 20-frame phase
            grass += std::to_string(tufts[0]->frames.frame() + 1);
            clouds += std::to_string(cloud->frames.frame() + 1);
            for (auto* t : tufts) EXPECT_EQ(t->frames.frame(), tufts[0]->frames.frame());
        }
    }
    EXPECT_EQ(grass, "32123212");
    EXPECT_EQ(clouds, "12312312");
    EXPECT_EQ(shownName(*holder(tufts[2]->frames)), "back_grass_r3"); // frame 160: a new cycle
    EXPECT_EQ(holder(cloud->frames)->numChildren(), 1u); // only the shown one is attached
}

// --- Through a level file --------------------------------------------------------------------

TEST(FurnitureLevel, EveryKindIsBuiltIntoItsListAndLayer) {
    std::string text = flatLevelText(40, 50, 301) + "Lantern 100 40\n"
                                                    "Back 2\n"
                                                    "Background 0 100 \"back_hill_big\" 0.5\n"
                                                    "Cloud 200 50\n"
                                                    "Grass 300 300 \"m\"\n"
                                                    "AddGraphic 400 300 \"back_fence_2\"\n"
                                                    "AddGraphic 425 300 \"back_fence_3\"\n"
                                                    "Lava 500 350\n"
                                                    "Mill 600 100 50 1\n"
                                                    "ElevatorLoop 700 200 75 \"elevator_3\" -3\n"
                                                    "ElevatorFall 800 200 100 \"elevator_4\"\n";
    LevelSource source(parseLevel("kinds.lvl", text));
    TestDoubles d;
    Pelko game(d.services(&source));
    Pelko::levelid = 0;
    Pelko::clearLevel();
    EXPECT_EQ(Pelko::instEffects.size(), 5u); // lantern, backdrop, parallax, cloud, grass
    EXPECT_EQ(Pelko::instObjects.size(), 4u); // lava, fire, two lifts
    EXPECT_EQ(nameAt(*Pelko::layerWall, 400, 300), "back_fence_2");
    EXPECT_EQ(nameAt(*Pelko::layerWall, 425, 300), "back_fence_3");
    EXPECT_EQ(nameAt(*Pelko::layerWall, 800, 200), "elevator_4");
    EXPECT_EQ(Pelko::layerBack2->numChildren(), 4u);
    EXPECT_EQ(Pelko::layerBack->numChildren(), 1u);
    EXPECT_TRUE(Pelko::levelColl(600, 100));
    EXPECT_FALSE(Pelko::levelColl(700, 200)); // lifts are not part of the map
}

TEST(FurnitureLevel, BadArgumentsAreRefusedWithFileAndLine) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"ElevatorLoop 700 200 75 \"elevator_3\" 1.5",
         "ElevatorLoop argument 5 (drspd) must be a whole number, not 1.5"},
        {"ElevatorFall 800 200 -100 \"elevator_4\"",
         "ElevatorFall argument 3 (wid) must be from 0 to 400, not -100"},
        {"Mill 600 100 -50 1", "Mill argument 3 (dis) must be from 0 to 1000, not -50"},
        {"ElevatorFall 800 200 100 \"elevator_5\"",
         "ElevatorFall argument 4 (graph) must be the name of a picture the game has, not "
         "\"elevator_5\""},
        {"Background 0 100 \"back hill\" 0.5", // read whole, space and all
         "Background argument 3 (art) must be the name of a picture the game has, not "
         "\"back hill\""},
        {"AddGraphic 400 300 \"back_fence\"",
         "AddGraphic argument 3 (art) must be the name of a picture the game has, not "
         "\"back_fence\""},
        {"Grass 300 300 \"left\"",
         "Grass argument 3 (side) must be \"l\", \"m\" or \"r\", not \"left\""},
    };
    for (auto& c : cases) {
        std::string text = flatLevelText(40, 50, 301) + c.line + "\n";
        try {
            parseLevel("bad.lvl", text);
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const LevelError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("bad.lvl:19: ") + c.error);
        }
    }
}

} // namespace
