// The winged walkers, which a stomp turns into walkers of their colour, and the cloud rider,
// which throws spiked balls and comes back after every stomp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/enemies/FlyGreen.hpp"
#include "objects/enemies/FlyRed.hpp"
#include "objects/enemies/Nimbrel.hpp"
#include "objects/enemies/Nimbrel_Stomped.hpp"
#include "objects/enemies/Prickel.hpp"
#include "objects/enemies/PrickelShell.hpp"
#include "objects/enemies/ShellkinGreen.hpp"
#include "objects/enemies/ShellkinRed.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr int32_t kSmallHeroOnGround = 301; // flatMap's ground top is at y 325

// Gives the tests a level 1500 px wide with the small hero standing at x 1000, plus helpers to
// place enemies, find them again and tell what a touch did to him.
struct Flyers : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        world.loadMap(flatMap(60));
        Player::ResetPlayer(1000, kSmallHeroOnGround);
        // A fixed seed makes every run draw the same numbers. The checks on the shortest and
        // longest random waits of the cloud rider depend on which ones come up.
        Random::seed(5);
    }
    // The list owns the enemy. The reference stays good while the list grows, since the enemy
    // itself does not move, but it dangles once the enemy is removed.
    template <class T, class... A> T& add(A&&... args) {
        Pelko::instEnemies.push_back(std::make_unique<T>(std::forward<A>(args)...));
        return static_cast<T&>(*Pelko::instEnemies.back());
    }
    // Compares addresses and reads nothing from the enemy, so it can be asked about one that has
    // already been removed.
    static bool has(const Enemy& e) {
        return std::any_of(Pelko::instEnemies.begin(), Pelko::instEnemies.end(),
                           [&](auto& p) { return p.get() == &e; });
    }
    template <class T> static size_t count(const std::vector<std::unique_ptr<Entry>>& list) {
        return size_t(std::count_if(list.begin(), list.end(),
                                    [](auto& e) { return dynamic_cast<T*>(e.get()) != nullptr; }));
    }
    template <class T> static T* first() {
        for (auto& e : Pelko::instEnemies)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    // The hero, falling, reaches a box whose top is at `top` in his next update.
    static void heroLandsOn(double x, double top) {
        // Sets his feet exactly on `top`: for a top of 200 and a height of 24 he is put at y 176.
        // The casts keep the subtraction signed.
        Player::pX = int32_t(x), Player::pY = int32_t(top) - int32_t(Player::pHei);
        Player::gravity = 1;
    }
    // Takes the recorded sounds away as it looks, so ask once per step: a second question about
    // the same step finds nothing. Tests call takeEffects before a step to drop older sounds.
    bool heard(const std::string& sound) {
        auto played = world.takeEffects();
        return std::find(played.begin(), played.end(), sound) != played.end();
    }
    // A hit that he survives leaves him blinking, and a deadly one takes control away, so both
    // signs are checked. The shield must be 0 beforehand or it reads as a hit.
    static bool heroHurt() { return Player::shield > 0 || !Pelko::playerControllable; }
};

// --- Winged walkers -----------------------------------------------------------------------

TEST_F(Flyers, TheGreenOneWalksTowardTheHeroAndHopsFromEveryLanding) {
    auto& f = add<FlyGreen>(300, 304);
    Player::pX = 540; // near enough to wake it, too far to be reached
    world.step();     // wakes
    std::vector<int> landings;
    double top = 304;
    for (int u = 1; u <= 200; ++u) {
        world.step();
        // The waking update does not move it, so the first counted one brings it to 301. After 200
        // it is at 500, still short of the hero at 540.
        EXPECT_EQ(f.eX, 300 + u) << "a pixel an update toward the hero";
        if (f.gravity == -4) {
            EXPECT_EQ(f.eY, 304) << "stands on the ground as it takes off";
            landings.push_back(u);
        }
        top = std::min(top, f.eY);
    }
    ASSERT_GE(landings.size(), 4u);
    for (size_t i = 2; i < landings.size(); ++i)
        EXPECT_EQ(landings[i] - landings[i - 1], landings[1] - landings[0]);
    // It takes off at -4 and loses 0.2 an update, so it rises 3.8 + 3.6 + ... + 0.2 = 38 px, from
    // 304 to 266.
    EXPECT_EQ(top, 266) << "hops 38 px high";
    EXPECT_EQ(f.GFX.picture->x, f.eX - 2);
    EXPECT_EQ(f.GFX.picture->y, f.eY - 16);
}

TEST_F(Flyers, TheRedOneHoversThroughItsBandFacingTheHeroAndNeverMovesSideways) {
    auto& f = add<FlyRed>(600, 100);
    Player::pX = 700;
    world.step();
    world.step();
    EXPECT_GT(f.eY, 100) << "it starts downward";
    double lowest = 0, highest = 1000, last = f.eY;
    for (int u = 0; u < 600; ++u) {
        // The hero changes sides halfway. The flyer must turn to face him in that same update
        // while its x stays at 600.
        if (u == 300) Player::pX = 500;
        world.step();
        // Held at 2 only after its move, so a move may reach 2.1.
        EXPECT_LE(std::abs(f.eY - last), 2.1 + 1e-9);
        last = f.eY;
        lowest = std::max(lowest, f.eY), highest = std::min(highest, f.eY);
        EXPECT_EQ(f.eX, 600);
        EXPECT_EQ(f.dir, u < 300 ? 1 : -1);
    }
    // It overshoots both edges of the band while its speed turns round.
    EXPECT_GT(lowest, 200);
    EXPECT_LT(lowest, 225);
    EXPECT_LT(highest, 100);
    EXPECT_GT(highest, 75);
}

// Where its swing turns (the last update at each extreme): 19.8 px past the band's lower edge
// on update 79, 21 px above its start on update 167, and so on every 176 updates.
TEST_F(Flyers, TheRedOneTurnsAtTheSameHeightsEveryCycle) {
    auto& f = add<FlyRed>(600, 100);
    Player::pX = 700;
    std::vector<std::pair<int, double>> turns;
    double last = f.eY, step = 0;
    for (int u = 1; u <= 520; ++u) {
        world.step();
        double now = f.eY - last;
        if (now == 0) continue; // at rest for an update as its speed passes zero
        // A turn is noticed only on the first move the other way, so it is booked to the update
        // before, when the flyer was at rest or at its extreme.
        if (step != 0 && (now > 0) != (step > 0)) turns.push_back({u - 1, last});
        step = now, last = f.eY;
    }
    // The turns fall on updates 79, 167, 255, 343, 431 and 519. The last is seen only when it
    // moves again on 520, so a shorter loop would miss it.
    ASSERT_EQ(turns.size(), 6u);
    for (size_t i = 0; i < turns.size(); ++i) {
        bool low = i % 2 == 0;
        EXPECT_EQ(turns[i].first, (low ? 79 : 167) + 176 * int(i / 2)) << i;
        // The first descent: 0.1 to 2.0 px a move covers 21 px, 38 moves of 2.1 reach 200.8, just
        // past the lower edge, and slowing from 1.9 to 0.1 adds 19, which makes 219.8. With the
        // waking update that is 78 updates, and it rests on the 79th.
        EXPECT_NEAR(turns[i].second, low ? 219.8 : 79, 1e-9) << i;
    }
}

TEST_F(Flyers, TheRedOneWakesForANearHeroOrAnywhereWhenPlacedInTheFirst400Pixels) {
    struct Case {
        uint32_t x;
        int32_t heroX;
        bool moves;
    } cases[] = {{399, 1400, true}, {400, 1400, false}, {900, 1140, true}, {900, 1150, false}};
    // The first pair shows the limit of the placing rule, 399 against 400, with the hero far away.
    // The second shows the waking distance: 240 px wakes it and 250 does not.
    for (auto [x, heroX, moves] : cases) {
        Pelko::instEnemies.clear();
        auto& f = add<FlyRed>(x, 100);
        Player::pX = heroX;
        // One update goes to waking, so more are needed before a move can show.
        world.step(3);
        EXPECT_EQ(f.eY != 100, moves) << x << " with the hero at " << heroX;
    }
}

TEST_F(Flyers, TheFlyersCountTheHeroAsAboveAlsoWhenHisFeetWereLevelWithTheirTopPlus5) {
    for (int32_t feet : {205, 206}) {
        Pelko::instEnemies.clear();
        Pelko::stompID = -1;
        Player::ResetPlayer(300, feet - 24);
        Player::gravity = 0;
        auto& f = add<FlyGreen>(300, 200);
        f.active = true;
        f.gravity = -0.2; // in the air and at the top of a hop: it stays at y 200
        // Called directly so that the hero stays exactly where he was put. The 0 is the flyer's
        // index in the list, which is what stompID holds after a stomp; -1 stands for none.
        f.Update(0);
        EXPECT_EQ(f.eY, 200);
        EXPECT_EQ(Pelko::stompID, feet == 205 ? 0 : -1) << feet;
        EXPECT_EQ(heroHurt(), feet == 206) << feet;
    }
}

TEST_F(Flyers, AStompedFlyerLeavesAWalkerOfItsColourWithoutPoints) {
    for (bool red : {false, true}) {
        Pelko::instEnemies.clear();
        Pelko::instEffects.clear();
        Player::ResetPlayer(900, kSmallHeroOnGround);
        // The cast gives both branches the common type Enemy&, without which the conditional would
        // not compile.
        Enemy& flyer = red ? static_cast<Enemy&>(add<FlyRed>(900, 200)) : add<FlyGreen>(900, 200);
        flyer.active = true;
        heroLandsOn(flyer.eX, flyer.eY);
        world.takeEffects();
        world.step();
        const char* k = red ? "red" : "green";
        ASSERT_FALSE(has(flyer)) << k;
        ASSERT_EQ(Pelko::instEnemies.size(), 1u) << k;
        auto* walker = dynamic_cast<ShelledWalker*>(Pelko::instEnemies[0].get());
        ASSERT_NE(walker, nullptr) << k;
        EXPECT_EQ(dynamic_cast<ShellkinRed*>(walker) != nullptr, red) << k;
        EXPECT_EQ(dynamic_cast<ShellkinGreen*>(walker) != nullptr, !red) << k;
        // The green one walks a pixel in the update in which it is stomped, so its walker starts
        // at 899; the red one never moves sideways.
        EXPECT_EQ(walker->eX, red ? 900 : 899) << k << ": where the flyer was";
        EXPECT_EQ(walker->eY, 200) << k;
        EXPECT_EQ(walker->Mode, ShelledWalker::Walking);
        EXPECT_FALSE(walker->active) << k << ": it wakes on its first update";
        EXPECT_EQ(Player::gravity, -7) << k << ": bounced";
        EXPECT_TRUE(shownAwards().empty()) << k;
        EXPECT_TRUE(heard("stompduck")) << k;
        EXPECT_FALSE(heroHurt()) << k;

        // The walker falls to the ground, and a stomp on it gives 200 and a shell.
        Player::ResetPlayer(1300, kSmallHeroOnGround);
        // Woken by hand, because the hero has been moved 400 px away to keep him clear while it
        // falls.
        walker->active = true;
        for (int u = 0; u < 60 && walker->eY < 304; ++u) world.step();
        ASSERT_EQ(walker->eY, 304) << k;
        heroLandsOn(walker->eX, walker->eY);
        world.step();
        EXPECT_EQ(walker->Mode, ShelledWalker::Resting) << k;
        EXPECT_EQ(shownAwards(), (std::vector<std::string>{"200"})) << k;
    }
}

TEST_F(Flyers, AStarKnocksAFlyerOffWithItsFirstPictureAndAFallOutDoesToo) {
    for (bool red : {false, true}) {
        Pelko::instEnemies.clear();
        Pelko::instEffects.clear();
        Enemy& f = red ? static_cast<Enemy&>(add<FlyRed>(300, 295)) : add<FlyGreen>(300, 304);
        Player::ResetPlayer(290, kSmallHeroOnGround);
        Player::starred = 300;
        world.step(2);
        Player::starred = 0;
        EXPECT_FALSE(has(f));
        ASSERT_EQ(count<Enemy_Fire>(Pelko::instEffects), 1u);
        EXPECT_EQ(shownAwards(), (std::vector<std::string>{"200"}));
        EXPECT_TRUE(Pelko::instEnemies.empty()) << "no walker is left behind";
    }
    // Over a pit, the green one hops down out of the level and is knocked off far below it.
    auto rows = flatMap(60);
    // Takes the ground out from under x 125 to 524, so the flyer at 300 has nowhere to land.
    for (size_t r : {13u, 14u}) rows[r].replace(5, 16, std::string(16, ' '));
    world.loadMap(rows);
    Pelko::instEffects.clear();
    auto& f = add<FlyGreen>(300, 304);
    f.active = true;
    int updates = 0;
    while (has(f) && updates < 300) world.step(), ++updates;
    EXPECT_FALSE(has(f));
    EXPECT_EQ(count<Enemy_Fire>(Pelko::instEffects), 0u) << "its picture ended at once";
}

// --- The cloud rider ---------------------------------------------------------------------

TEST_F(Flyers, TheCloudRiderChasesWhereTheHeroWillBeAtItsOwnHeight) {
    auto& n = add<Nimbrel>(500, 50);
    EXPECT_FALSE(n.bounce);
    Player::pX = 1000;
    double fastest = 0, last = n.eX;
    for (int u = 0; u < 150; ++u) {
        world.step();
        fastest = std::max(fastest, std::abs(n.eX - last));
        last = n.eX;
        EXPECT_EQ(n.eY, 50);
    }
    EXPECT_EQ(fastest, 6);
    EXPECT_LT(std::abs(n.eX - 1000), 150) << "it swings about the hero";
    EXPECT_EQ(n.GFX.picture->x, n.eX - 2);
    EXPECT_EQ(n.GFX.picture->y, 48);

    // A hero running right is chased ten updates ahead: 5 px short of the rider is enough.
    n.eX = 1000, n.moveX = 0;
    Player::pX = 995, Player::speed = 100;
    n.Update(0);
    // The rider gains 0.3 px an update toward its target. Without the look ahead, a hero at 995
    // would pull it left and give -0.3.
    EXPECT_DOUBLE_EQ(n.moveX, 0.3);
}

TEST_F(Flyers, TheCloudRiderThrowsEvery250UpdatesAndInLevel13Every151To200) {
    // Levels 12 and 14 are there to show that the random wait belongs to 13 alone and does not
    // start or end a level off.
    for (uint32_t level : {0u, 12u, 13u, 14u}) {
        Pelko::instEnemies.clear();
        Pelko::levelid = level;
        Pelko::sounds = false; // its throw is heard whatever the switch says
        auto& n = add<Nimbrel>(1000, 50);
        world.takeEffects();
        std::vector<int> throws;
        int pose = 0;
        // Long enough for 17 throws at a fixed 250 updates (4250 / 250), and for at least 21 where
        // the later waits are 200 or less.
        for (int u = 1; u <= 250 + 200 * 20; ++u) {
            world.step();
            // The rider was added first, so cutting the list to one entry keeps it and `n` stays
            // valid.
            Pelko::instEnemies.resize(1); // its balls go at once, so that none lands on the hero
            if (pose == 0 && n.GFX.shown() == 1) pose = u;
            if (heard("nimbrel")) {
                throws.push_back(u);
                EXPECT_EQ(n.GFX.shown(), 0u);
            }
        }
        // Switched back before the ASSERT below, which would leave the test at once on failure and
        // keep the sounds off.
        Pelko::sounds = true;
        ASSERT_GE(throws.size(), 17u) << level;
        // The first wait is 250 in level 13 as well; only the waits after a throw are random
        // there.
        EXPECT_EQ(throws[0], 250) << level;
        EXPECT_EQ(pose, 150) << level << ": the throwing pose";
        int shortest = 1000, longest = 0;
        for (size_t i = 1; i < throws.size(); ++i) {
            shortest = std::min(shortest, throws[i] - throws[i - 1]);
            longest = std::max(longest, throws[i] - throws[i - 1]);
        }
        if (level == 13) {
            EXPECT_GE(shortest, 151);
            EXPECT_LT(shortest, 160);
            EXPECT_LE(longest, 200);
            EXPECT_GT(longest, 190);
        } else {
            EXPECT_EQ(shortest, 250);
            EXPECT_EQ(longest, 250);
        }
    }
    Pelko::levelid = 0;
}

TEST_F(Flyers, TheCloudRidersBallsBecomeSpikedWalkersOnTheGround) {
    auto& n = add<Nimbrel>(1000, 50);
    world.step(249);
    EXPECT_EQ(first<PrickelShell>(), nullptr);
    world.step();
    auto* ball = first<PrickelShell>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->eX, n.eX);
    EXPECT_EQ(ball->eY, 40);
    Player::pX = 200; // out of the way of what lands
    for (int u = 0; u < 200 && !first<Prickel>(); ++u) world.step();
    auto* walker = first<Prickel>();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->eY, 304);
    EXPECT_EQ(first<PrickelShell>(), nullptr);
}

TEST_F(Flyers, TheCloudRiderHoldsItsThrowInsideTilesAndThrowsOnceItIsClear) {
    // Solid cells over x 750 to 1249 in the top four rows.
    auto rows = flatMap(80);
    for (int r = 0; r < 4; ++r) rows[size_t(r)].replace(30, 20, std::string(20, 'M'));
    world.loadMap(rows);
    auto& n = add<Nimbrel>(1000, 50);
    Player::pX = 1000;
    world.step(300);
    // The counter stops at the throwing mark and does not run on, so the throw is due the moment
    // the rider is clear.
    EXPECT_EQ(n.wait, Nimbrel::kThrowAt) << "held";
    EXPECT_EQ(first<PrickelShell>(), nullptr);
    Player::pX = 1400;
    double before = n.eX;
    for (int u = 0; u < 200 && !first<PrickelShell>(); ++u) {
        // Keeps the position from before the step, so that after the throw both sides of the
        // tiles' edge at 1250 can be checked.
        before = n.eX;
        world.step();
    }
    ASSERT_NE(first<PrickelShell>(), nullptr);
    EXPECT_LT(before, 1250) << "the update before, a test point was still in a tile";
    EXPECT_GE(n.eX, 1250);
    EXPECT_EQ(n.wait, 0u);
}

TEST_F(Flyers, OnlyTheHerosFeetFromAboveStompTheCloudRiderAndNoTouchHarmsHim) {
    struct Case {
        const char* how;
        int32_t y;      // the hero's top, against the rider's top at 200
        double gravity; // his vertical speed
        bool stomped;
    } cases[] = {{"landing on it", 176, 1, true},
                 {"from the side", 200, 0, false},
                 {"jumping up into it", 205, -3, false},
                 {"jumping up with his feet inside", 186, -3, false}};
    // With a height of 24 the feet are at 200, 224, 229 and 210 against a top of 200. In the last
    // case they are only 10 px inside, yet he is rising, so it is no stomp.
    for (auto c : cases) {
        Pelko::instEnemies.clear();
        Pelko::instEffects.clear();
        auto& n = add<Nimbrel>(1000, 200);
        Player::ResetPlayer(c.stomped ? 1000 : 990, c.y);
        Player::gravity = c.gravity;
        Player::shield = 0;
        world.step();
        // A stomp does not remove the rider but sends it 3000 px to the right, so its position
        // tells whether it was stomped.
        EXPECT_EQ(n.eX > 2000, c.stomped) << c.how;
        EXPECT_EQ(shownAwards(),
                  c.stomped ? std::vector<std::string>{"1000"} : std::vector<std::string>{})
            << c.how;
        EXPECT_FALSE(heroHurt()) << c.how;
        EXPECT_TRUE(has(n)) << c.how;
    }
}

TEST_F(Flyers, AStompedCloudRiderFallsAsAPictureAndComesBackFrom3000PixelsToTheRight) {
    // 300 columns make the level 7500 px wide, so that x 4000, where the rider is sent, still lies
    // inside it.
    world.loadMap(flatMap(300));
    auto& n = add<Nimbrel>(1000, 200);
    // The second round shows that a rider that has come back can be stomped again, with the same
    // award and the same distance.
    for (int round = 0; round < 2; ++round) {
        Player::ResetPlayer(1000, kSmallHeroOnGround);
        n.eX = 1000, n.moveX = 0;
        heroLandsOn(1000, 200);
        Pelko::instEffects.clear();
        world.takeEffects();
        world.step();
        EXPECT_EQ(n.eX, 4000) << round;
        EXPECT_EQ(Player::gravity, -7) << round;
        EXPECT_EQ(shownAwards(), (std::vector<std::string>{"1000"})) << round;
        EXPECT_TRUE(heard("stomp")) << round;
        auto* fall = dynamic_cast<Nimbrel_Stomped*>(Pelko::instEffects.back().get());
        ASSERT_NE(fall, nullptr);
        EXPECT_EQ(fall->GFX->scaleY, -1) << "upside down";
        EXPECT_EQ(fall->GFX->x, 1000);
        EXPECT_EQ(fall->GFX->image->name, "enemy_nimbrel_1");

        // It comes back toward the hero, who stands at 1000 again.
        Player::ResetPlayer(1000, kSmallHeroOnGround);
        int updates = 0;
        while (n.eX > 1100 && updates < 1000) world.step(), ++updates;
        // At its top speed of 6 the 2900 px back to x 1100 take about 484 updates, and 600 leaves
        // room for gathering speed.
        EXPECT_LT(updates, 600) << round;
        EXPECT_TRUE(has(n));
    }
    // The falling picture leaves 80 px below the level.
    Pelko::instEffects.clear();
    Pelko::instEffects.push_back(std::make_unique<Nimbrel_Stomped>(500, 200));
    auto* fall = static_cast<Nimbrel_Stomped*>(Pelko::instEffects.back().get());
    EXPECT_EQ(fall->GFX->y, 237);
    // 237 + 0.4 (1 + 2 + ... + k) passes 455 at k = 33.
    world.step(32);
    // After 32 updates it is at 448.2 and the 33rd takes it to 461.4. The limit of 455 is the
    // level's height of 375 plus 80.
    EXPECT_EQ(count<Nimbrel_Stomped>(Pelko::instEffects), 1u);
    world.step();
    EXPECT_EQ(count<Nimbrel_Stomped>(Pelko::instEffects), 0u);
}

TEST_F(Flyers, AStarOrAFireballSendsTheCloudRiderAwayWithoutRemovingIt) {
    for (bool star : {true, false}) {
        Pelko::instEnemies.clear();
        Pelko::instEffects.clear();
        auto& n = add<Nimbrel>(1000, 290);
        Player::ResetPlayer(1000, kSmallHeroOnGround);
        if (star) {
            Player::starred = 300;
            world.step();
            Player::starred = 0;
        } else {
            EXPECT_TRUE(Pelko::enemyHitFireball(1005, 295, 9, 9, 1));
        }
        EXPECT_TRUE(has(n));
        // Not exactly 4000, because in the star case the rider may move a few pixels in the same
        // update.
        EXPECT_GE(n.eX, 3990);
        ASSERT_EQ(count<Enemy_Fire>(Pelko::instEffects), 1u);
        EXPECT_EQ(shownAwards(), (std::vector<std::string>{"200"}));
        if (!star) {
            auto* popup = dynamic_cast<Points*>(Pelko::instEffects.back().get());
            ASSERT_NE(popup, nullptr);
            // The rider is moved before its award is shown, so the popup appears near x 4000 and
            // not where the ball struck.
            EXPECT_GT(popup->GFX->x, 3900) << "shown where it was sent";
        }
    }
}

} // namespace
