// Cannons and their bullets, and the hidden launchers of leaping hazards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "objects/enemies/Bullet.hpp"
#include "objects/enemies/Cannon.hpp"
#include "objects/enemies/Enemy_Fall.hpp"
#include "objects/enemies/Jumper.hpp"
#include "objects/enemies/JumperThrower.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

template <class T> T* lastEnemy() {
    return Pelko::instEnemies.empty() ? nullptr : dynamic_cast<T*>(Pelko::instEnemies.back().get());
}

struct Launchers : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        world.loadMap(flatMap(80));
        Random::seed(11);
        heroAt(1000);
        world.takeEffects();
    }
    static void heroAt(int32_t x) { Player::ResetPlayer(x, 301); }
    static void bigHeroAt(int32_t x) {
        Player::ResetPlayer(x, 280);
        Player::pSize = 1, Player::pHei = 45;
    }
    static Bullet* bulletAt(uint32_t x, uint32_t y) {
        Pelko::instEnemies.push_back(std::make_unique<Bullet>(x, y));
        return lastEnemy<Bullet>();
    }
};

TEST_F(Launchers, ACannonIsASolidTileThatReloadsInSixtyToOneHundredFiftyNineFrames) {
    EXPECT_FALSE(Pelko::levelColl(1010, 310));
    std::set<uint32_t> waits;
    for (int i = 0; i < 2000; ++i) waits.insert(Cannon(1000, 300).wait);
    EXPECT_EQ(waits.size(), 100u);
    EXPECT_EQ(*waits.begin(), 60u);
    EXPECT_EQ(*waits.rbegin(), 159u);
    EXPECT_TRUE(Pelko::levelColl(1010, 310)); // the hero stands on it, walkers turn at it
    EXPECT_EQ(nameAt(*Pelko::layerEffects, 1000, 300), "Wall_T");
}

TEST_F(Launchers, ACannonFiresOnlyAtAHeroFarLeftOrBetween100And300ToTheRight) {
    struct Case {
        int32_t dx; // the hero's x less the cannon's
        bool fires;
        bool heard;
    } cases[] = {{-1000, true, false}, {-305, true, false}, {-101, true, true},
                 {-100, false, false}, {0, false, false},   {100, false, false},
                 {101, true, true},    {299, true, true},   {300, false, false}};
    for (auto [dx, fires, heard] : cases) {
        Pelko::instObjects.clear();
        Pelko::instEnemies.clear();
        Pelko::instObjects.push_back(std::make_unique<Cannon>(1200, 250));
        auto* cannon = static_cast<Cannon*>(Pelko::instObjects.back().get());
        heroAt(1200 + dx);
        cannon->wait = 2;
        world.step();
        EXPECT_TRUE(Pelko::instEnemies.empty()); // not yet
        world.takeEffects();
        Pelko::sounds = false; // the shot is heard whatever the switch says
        world.step();
        Pelko::sounds = true;
        auto played = world.takeEffects();
        EXPECT_EQ(Pelko::instEnemies.size(), fires ? 1u : 0u) << dx;
        EXPECT_EQ(std::count(played.begin(), played.end(), "cannon"), heard ? 1 : 0) << dx;
        EXPECT_GE(cannon->wait, 60u) << dx; // reloaded either way
        if (auto* bullet = lastEnemy<Bullet>()) {
            EXPECT_EQ(bullet->eX, 1202);
            EXPECT_EQ(bullet->eY, 253);
            EXPECT_EQ(bullet->dir, dx > 0 ? 3 : -3);
            world.step(); // its first update: a silent shot is already out of range
            EXPECT_EQ(Pelko::instEnemies.size(), heard ? 1u : 0u) << dx;
        }
    }
}

TEST_F(Launchers, ABulletFliesStraightThroughTilesUntilItIs300PixelsFromTheHero) {
    auto* bullet = bulletAt(800, 320); // low enough to cut through the floor
    bigHeroAt(1000);
    int frames = 0;
    while (lastEnemy<Bullet>() && frames < 200) {
        EXPECT_EQ(bullet->eY, 320);
        world.step();
        ++frames;
        if (lastEnemy<Bullet>()) {
            EXPECT_EQ(bullet->eX, 800 + 3 * frames);
        }
    }
    // It met the hero on the way: going right at 3 px a frame it passed through him.
    EXPECT_EQ(Player::pSize, 0u);
    EXPECT_EQ(frames, (1301 - 800 + 2) / 3); // removed once beyond 1300
}

TEST_F(Launchers, ABulletFacesItsWayAndTurnsItsPicturesEveryEightFrames) {
    auto* left = bulletAt(1200, 200);
    EXPECT_EQ(left->dir, -3);
    auto& pic = *left->frames.picture;
    std::vector<size_t> shown;
    for (int i = 0; i < 34; ++i) {
        if (i % 8 == 0) shown.push_back(left->frames.shown());
        world.step();
    }
    EXPECT_EQ(shown, (std::vector<size_t>{2, 1, 0, 1, 2}));
    EXPECT_EQ(pic.scaleX, -1);
    EXPECT_EQ(pic.x, left->eX - 2 + 25);
    EXPECT_EQ(pic.y, 198);
    auto* right = bulletAt(900, 200);
    world.step();
    EXPECT_EQ(right->frames.picture->scaleX, 1);
    EXPECT_EQ(right->frames.picture->x, right->eX - 2);
}

TEST_F(Launchers, AStompedBulletFallsUpsideDownWithoutPoints) {
    bulletAt(1000, 260);
    bigHeroAt(1000);
    Player::pY = 215; // his feet just above it, coming down
    Player::gravity = 2;
    auto points = Pelko::Hud->Pnts;
    world.takeEffects();
    world.step(2);
    EXPECT_EQ(countOf<Bullet>(Pelko::instEnemies), 0u);
    EXPECT_EQ(countOf<Enemy_Fall>(Pelko::instEffects), 1u);
    EXPECT_EQ(countOf<Points>(Pelko::instEffects), 0u);
    EXPECT_EQ(Pelko::Hud->Pnts, points);
    EXPECT_LT(Player::gravity, 0); // bounced
    EXPECT_EQ(Player::shield, 0u);
    auto played = world.takeEffects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "stomp"), 1);
}

TEST_F(Launchers, StarsShellsAndFireballsPassThroughABullet) {
    auto* bullet = bulletAt(1010, 300);
    bigHeroAt(1000);
    Player::starred = 300;
    Player::hitStomp = true; // as the starred hero's update leaves it
    world.step(3);
    EXPECT_EQ(lastEnemy<Bullet>(), bullet); // flies on
    EXPECT_EQ(Player::pSize, 1u);           // unharmed
    EXPECT_EQ(countOf<Points>(Pelko::instEffects), 0u);
    // Its corner is the only point other enemies and fireballs can touch; it declines them all.
    int32_t x = int32_t(bullet->eX), y = int32_t(bullet->eY);
    EXPECT_EQ(Pelko::enemyShellHit(-1, x - 5, y - 5, 21, 21, 1), 0);
    EXPECT_FALSE(Pelko::enemyHitFireball(x - 4, y - 4, 9, 9, 6));
    EXPECT_EQ(lastEnemy<Bullet>(), bullet);
    EXPECT_EQ(countOf<Points>(Pelko::instEffects), 0u);
}

// When a launcher sends up its jumpers: update numbers counted from its first.
struct Timing {
    const char* name;
    uint32_t wai, amo, pau;
    std::vector<int> launches; // within the first 200 updates
};

class LaunchTiming : public Launchers, public ::testing::WithParamInterface<Timing> {
  protected:
    // A jumper launched in this frame's enemy walk has not moved from its launcher yet.
    static bool launchedThisFrame() {
        auto* jumper = lastEnemy<Jumper>();
        return jumper && jumper->eY == 350;
    }
};

TEST_P(LaunchTiming, LaunchesInBurstsWithPausesAndRests) {
    const Timing& t = GetParam();
    Pelko::instEnemies.push_back(
        std::make_unique<JumperThrower>(600, 350, -9, 0, t.wai, t.amo, t.pau));
    std::vector<int> launches;
    for (int update = 1; update <= 200; ++update) {
        world.step();
        if (launchedThisFrame()) launches.push_back(update);
    }
    EXPECT_EQ(launches, t.launches);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, LaunchTiming,
    ::testing::Values(
        // The game's own launcher waits 180 between single jumpers: one every 181 updates.
        Timing{"OneEvery181", 180, 1, 0, {181}}, Timing{"OneEvery41", 40, 1, 0, {41, 82, 123, 164}},
        Timing{"TwoThreeApartThenARest", 10, 2, 2, {13,  16,  29,  32,  45,  48,  61,  64,
                                                    77,  80,  93,  96,  109, 112, 125, 128,
                                                    141, 144, 157, 160, 173, 176, 189, 192}},
        Timing{"NoRestAtAll", 0, 1, 0,
               [] {
                   std::vector<int> every;
                   for (int u = 1; u <= 200; ++u) every.push_back(u);
                   return every;
               }()},
        // A burst of 0 wraps its counter round: after the first wait it never rests again.
        Timing{"BurstOfNothingNeverRests",
               100,
               0,
               9,
               {110, 120, 130, 140, 150, 160, 170, 180, 190, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launchers, TheGamesLauncherSendsJumpersStraightUpAtEightOrNine) {
    Pelko::instEnemies.push_back(std::make_unique<JumperThrower>(5075, 350, -9, 0, 180, 1, 0));
    int eights = 0, nines = 0;
    for (int burst = 0; burst < 60; ++burst) {
        world.step(181);
        auto* jumper = lastEnemy<Jumper>();
        ASSERT_NE(jumper, nullptr);
        // Launched in this frame's enemy walk, it has not moved yet.
        EXPECT_EQ(jumper->eY, 350);
        EXPECT_EQ(jumper->horimov, 0);
        EXPECT_TRUE(jumper->gravity == -8 || jumper->gravity == -9) << jumper->gravity;
        (jumper->gravity == -8 ? eights : nines) += 1;
        Pelko::instEnemies.resize(1);
    }
    EXPECT_GT(eights, 15);
    EXPECT_GT(nines, 15);
}

TEST_F(Launchers, AJumperRisesTurnsOverFallsThroughTilesAndLeaves) {
    Pelko::instEnemies.push_back(std::make_unique<Jumper>(600, 350, 0.5, -9));
    auto* jumper = lastEnemy<Jumper>();
    auto& pic = *jumper->frames.picture;
    EXPECT_EQ(pic.x, 601);
    EXPECT_EQ(pic.y, 352);
    EXPECT_EQ(pic.scaleY, 1);
    std::vector<size_t> shown;
    double top = 350;
    int frames = 0;
    while (lastEnemy<Jumper>() == jumper && frames < 300) {
        world.step();
        ++frames;
        if (lastEnemy<Jumper>() != jumper) break;
        top = std::min(top, jumper->eY);
        if (frames % 4 == 0) shown.push_back(jumper->frames.shown());
        bool falling = jumper->gravity >= 0;
        EXPECT_EQ(pic.scaleY, falling ? -1 : 1);
        EXPECT_EQ(pic.y, jumper->eY + (falling ? 22 : 2));
        EXPECT_EQ(pic.x, jumper->eX + 1);
    }
    EXPECT_NEAR(top, 143, 0.5); // 45 updates up: 9 + 8.8 + ... + 0.2 = 207 px
    EXPECT_EQ(std::vector<size_t>(shown.begin(), shown.begin() + 4),
              (std::vector<size_t>{1, 2, 0, 1}));
    // Removed once below the level's bottom plus 200, falling through the floor to get there.
    EXPECT_EQ(frames, 45 + 67);
    // Exactly: at y 575 it is still there, past it gone.
    Pelko::instEnemies.push_back(std::make_unique<Jumper>(600, 570, 0, 5));
    world.step();
    EXPECT_EQ(Pelko::instEnemies.size(), 1u);
    world.step();
    EXPECT_TRUE(Pelko::instEnemies.empty());
}

TEST_F(Launchers, AJumperHurtsOnAnyTouchAndSpendsFireballsForPoints) {
    Pelko::instEnemies.push_back(std::make_unique<Jumper>(1005, 300, 0, 0));
    auto* jumper = lastEnemy<Jumper>();
    bigHeroAt(1000);
    world.step(3);
    EXPECT_EQ(Pelko::stompID, -1);
    EXPECT_EQ(Player::pSize, 0u);
    // A star passes through it.
    Pelko::enemyStarHit(1000, 280, 30, 45, 1);
    EXPECT_EQ(lastEnemy<Jumper>(), jumper);
    EXPECT_EQ(countOf<Points>(Pelko::instEffects), 0u);
    // A fireball is spent on it for 200 points, and it leaps on.
    int32_t x = int32_t(jumper->eX), y = int32_t(jumper->eY);
    EXPECT_TRUE(Pelko::enemyHitFireball(x + 2, y + 2, 9, 9, 6));
    EXPECT_EQ(lastEnemy<Jumper>(), jumper);
    EXPECT_EQ(countOf<Points>(Pelko::instEffects), 1u);
    // Its launcher is a point nothing takes: shells and stars pass; a fireball would be spent.
    Pelko::instEnemies.push_back(std::make_unique<JumperThrower>(1500, 300, -9, 0, 180, 1, 0));
    Pelko::enemyStarHit(1490, 290, 22, 45, 1);
    EXPECT_EQ(Pelko::enemyShellHit(-1, 1490, 290, 21, 21, 1), 0);
    EXPECT_EQ(Pelko::instEnemies.size(), 2u);
    EXPECT_TRUE(Pelko::enemyHitFireball(1496, 296, 9, 9, 6));
    EXPECT_EQ(Pelko::instEnemies.size(), 2u);
}

} // namespace
