// The death fall and what follows it: a rebuild with a life less, or the game-over screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "objects/levels/LevelSource.hpp"
#include "objects/levels/Placements.hpp"
#include "objects/player/DeadPelko.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/GameOver.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::vector<std::string> kFlat = flatMap(40);

// Counts its updates; the rebuilt level holds one.
struct Probe : Effect {
    void Update(uint32_t) override { ++updates; }
    static inline int updates = 0;
};

const PlacementKind kProbe{"Probe", {}, [](const std::vector<ArgValue>&) {
                               Pelko::instEffects.push_back(std::make_unique<Probe>());
                           }};

// The level tried again: flat ground, the hero starting past the camera's margin.
const LevelSource& tinyLevels() {
    static const LevelSource source([] {
        LevelDefinition def = parseLevel("again.lvl", flatLevelText(20, 300, 301));
        def.afterMap.push_back({&kProbe, {}, 0});
        return def;
    }());
    return source;
}

constexpr int kRemovalFrame = 158; // from y 280: up to 141, then down past 525

struct Death : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        Pelko::services.levels = &tinyLevels();
        die();
    }
    void die() {
        Pelko::instObjects.clear();
        Pelko::instEffects.clear();
        world.loadMap(kFlat);
        Pelko::levelid = 0;
        Player::ResetPlayer(500, 301); // small, on the ground
        Pelko::hitPlayer();
    }
    static DeadPelko* fall() {
        for (auto& e : Pelko::instEffects)
            if (auto* d = dynamic_cast<DeadPelko*>(e.get())) return d;
        return nullptr;
    }
    static size_t gameOvers() {
        return size_t(std::count_if(Pelko::instObjects.begin(), Pelko::instObjects.end(),
                                    [](auto& o) { return dynamic_cast<GameOver*>(o.get()); }));
    }
};

TEST_F(Death, TheFigureWaitsRisesAndFallsOutOfTheLevel) {
    DeadPelko* dead = fall();
    ASSERT_NE(dead, nullptr);
    EXPECT_TRUE(Pelko::layerEffects->contains(dead->GFX));
    struct Sample {
        int frame;
        int32_t y;
    } samples[] = {{1, 280},  {40, 280}, {41, 275}, {60, 180}, {61, 175}, {62, 170},
                   {63, 165}, {64, 161}, {73, 141}, {74, 141}, {157, 525}};
    int frame = 0;
    for (const Sample& s : samples) {
        world.step(s.frame - frame);
        frame = s.frame;
        ASSERT_EQ(fall(), dead) << s.frame;
        EXPECT_EQ(dead->fY, s.y) << s.frame;
        EXPECT_EQ(dead->GFX->y, s.y) << s.frame;
    }
    EXPECT_FALSE(Pelko::playerControllable);
}

TEST_F(Death, AtTheBottomALifeIsLostOrTheGameIsOver) {
    struct Case {
        int32_t lives;
        int32_t livesAfter;
        bool gameOver;
    } cases[] = {{2, 1, false}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        die();
        Pelko::Hud->Lives = c.lives;
        auto picture = fall()->GFX;
        world.step(kRemovalFrame);
        EXPECT_EQ(fall(), nullptr);
        EXPECT_FALSE(Pelko::layerEffects->contains(picture));
        EXPECT_EQ(Pelko::Hud->Lives, c.livesAfter);
        EXPECT_EQ(gameOvers(), c.gameOver ? 1u : 0u);
        EXPECT_EQ(Pelko::levelid, 0u);
        // A rebuild brings the lives screen; game over leaves the level running behind it.
        EXPECT_EQ(Pelko::sequence, c.gameOver ? 1u : 0u);
        EXPECT_EQ(Pelko::playerControllable, !c.gameOver);
        EXPECT_EQ(Pelko::levelWid, c.gameOver ? 40u : 20u); // 20: rebuilt from its file
    }
}

TEST_F(Death, TheRebuildEndsTheEffectWalkButStillAgesKeysAndMovesTheCamera) {
    Pelko::Hud->Lives = 2;
    // Entries below the fall: a walk that went on after the rebuild would reach the probe.
    for (int i = 0; i < 3; ++i)
        Pelko::instEffects.insert(Pelko::instEffects.begin(), std::make_unique<Effect>());
    world.step(kRemovalFrame - 1);
    Probe::updates = 0;
    EXPECT_EQ(Pelko::scrollX, -300); // set on the hero at the moment of death
    world.press(keys::Z);
    world.step();
    ASSERT_EQ(fall(), nullptr);
    EXPECT_FALSE(Pelko::isKeyPressed(4));
    EXPECT_EQ(Player::pX, 300); // the start of the rebuilt level
    EXPECT_EQ(Pelko::scrollX, -100);
    EXPECT_EQ(Pelko::layerFore->x, -100);
    EXPECT_EQ(Probe::updates, 0);
    EXPECT_EQ(Pelko::decreaseI, 0u);
}

} // namespace
