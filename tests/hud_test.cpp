// The HUD: its four fields, the level clock, the coin icon, and the score pop-ups.
#include <gtest/gtest.h>

#include "objects/player/DeadPelko.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "objects/screens/TypeHud.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::vector<std::string> kFlat = {"                ", "                ", "                ",
                                        "                ", "                ", "                ",
                                        "                ", "                ", "                ",
                                        "                ", "                ", "                ",
                                        "                ", "dddddddddddddddd", "gggggggggggggggg"};

// Members initialise in declaration order, so world must stay above hud, which binds to whatever
// object Pelko::Hud points at by then. The reference is kept across later loadMap calls and is
// good only as long as that same object stays in place.
struct Hud : ::testing::Test {
    TestWorld world;
    TypeHud& hud = *Pelko::Hud;
    void SetUp() override { world.loadMap(kFlat); }

    // What the digit places at `xs` (y 35) show: the digit, or a blank for an absent place.
    std::string digits(std::initializer_list<double> xs) const {
        std::string out;
        for (double x : xs) {
            std::string name = nameAt(*hud.Hud(), x, 35);
            // Cuts the five characters of "font_", so "font_7" reads as "7"; an absent place still
            // adds a blank, which keeps the string as long as the list of places.
            out += name.empty() ? " " : name.substr(5);
        }
        return out;
    }
    std::string score() const { return digits({25, 37, 49, 61, 73, 85}); }
    std::string coins() const { return digits({142, 154}); }
    std::string time() const { return digits({340, 352, 364}); }
    std::string label() const { return digits({214, 225, 238}); }
    std::string coinIcon() const { return nameAt(*hud.Hud(), 120, 35); }

    const Points* lastPoints() const {
        // Looks at the newest effect and gives null when the list is empty or that effect is of
        // another type, so a test has to ask before something else is pushed.
        return Pelko::instEffects.empty()
                   ? nullptr
                   : dynamic_cast<const Points*>(Pelko::instEffects.back().get());
    }
};

TEST_F(Hud, ScoreIsRightAlignedWithoutLeadingZeros) {
    struct Case {
        int32_t pnts;
        const char* shown;
    } cases[] = {{0, "     0"}, {100, "   100"}, {123456, "123456"}, {1000000, "000000"}};
    for (const Case& c : cases) {
        hud.Pnts = c.pnts;
        hud.RedrawPnts();
        EXPECT_EQ(score(), c.shown) << c.pnts;
    }
    // A million puts 10 into the first place, which the font lacks: the fallback picture.
    EXPECT_EQ(nameAt(*hud.Hud(), 25, 35), "font_0");
}

TEST_F(Hud, CoinsKeepALeadingZeroAndTheHundredthGivesALife) {
    hud.Coins = 5;
    hud.RedrawCoins();
    EXPECT_EQ(coins(), "05");
    for (bool sounds : {true, false}) {
        Pelko::sounds = sounds;
        world.takeEffects();
        Player::pX = 60, Player::pY = 180;
        hud.Lives = 2;
        hud.Pnts = 700;
        hud.Coins = 100;
        // At 100 the redraw itself pays out: the counter wraps to 00, Lives goes from 2 to 3 and a
        // "1up" pop-up appears at the hero, while the score stays at 700.
        hud.RedrawCoins();
        EXPECT_EQ(coins(), "00");
        EXPECT_EQ(hud.Lives, 3);
        EXPECT_EQ(hud.Pnts, 700);
        const Points* popup = lastPoints();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GFX->image->name, "effect_points_1up");
        EXPECT_EQ(popup->GFX->x, double(int(60 - popup->GFX->width() / 2.0)));
        EXPECT_EQ(popup->GFX->y, 180);
        bool life = world.takeEffects() == std::vector<std::string>{"life"};
        EXPECT_EQ(life, sounds);
    }
}

TEST_F(Hud, TimeAndWorldLabels) {
    struct TimeCase {
        int32_t time;
        const char* shown;
    } times[] = {{9, "  9"}, {10, " 10"}, {100, "100"}, {320, "320"}};
    for (const TimeCase& c : times) {
        hud.Time = c.time;
        hud.RedrawTime();
        EXPECT_EQ(time(), c.shown) << c.time;
    }
    struct WorldCase {
        uint32_t id;
        const char* shown;
    } worlds[] = {{0, "1-1"}, {3, "1-4"}, {4, "2-1"}, {15, "4-4"}, {16, "4-5"}, {17, "4-5"}};
    // Four levels make a world: the label is id / 4 + 1, then id % 4 + 1, so 3 gives 1-4 and 4
    // gives 2-1. Ids 16 and 17 leave this pattern and both show 4-5.
    for (const WorldCase& c : worlds) {
        Pelko::levelid = c.id;
        hud.RedrawWorld();
        EXPECT_EQ(label(), c.shown) << c.id;
    }
}

TEST_F(Hud, TheFirstTimeUnitLasts20FramesAndEveryLaterOne25) {
    world.step(19);
    EXPECT_EQ(hud.Time, 320);
    world.step();
    EXPECT_EQ(hud.Time, 319);
    EXPECT_EQ(time(), "319");
    // Frame 20 took the clock to 319; 24 more change nothing and the 25th takes it to 318.
    world.step(24);
    EXPECT_EQ(hud.Time, 319);
    world.step();
    EXPECT_EQ(hud.Time, 318);
}

TEST_F(Hud, HurrySoundsOnceAtExactly100EvenWithSoundsOff) {
    Pelko::sounds = false;
    hud.Time = 101;
    hud.Interval = 1;
    world.takeEffects();
    // One frame to reach 100, then 25 for 99 and 25 for 98 make 51, so the clock passes through
    // 100 and runs on long enough to show up a repeated sound.
    world.step(51);
    EXPECT_EQ(hud.Time, 98);
    EXPECT_EQ(world.takeEffects(), std::vector<std::string>{"hurry"});
}

TEST_F(Hud, RunningOutOfTimeKillsAnyHeroOnce) {
    struct Case {
        uint32_t size, starred, shield;
    } cases[] = {{1, 0, 0}, {2, 300, 0}, {0, 0, 80}};
    for (const Case& c : cases) {
        world.loadMap(kFlat);
        // Drops the DeadPelko of the case before, which could otherwise be counted again below.
        Pelko::instEffects.clear();
        Player::pSize = c.size;
        Player::pHei = c.size ? 45 : 24;
        Player::starred = c.starred;
        Player::shield = c.shield;
        hud.Time = 1;
        hud.Interval = 1;
        // The clock runs out in the first frame; the other four would show up a second death.
        world.step(5);
        EXPECT_FALSE(Pelko::playerControllable) << c.size;
        EXPECT_EQ(hud.Time, 0);
        int deaths = 0;
        for (auto& e : Pelko::instEffects) deaths += dynamic_cast<DeadPelko*>(e.get()) != nullptr;
        EXPECT_EQ(deaths, 1) << c.size;
    }
}

TEST_F(Hud, TheClockStandsStillWithoutControlButTheCoinIconTurns) {
    Pelko::playerControllable = false;
    world.step(100);
    EXPECT_EQ(hud.Time, 320);
    EXPECT_EQ(hud.Interval, 20);
    // By the rule checked in the next test, wait holds 2 to 30 after an update, so a value other
    // than 0 shows that the icon's counter ran.
    EXPECT_NE(hud.wait, 0u);
}

TEST_F(Hud, CoinIconShowsEachPictureFor5Frames) {
    Pelko::playerControllable = false;
    const char* cycle[] = {"font_coin_1", "font_coin_2", "font_coin_3"};
    for (uint32_t frame = 1; frame <= 31; ++frame) {
        hud.Update();
        // wait climbs by 2 a frame, from 2 at frame 1 to 30 at frame 15, and is back at 2 on frame
        // 16. Five frames go to a picture, so frame 6 is the first with font_coin_2.
        EXPECT_EQ(hud.wait, (frame - 1) % 15 * 2 + 2);
        EXPECT_EQ(coinIcon(), cycle[(frame - 1) / 5 % 3]) << frame;
    }
    int icons = 0;
    for (auto& child : hud.Hud()->children()) icons += child->x == 120;
    EXPECT_EQ(icons, 1);
}

TEST_F(Hud, PointsPopupRisesFadesAndLeavesOnItsLastUpdate) {
    hud.Pnts = 40;
    Pelko::instEffects.push_back(std::make_unique<Points>(100.9, 50.7, "500"));
    auto picture = lastPoints()->GFX;
    EXPECT_EQ(hud.Pnts, 540);
    EXPECT_EQ(score(), "   540");
    EXPECT_EQ(picture->image->name, "effect_points_500");
    EXPECT_EQ(picture->x, double(int(100.9 - picture->width() / 2.0)));
    EXPECT_EQ(picture->y, 50);
    EXPECT_TRUE(Pelko::layerEffects->contains(picture));
    for (uint32_t n = 1; n <= 119; ++n) {
        // Update is told the pop-up's own index in instEffects, here the last one; the final call
        // below takes it off that list.
        Pelko::instEffects.back()->Update(uint32_t(Pelko::instEffects.size() - 1));
        EXPECT_EQ(picture->y, 50.0 - n);
        if (n <= 90) {
            EXPECT_GE(picture->alpha, 1.0) << n;
        }
    }
    // Fading takes the last 30 updates: number 91 leaves 29/30, 119 leaves 1/30, and 120 removes
    // the pop-up.
    EXPECT_DOUBLE_EQ(picture->alpha, 1.0 / 30);
    ASSERT_NE(lastPoints(), nullptr);
    Pelko::instEffects.back()->Update(uint32_t(Pelko::instEffects.size() - 1));
    EXPECT_EQ(lastPoints(), nullptr);
    EXPECT_FALSE(Pelko::layerEffects->contains(picture));
}

TEST_F(Hud, ALifePopupScoresNothing) {
    hud.Pnts = 300;
    hud.Lives = 1;
    Pelko::instEffects.push_back(std::make_unique<Points>(0, 0, "1up"));
    EXPECT_EQ(hud.Pnts, 300);
    EXPECT_EQ(hud.Lives, 2);
    EXPECT_EQ(lastPoints()->GFX->image->name, "effect_points_1up");
}

} // namespace
