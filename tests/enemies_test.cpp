// Walking enemies and shells: the shared walking, falling and contact rules, stomps, kicks,
// chains, knock-offs and the answers to the hero's fireballs.
#include <gtest/gtest.h>

#include <algorithm>

#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/Mobbit.hpp"
#include "objects/enemies/Mobbit_Stomped.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "objects/screens/TypeHud.hpp"
#include "support/TestWorld.hpp"

namespace {

// 15 map rows: `bottom` are the lowest rows, open air above them.
std::vector<std::string> mapOf(std::vector<std::string> bottom) {
    std::vector<std::string> rows(15 - bottom.size(), std::string(bottom[0].size(), ' '));
    rows.insert(rows.end(), bottom.begin(), bottom.end());
    return rows;
}

// A box 21 px high standing on the ground of flatMap, whose top is at y 325.
constexpr double kOnGround = 304;
constexpr int32_t kSmallHeroOnGround = 301;

struct Enemies : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        world.loadMap(flatMap(60));
        Player::ResetPlayer(1000, kSmallHeroOnGround); // far off unless a test brings him
    }
    template <class T, class... A> T& add(A... args) {
        Pelko::instEnemies.push_back(std::make_unique<T>(args...));
        return static_cast<T&>(*Pelko::instEnemies.back());
    }
    // Steps until `done` holds, at most `limit` frames; returns the frames taken.
    template <class F> int stepUntil(F done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) world.step(), ++frames;
        return frames;
    }
    // The award keys of the point pop-ups still showing, oldest first.
    static std::vector<std::string> awards() {
        std::vector<std::string> keys;
        for (auto& e : Pelko::instEffects)
            if (auto* p = dynamic_cast<Points*>(e.get()))
                keys.push_back(p->GFX->image->name.substr(std::string("effect_points_").size()));
        return keys;
    }
    template <class T> static size_t count(const std::vector<std::unique_ptr<Entry>>& list) {
        return size_t(std::count_if(list.begin(), list.end(),
                                    [](auto& e) { return dynamic_cast<T*>(e.get()) != nullptr; }));
    }
    static bool has(const Enemy& e) {
        for (auto& p : Pelko::instEnemies)
            if (p.get() == &e) return true;
        return false;
    }
    // The hero falls onto a box whose top is at `top`, from a little above it.
    static void dropHeroOn(double x, double top) {
        Player::pX = int32_t(x), Player::pY = int32_t(top) - int32_t(Player::pHei) - 6;
        Player::gravity = 4;
    }
};

// --- Walking and falling ------------------------------------------------------------------

TEST_F(Enemies, AWalkerFacingLeftAgainstAWallTurnsWithoutMoving) {
    world.loadMap(mapOf({"   M  ", "MMMMMM", "MMMMMM"}));
    Player::pX = 0;
    auto& m = add<Mobbit>(100, uint32_t(kOnGround));
    ASSERT_EQ(m.dir, -1);
    m.active = true;
    world.step();
    EXPECT_EQ(m.eX, 100);
    EXPECT_EQ(m.dir, 1);
}

TEST_F(Enemies, WalkersThatMeetTurnAwayUndoingTheStepThatTouched) {
    Player::pX = 0; // both are in the view from the start
    auto& a = add<Mobbit>(100, uint32_t(kOnGround));
    auto& b = add<Mobbit>(125, uint32_t(kOnGround));
    a.dir = 1, b.dir = -1;
    a.active = b.active = true;
    world.step(2);
    // b (updated first) steps to 123, then a's probe at 122..123 touches it on 102.
    EXPECT_EQ(b.eX, 123);
    EXPECT_EQ(a.eX, 101);
    EXPECT_EQ(a.dir, -1);
    EXPECT_EQ(b.dir, -1);
}

TEST_F(Enemies, AStandingWalkerSinksAPixelEverySecondUpdateAndIsPutBack) {
    Player::pX = 0;
    auto& m = add<Mobbit>(100, uint32_t(kOnGround));
    for (int i = 0; i < 6; ++i) {
        world.step();
        EXPECT_EQ(m.eY, kOnGround);
        EXPECT_LT(m.gravity, 1);
    }
}

TEST_F(Enemies, AWalkerKeepsItsDirectionThroughAFallAndLandsOnTheTileTop) {
    world.loadMap(mapOf({"MMMMM        ", "MMMMMMMMMMMMM", "MMMMMMMMMMMMM"}));
    Player::pX = 0;
    auto& m = add<Mobbit>(100, 279); // on the ledge whose top is at y 300
    m.dir = 1;
    stepUntil([&] { return m.eX > 150 && m.gravity == 0; });
    EXPECT_EQ(m.dir, 1);
    EXPECT_EQ(m.eY, 304);
}

TEST_F(Enemies, AnInactiveWalkerStaysPutAndHarmlessUntilTheHeroComesNear) {
    struct Case {
        const char* what;
        double x;
        int32_t scrollEdge;
        bool wakes;
    } cases[] = {
        {"beyond the view and the hero", 700, 0, false},
        {"inside the view from the camera limit", 399, 0, true},
        {"at the view's width", 400, 0, false},
        {"the limit has moved on", 700, 301, true},
    };
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        Pelko::scrollEdge = c.scrollEdge;
        Player::pX = int32_t(c.x) + 250, Player::pY = kSmallHeroOnGround; // just out of reach
        auto& m = add<Mobbit>(uint32_t(c.x), uint32_t(kOnGround));
        world.step(3);
        EXPECT_EQ(m.active, c.wakes) << c.what;
        EXPECT_EQ(m.eX != c.x, c.wakes) << c.what;
    }
    Pelko::scrollEdge = 0;
    Pelko::instEnemies.clear();
    auto& m = add<Mobbit>(700, uint32_t(kOnGround));
    Player::pX = 700 - 249;
    world.step();
    EXPECT_TRUE(m.active);
    EXPECT_EQ(m.eX, 700) << "the update that wakes it does nothing else";
}

// --- The hero meets a walker -------------------------------------------------------------

TEST_F(Enemies, StompingAWalkerFlattensItBouncesTheHeroAndGives100) {
    auto& m = add<Mobbit>(300, uint32_t(kOnGround));
    m.active = true;
    dropHeroOn(300, kOnGround);
    world.takeEffects();
    stepUntil([&] { return !has(m); }, 5);
    ASSERT_FALSE(has(m));
    EXPECT_EQ(Player::gravity, -7);
    EXPECT_EQ(Player::pY + int32_t(Player::pHei), int32_t(kOnGround));
    EXPECT_EQ(awards(), (std::vector<std::string>{"100"}));
    EXPECT_EQ(count<Mobbit_Stomped>(Pelko::instEffects), 1u);
    auto sounds = world.takeEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "stomp"), sounds.end());
    EXPECT_EQ(Player::pSize, 0u);
    EXPECT_EQ(Player::shield, 0u) << "the hero was not hurt";
}

TEST_F(Enemies, TouchingAWalkerFromTheSideHurtsTheHero) {
    auto& m = add<Mobbit>(300, uint32_t(kOnGround));
    m.active = true;
    Player::pSize = 1, Player::pHei = 45, Player::pY = 280;
    Player::pX = 300 - 22 + 2; // overlapping its left side, feet on the ground
    world.step();
    EXPECT_TRUE(has(m));
    EXPECT_EQ(Player::pSize, 0u);
    EXPECT_EQ(Player::shield, 100u);
}

TEST_F(Enemies, AStarredHeroKnocksWalkersOffFor200AtHisCorner) {
    auto& m = add<Mobbit>(300, uint32_t(kOnGround));
    m.active = true;
    Player::starred = 300;
    dropHeroOn(300, kOnGround); // even from above: a starred hero stomps nothing
    world.takeEffects();
    world.step(2);
    EXPECT_FALSE(has(m));
    EXPECT_EQ(count<Mobbit_Stomped>(Pelko::instEffects), 0u);
    EXPECT_EQ(count<Enemy_Fire>(Pelko::instEffects), 1u);
    EXPECT_EQ(awards(), (std::vector<std::string>{"200"}));
    auto sounds = world.takeEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "kick"), sounds.end());
}

TEST_F(Enemies, AFlattenedWalkerDropsToTheGroundAndFadesOverItsLast25Frames) {
    Pelko::instEffects.push_back(std::make_unique<Mobbit_Stomped>(200, 200));
    auto* flat = dynamic_cast<Mobbit_Stomped*>(Pelko::instEffects.back().get());
    auto picture = flat->GFX;
    std::vector<double> alphas;
    for (int i = 0; i < 49; ++i) world.step(), alphas.push_back(picture->alpha);
    EXPECT_EQ(flat->fY, kOnGround);
    EXPECT_EQ(picture->y, kOnGround - 4);
    EXPECT_GE(alphas[23], 1); // timer 26
    EXPECT_NEAR(alphas[25], 24 / 25.0, 1e-12);
    EXPECT_NEAR(alphas[48], 1 / 25.0, 1e-12);
    world.step();
    EXPECT_EQ(count<Mobbit_Stomped>(Pelko::instEffects), 0u);
    EXPECT_EQ(picture->parent(), nullptr);
}

TEST_F(Enemies, AWalkerFallingOutOfTheLevelIsKnockedOffFarBelowIt) {
    world.loadMap(mapOf({"MMMM   ", "MMMM   ", "MMMM   "}));
    Player::pX = 0;
    auto& m = add<Mobbit>(130, 100);
    double lowest = 0;
    stepUntil([&] {
        if (has(m)) lowest = m.eY;
        return !has(m);
    });
    EXPECT_FALSE(has(m));
    EXPECT_GT(lowest, 15 * 25 + 240);
    EXPECT_EQ(count<Enemy_Fire>(Pelko::instEffects), 0u) << "its knock-off ends at once";
}

} // namespace
