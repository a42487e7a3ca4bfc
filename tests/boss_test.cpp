// The boss: its arena, its attacks, its hit points and what follows its fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/blocks/Shroom.hpp"
#include "objects/enemies/Enemy_Fall.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/LastLevel.hpp"
#include "objects/enemies/Prickel.hpp"
#include "objects/enemies/Vorgul.hpp"
#include "objects/enemies/VorgulFlame.hpp"
#include "objects/enemies/VorgulKilled.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/DeadPelko.hpp"
#include "objects/player/Player.hpp"
#include "objects/player/PlayerFinish.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

using Event = NullAudio::Event;

// Every level built here is this flat field; an id of 7 or 17 makes it an ending scene.
const LevelSource& fieldLevels() {
    // Built on the first call and kept for the whole run, so the pointer that SetUp stores stays
    // valid through every test. A test that needs another level text builds its own LevelSource
    // and points services.levels at that instead.
    static const LevelSource source(
        LevelDefinition(parseLevel("field.lvl", flatLevelText(40, 50, 301))));
    return source;
}

// A field 40 cells wide with the hero standing on its floor at x 100 and a boss whose arena
// starts at `border`, standing far off on the right.
struct Boss : ::testing::Test {
    TestWorld world;
    // Only a view into Pelko::instEnemies, which owns the boss. Clearing that list, or a step in
    // which the boss falls, leaves the pointer dangling until place() sets it again.
    Vorgul* boss = nullptr;

    void SetUp() override {
        // A fixed seed makes the boss's random choices the same on every run, so a failure can be
        // repeated.
        Random::seed(99);
        Pelko::services.levels = &fieldLevels();
        world.loadMap(flatMap(40));
        Player::ResetPlayer(100, 301);
        Pelko::levelid = 11;
        Pelko::musika = 2;
    }
    void TearDown() override { Pelko::services.levels = nullptr; }

    // Appends a boss to the enemies without removing an earlier one, so a test that loops over
    // cases clears instEnemies first. The border decides whether the arena can lock. With 5000 the
    // hero would have to pass 4800, so the hit and attack tests run without the lock, its music or
    // the sliding edge.
    Vorgul& place(uint32_t x, uint32_t border, uint32_t hape = 6, uint32_t flame = 0,
                  uint32_t hammer = 0, uint32_t hammerno = 3, uint32_t hammerpause = 20) {
        Pelko::instEnemies.push_back(
            std::make_unique<Vorgul>(x, 279, border, hape, flame, hammer, hammerno, hammerpause));
        boss = static_cast<Vorgul*>(Pelko::instEnemies.back().get());
        // Anything heard while the world was set up is dropped, so the tests count music starts
        // and stops from the moment the boss stands there.
        world.audio.events.clear();
        return *boss;
    }

    // Updates only the boss, as the enemy walk would.
    void updateBoss(int times = 1) {
        // Nothing else in the world moves here: the hero stays where the test put him and thrown
        // balls stay in the air, which lets a test tie a change to one update of the boss.
        for (int i = 0; i < times; ++i) boss->Update(0);
    }
};

// --- The arena ------------------------------------------------------------------------------

TEST_F(Boss, TheArenaLocksWhenTheHeroComesNearAndTheViewSlidesToItsEdge) {
    place(900, 500);
    Player::pX = 300; // not yet beyond the edge minus 200
    updateBoss();
    EXPECT_EQ(boss->scroll, Vorgul::kWaiting);
    EXPECT_TRUE(musicStarts(world.audio).empty());
    Player::pX = 301;
    updateBoss();
    EXPECT_EQ(boss->scroll, Vorgul::kSliding);
    EXPECT_EQ(Pelko::checkPoint, 11u);
    EXPECT_EQ(Pelko::musika, 5u);
    // The view's left edge starts 200 behind the hero, 301 - 200 = 101, and slides from there to
    // the arena's edge.
    EXPECT_EQ(Pelko::scrollEdge, 101);
    EXPECT_FALSE(Pelko::scrolling);
    EXPECT_EQ(musicStarts(world.audio),
              (std::vector<std::pair<std::string, double>>{{"music_4", 100}}));
    // The limit of 1000 ends the loop should the slide never finish; the frame count below would
    // then fail instead of the test hanging.
    int frames = 0;
    while (boss->scroll == Vorgul::kSliding && frames < 1000) updateBoss(), ++frames;
    EXPECT_EQ(frames, 399); // one pixel a frame from 101 to 500
    EXPECT_EQ(Pelko::scrollEdge, 500);
    EXPECT_EQ(Pelko::scrollX, -500);
    // The arena's own track came 149 frames after the lock.
    EXPECT_EQ(musicStarts(world.audio).back().first, "music_5");
}

TEST_F(Boss, TheArenaTrackReplacesTheLockTrack149FramesLater) {
    // The edge starts at 200 - 200 = 0, which is already the border, so there is nothing to slide
    // over. The sliding state still lasts until the next update, which turns it into the locked
    // one.
    Player::pX = 200; // where the final arena starts the hero
    place(300, 0);
    updateBoss();
    EXPECT_EQ(boss->scroll, Vorgul::kSliding);
    updateBoss();
    EXPECT_EQ(boss->scroll, Vorgul::kLocked); // an arena at the level's edge locks at once
    // The lock was update 1 and the change to kLocked update 2, so these 147 end at update 149
    // with only the lock's track started. The next one, update 150, is 149 frames after the lock
    // and starts the arena's track.
    updateBoss(147);
    EXPECT_EQ(musicStarts(world.audio).size(), 1u);
    updateBoss();
    EXPECT_EQ(musicStarts(world.audio).back(), (std::pair<std::string, double>{"music_5", 100}));
    // A long further run shows that the arena's track is started once and not again on later
    // frames.
    updateBoss(200);
    EXPECT_EQ(musicStarts(world.audio).size(), 2u);
}

TEST_F(Boss, WithMusicOffTheLockKeepsTheLevelsTrack) {
    Pelko::music = false;
    place(300, 0);
    // With the border at 0 the hero at x 100 sets off the lock at once, and 300 updates reach well
    // past the 149 frames after which the second track would start. Neither track may be heard.
    updateBoss(300);
    EXPECT_EQ(boss->musicFundo, 0u);
    EXPECT_EQ(Pelko::musika, 2u);
    EXPECT_TRUE(musicStarts(world.audio).empty());
    EXPECT_EQ(Pelko::checkPoint, 11u); // the checkpoint counts all the same
}

// Reaching the arena moves the start of every later try of the level up to it.
TEST_F(Boss, ADeathAfterTheLockRestartsTheLevelAtItsCheckpoint) {
    const LevelSource withCheckpoint(LevelDefinition(
        parseLevel("castle.lvl", flatLevelText(40, 50, 301) + "checkpoint-start 450 301\n")));
    Pelko::services.levels = &withCheckpoint;
    // At x 301 the hero passes 500 - 200 and the lock stores the checkpoint, so the next try
    // begins at the checkpoint start, 450. At 300 nothing locks and he comes back at the level's
    // ordinary start, 50.
    for (auto [reached, startX] : {std::pair{true, 450}, {false, 50}}) {
        SCOPED_TRACE(reached);
        // The first case leaves the checkpoint at 11, which would make the second case start at
        // 450 as well.
        Pelko::checkPoint = 0;
        Pelko::Hud->Lives = 2; // a life to lose
        Pelko::clearLevel();
        place(900, 500);
        Player::pX = reached ? 301 : 300;
        updateBoss();
        Pelko::hitPlayer(true);
        // The hit takes control away from the hero, and control coming back marks the new try. The
        // limit keeps a restart that never comes from looping for ever.
        for (int i = 0; i < 1000 && !Pelko::playerControllable; ++i) world.step();
        EXPECT_EQ(Pelko::levelid, 11u);
        EXPECT_EQ(Player::pX, startX);
    }
}

TEST_F(Boss, TheSlidingEdgePushesAStandingHeroAndCrushesHimAgainstAWall) {
    place(900, 500);
    Player::pX = 301;
    world.step(); // locks; the view's edge starts at 101
    for (int i = 0; i < 250; ++i) world.step();
    // The locking step leaves the edge at 101 and each of the 250 steps moves it by one pixel,
    // giving 351.
    EXPECT_EQ(Pelko::scrollEdge, 351);
    EXPECT_EQ(Player::pX, 353); // two pixels inside the edge
    EXPECT_TRUE(Pelko::playerControllable);
    // A wall just right of the hero: the next push crushes him.
    Pelko::changeLevel(15, 12, 'x');
    // Cells are 25 pixels wide, so column 15 begins at x 375. The hero is 22 wide and stands at
    // 353, so his right side already touches the wall. Rows 11 and 12 cover y 275 to 325 and so
    // the whole of his small box, which begins at 301.
    Pelko::changeLevel(15, 11, 'x');
    Player::pX = 375 - 22;
    for (int i = 0; i < 3 && Pelko::playerControllable; ++i) world.step();
    EXPECT_FALSE(Pelko::playerControllable);
    EXPECT_EQ(countOf<DeadPelko>(Pelko::instEffects), 1u);
}

// The sliding edge stops a hero walking into it, and crushes him when the wall is at his box's
// top or bottom right corner, small or big; a wall between the two corners does not count.
TEST_F(Boss, TheEdgeStopsAHeroWalkingIntoItAndCrushesBigOrSmallAgainstAWall) {
    // The crush looks at the two right corners only. A big hero at y 260 is 45 high and ends at
    // 305: his top corner is in row 10 and his bottom corner in row 12, so a wall in row 11 alone
    // lies between them and leaves him alive. At y 280 the top corner is in row 11, and that same
    // wall crushes him.
    struct Case {
        uint32_t size;
        int32_t y;        // the box's top
        uint32_t wallRow; // rows 10, 11, 12 run from y 250, 275, 300
        bool crushed;
    } cases[] = {{0, 301, 11, false}, {0, 301, 12, true},  {1, 280, 11, true}, {1, 280, 12, true},
                 {1, 260, 10, true},  {1, 260, 11, false}, {1, 260, 12, true}};
    place(900, 500);
    Player::pX = 301;
    updateBoss(); // locked: the edge slides from 101
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "size " << c.size << " at y " << c.y << ", wall in row " << c.wallRow);
        // Each case needs a field without the last case's wall, no dead hero among the effects and
        // a hero under control again, since a crush takes control away.
        world.loadMap(flatMap(40));
        Pelko::instEffects.clear();
        Pelko::playerControllable = true;
        // Size and height are separate fields and must agree, because the place of the bottom
        // corner follows from the height.
        Player::pSize = c.size, Player::pHei = c.size ? 45 : 24;
        Player::pY = c.y;
        Player::pX = Pelko::scrollEdge, Player::speed = -150; // walking left into it
        updateBoss();
        EXPECT_EQ(Player::pX, Pelko::scrollEdge + 2);
        EXPECT_EQ(Player::speed, 0);
        // This picks the column that the box's right side enters with the next push. For a hero at
        // 104, (104 + 23) / 25 is column 5, which begins at 125. He is then set to 103, ending
        // exactly at 125, and the edge to 101. One more update slides the edge to 102 and pushes
        // him to 104, into the wall.
        int32_t wallColumn = (Player::pX + 22 + 1) / 25; // a wall from the next push on
        Pelko::changeLevel(uint32_t(wallColumn), c.wallRow, 'x');
        Player::pX = wallColumn * 25 - 22;
        Pelko::scrollEdge = Player::pX - 2;
        updateBoss();
        EXPECT_EQ(!Pelko::playerControllable, c.crushed);
    }
    Player::pSize = 0, Player::pHei = 24;
}

// --- Hits -----------------------------------------------------------------------------------

TEST_F(Boss, StompsCostAPointEachAndBlinkingStopsTheNext) {
    Vorgul& v = place(900, 5000);
    // A positive value is a fall. The bounce replaces it with -7, which sends the hero up, so an
    // unchanged 3 after the second stomp proves that no bounce took place.
    Player::gravity = 3;
    v.Stomp(0);
    EXPECT_EQ(v.hp, 5);
    EXPECT_EQ(v.damageWait, 120u);
    EXPECT_EQ(Player::gravity, -7); // bounced
    EXPECT_EQ(world.takeEffects(), std::vector<std::string>{"vorgul_hit"});
    Player::gravity = 3;
    v.Stomp(0); // blinking: nothing at all, not even a bounce
    EXPECT_EQ(v.hp, 5);
    EXPECT_EQ(Player::gravity, 3);
    EXPECT_TRUE(world.takeEffects().empty());
    // damageWait goes down by one with each update, so 120 updates end the blinking exactly and
    // the next stomp counts again.
    updateBoss(120);
    EXPECT_EQ(v.damageWait, 0u);
    v.Stomp(0);
    EXPECT_EQ(v.hp, 4);
}

TEST_F(Boss, SixFireballHitsOutsideBlinkingCostOnePoint) {
    Vorgul& v = place(900, 5000);
    // A true result means that the ball is used up. Five hits take firehp from 6 to 1 and leave hp
    // alone; the sixth costs the point, sets firehp back to 6 and starts the same 120 frames of
    // blinking as a stomp.
    for (int hit = 1; hit <= 5; ++hit) EXPECT_TRUE(v.FireballHit(0, 1));
    EXPECT_EQ(v.hp, 6);
    EXPECT_EQ(v.firehp, 1u);
    EXPECT_TRUE(v.FireballHit(0, 1));
    EXPECT_EQ(v.hp, 5);
    EXPECT_EQ(v.damageWait, 120u);
    EXPECT_EQ(v.firehp, 6u);
    // While it blinks the balls are spent with a bump and do not count.
    world.takeEffects();
    for (int hit = 0; hit < 10; ++hit) EXPECT_TRUE(v.FireballHit(0, 1));
    EXPECT_EQ(v.firehp, 6u);
    EXPECT_EQ(v.hp, 5);
    EXPECT_EQ(world.takeEffects(), std::vector<std::string>(10, "bump"));
    EXPECT_FALSE(v.Fire(0, 1)); // stars and shells do not hurt it
}

TEST_F(Boss, AStompRefillsTheFireballCount) {
    Vorgul& v = place(900, 5000);
    // Four hits leave firehp at 2. Without the refill the second of the five later hits would cost
    // another point and hp would end at 4, not 5.
    for (int hit = 0; hit < 4; ++hit) v.FireballHit(0, 1);
    v.Stomp(0);
    EXPECT_EQ(v.firehp, 6u);
    // The blinking has to be over first, since balls that hit during it are not counted and the
    // check below would pass without testing the refill.
    updateBoss(120);
    for (int hit = 0; hit < 5; ++hit) v.FireballHit(0, 1);
    EXPECT_EQ(v.hp, 5);
}

TEST_F(Boss, TheHerosFireballIsSpentOnIt) {
    Vorgul& v = place(900, 5000);
    // The ball starts at x 920 and y 300, past the boss's left side at 900 and below its top at
    // 279, so the first step already finds the two touching.
    Pelko::instObjects.push_back(std::make_unique<Fireball>(int32_t(v.eX) + 20, 300, 1));
    Pelko::radishNO = 1;
    world.step();
    EXPECT_EQ(countOf<Fireball>(Pelko::instObjects), 0u);
    EXPECT_EQ(v.firehp, 5u);
}

TEST_F(Boss, ItBlinksFourTimesWhileItCannotBeHurt) {
    Vorgul& v = place(900, 5000);
    v.Stomp(0);
    const struct {
        uint32_t wait;
        bool shown;
    } cases[] = {{119, true}, {105, false}, {90, true}, {75, false}, {15, false}, {0, true}};
    // The cases must stay in falling order of wait, because the loop below can only count down.
    // One blink takes 30 updates: the picture is full at 90 and 0 and gone halfway between, at
    // 105, 75 and 15.
    for (auto& c : cases) {
        SCOPED_TRACE(c.wait);
        while (v.damageWait > c.wait) updateBoss();
        if (c.shown)
            EXPECT_GT(v.GFX.picture->alpha, 0.95);
        else
            EXPECT_LT(v.GFX.picture->alpha, 0.05);
    }
}

TEST_F(Boss, WithReducedFlashingItDimsOnceSlowlyInsteadOfBlinking) {
    Vorgul& v = place(900, 5000);
    Pelko::reduceFlashing = true;
    v.Stomp(0);
    // Both the depth and the pace of the dimming matter. A straight fall to one half over 60 of
    // the 120 updates would change alpha by about 0.008 each time, well within the limit of 0.02,
    // while a blink down to nothing breaks both checks.
    double least = 1, last = v.GFX.picture->alpha, steepest = 0;
    while (v.damageWait > 0) {
        updateBoss();
        least = std::min(least, v.GFX.picture->alpha);
        steepest = std::max(steepest, std::abs(v.GFX.picture->alpha - last));
        last = v.GFX.picture->alpha;
    }
    Pelko::reduceFlashing = false;
    EXPECT_NEAR(least, 0.5, 0.01);
    EXPECT_LT(steepest, 0.02);
    EXPECT_NEAR(v.GFX.picture->alpha, 1, 1e-9);
}

TEST_F(Boss, ItFallsToItsHitPointsInStomps) {
    for (uint32_t hape : {6u, 9u}) {
        SCOPED_TRACE(hape);
        Pelko::instEnemies.clear();
        Vorgul& v = place(900, 5000, hape);
        uint32_t stomps = 0;
        while (v.hp > 0) {
            v.Stomp(0), ++stomps;
            // Ending the blink by hand makes each stomp count. Otherwise the next ones would be
            // ignored, yet still be added to the number of stomps.
            v.damageWait = 0;
        }
        EXPECT_EQ(stomps, hape);
    }
}

TEST_F(Boss, AStarredHeroNeitherStompsNorIsHurt) {
    Vorgul& v = place(100, 5000);
    // The hero's feet are exactly at the boss's top, 279, and he is moving down, which without the
    // star would be the moment of a stomp or a hurt.
    Player::starred = 500;
    Player::pY = 279 - 24;
    Player::gravity = 2;
    world.step();
    EXPECT_EQ(v.hp, 6);
    EXPECT_TRUE(Pelko::playerControllable);
}

// --- Attacks --------------------------------------------------------------------------------

TEST_F(Boss, AFlameAttackSendsThreeFlamesInTheFinalArenaAndOneElsewhere) {
    // The middle height is 301 + 30 - 24 = 307, and the final arena adds one flame 40 lower, at
    // 347, and one 40 higher, at 267. The lists are compared in order, so the order in which the
    // flames are made counts too: low, high, middle.
    const struct {
        uint32_t level;
        std::vector<uint32_t> heights;
    } cases[] = {{16, {301 + 30 - 24 + 40, 301 + 30 - 24 - 40, 301 + 30 - 24}},
                 {11, {301 + 30 - 24}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        Pelko::levelid = c.level;
        Pelko::instEffects.clear();
        Pelko::instEnemies.clear();
        Vorgul& v = place(500, 5000);
        v.action = Vorgul::kFlames;
        // Skips the wait before the attack: the very next update sends the flames. The boss then
        // keeps its attack picture for 19 more updates and is idle again on the twentieth.
        v.waiter = 80;
        updateBoss();
        std::vector<uint32_t> heights;
        for (auto& e : Pelko::instEffects)
            if (auto* f = dynamic_cast<VorgulFlame*>(e.get())) {
                heights.push_back(f->newy);
                EXPECT_EQ(f->dir, -1); // toward the hero
                EXPECT_EQ(f->eX, uint32_t(v.eX + 5 - 20));
            }
        EXPECT_EQ(heights, c.heights);
        EXPECT_EQ(v.GFX.shown(), 2u);
        updateBoss(19);
        EXPECT_EQ(v.action, Vorgul::kFlames);
        updateBoss();
        EXPECT_EQ(v.action, Vorgul::kIdle);
        EXPECT_EQ(v.GFX.shown(), 0u);
    }
}

TEST_F(Boss, AFireballAttackThrowsItsVolleyAtItsPace) {
    Vorgul& v = place(500, 5000, 6, 0, 0, 3, 20);
    // Starts a volley by hand and returns the numbers of the updates in which a ball appeared.
    // Only the boss is updated, so no ball can vanish meanwhile and hide a new one from the count.
    auto volley = [&] {
        v.action = Vorgul::kFireballs;
        // Sets how many balls the volley still has to throw; here hamno is 3, and three throws are
        // expected.
        v.hammerer1 = v.hamno;
        v.waiter = 0;
        std::vector<int> at;
        for (int update = 1; update <= 400 && v.action == Vorgul::kFireballs; ++update) {
            size_t before = countOf<Fireball>(Pelko::instObjects);
            updateBoss();
            if (countOf<Fireball>(Pelko::instObjects) > before) at.push_back(update);
        }
        return at;
    };
    // The first ball comes after the wait of 80 updates, and the others 21 apart: the pause of 20
    // and then the update that throws.
    EXPECT_EQ(volley(), (std::vector<int>{81, 102, 123}));
    // The pause left over from the last ball delays the next volley's first.
    EXPECT_EQ(volley(), (std::vector<int>{101, 122, 143}));
    auto* ball = firstOf<Fireball>(Pelko::instObjects);
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->hostile);
    EXPECT_EQ(ball->dir, -3);
}

TEST_F(Boss, AFlameFliesStraightDriftingToItsHeightAndHurtsOnTheWay) {
    Pelko::instEffects.push_back(std::make_unique<VorgulFlame>(300, 200, -1, 205));
    auto* flame = static_cast<VorgulFlame*>(Pelko::instEffects.back().get());
    // Each update moves the flame 3 to the left and up to 2 toward its height. From 200 to 205 the
    // steps are 2, 2 and 1, so it stops on the target instead of swinging past it.
    flame->Update(0);
    EXPECT_EQ(flame->eX, 297u);
    EXPECT_EQ(flame->eY, 202u);
    flame->Update(0);
    flame->Update(0);
    EXPECT_EQ(flame->eY, 205u);
    EXPECT_EQ(flame->GFX.picture->x, 291 + 41);
    EXPECT_EQ(Pelko::layerFore->children().front(), flame->GFX.picture); // beneath the rest
    // Past the level's left edge its position wraps far away and it goes.
    Pelko::instEffects.clear();
    Pelko::instEffects.push_back(std::make_unique<VorgulFlame>(1, 200, -1, 200));
    // The flame removes itself from the list that owns it during this call, so no pointer to it
    // may be used afterwards.
    Pelko::instEffects.back()->Update(0);
    EXPECT_TRUE(Pelko::instEffects.empty());
}

TEST_F(Boss, ItWalksOnlyToSpotsInsideItsArena) {
    Vorgul& v = place(600, 500);
    uint32_t lowest = 100000, highest = 0;
    // So many updates let the random choice come close to both ends of its range. The lowest and
    // highest spot must stay within 525 and 834, and must also come below 540 and above 820, so a
    // range that is too narrow fails as well as one that is too wide.
    for (int i = 0; i < 20000; ++i) {
        double before = v.eX;
        updateBoss();
        EXPECT_LE(std::abs(v.eX - before), 2);
        lowest = std::min(lowest, v.moveTo);
        highest = std::max(highest, v.moveTo);
        v.action = Vorgul::kIdle; // no attacks in the way
    }
    EXPECT_GE(lowest, 525u);
    EXPECT_LE(highest, 834u);
    EXPECT_LT(lowest, 540u);
    EXPECT_GT(highest, 820u);
}

// --- After the fall -------------------------------------------------------------------------

TEST_F(Boss, ItsFallStopsTheMusicAndHandsOverToTheGoalWalkInACastle) {
    Vorgul& v = place(900, 5000);
    // Comes after place(), which empties the list of audio events, so that a track is started
    // before the fall and the stop is the last event.
    Pelko::classSFX->Play(2);
    v.hp = 0;
    world.step(); // the frame of the fall is the first update of what follows
    EXPECT_TRUE(Pelko::instEnemies.empty());
    EXPECT_EQ(countOf<Enemy_Fall>(Pelko::instEffects), 1u);
    EXPECT_EQ(world.audio.events.back().kind, Event::Stop);
    EXPECT_EQ(world.takeEffects(), std::vector<std::string>{"vorgul_kill"});
    // With the frame of the fall this makes 130, and nothing may be handed over yet. The next
    // step, the 131st, replaces what followed the fall with the goal walk.
    world.step(129);
    EXPECT_EQ(countOf<PlayerFinish>(Pelko::instEffects), 0u);
    EXPECT_TRUE(Pelko::playerControllable);
    world.step();
    EXPECT_EQ(countOf<PlayerFinish>(Pelko::instEffects), 1u);
    EXPECT_FALSE(Pelko::playerControllable);
    EXPECT_EQ(countOf<VorgulKilled>(Pelko::instObjects), 0u);
    EXPECT_EQ(world.takeEffects(), std::vector<std::string>{"level_complete"});
}

// Below id 12 a boss ends a castle with the goal walk; from 12 on it is the final boss, whose
// fall fades the view to black.
TEST_F(Boss, TheFinalBossRuleStartsAtId12) {
    for (uint32_t id : {11u, 12u}) {
        Pelko::instEnemies.clear(), Pelko::instObjects.clear(), Pelko::instEffects.clear();
        Pelko::playerControllable = true;
        Pelko::levelid = id;
        place(900, 5000).hp = 0;
        world.step(131);
        bool final = id >= 12;
        EXPECT_EQ(countOf<PlayerFinish>(Pelko::instEffects), final ? 0u : 1u) << id;
        auto* killed = firstOf<VorgulKilled>(Pelko::instObjects);
        // In a castle the VorgulKilled object is gone by now, so the pointer is null and the left
        // side is false without reading the black cover.
        EXPECT_EQ(killed && Pelko::layerGover->contains(killed->black), final) << id;
    }
}

TEST_F(Boss, AHeroWhoDiedMeanwhileIsNotHandedOver) {
    Vorgul& v = place(900, 5000);
    v.hp = 0;
    world.step(100);
    Pelko::hitPlayer(true);
    world.step(40);
    EXPECT_EQ(countOf<PlayerFinish>(Pelko::instEffects), 0u);
    EXPECT_EQ(countOf<VorgulKilled>(Pelko::instObjects), 1u);
}

TEST_F(Boss, InTheFinalArenaTheViewFadesToBlackAndTheNextLevelIsBuilt) {
    Pelko::levelid = 16;
    Vorgul& v = place(300, 0);
    v.hp = 0;
    // The same 130 frames pass as in a castle. Step 131 puts the black cover up at alpha 0, ten
    // more steps bring it to 1, and the step after that builds the next level and removes this
    // object, so `killed` must not be used past that point.
    world.step(130);
    auto* killed = firstOf<VorgulKilled>(Pelko::instObjects);
    ASSERT_NE(killed, nullptr);
    EXPECT_FALSE(Pelko::layerGover->contains(killed->black));
    world.step();
    EXPECT_TRUE(Pelko::layerGover->contains(killed->black));
    EXPECT_EQ(killed->black->alpha, 0);
    world.step(10);
    EXPECT_EQ(Pelko::levelid, 16u);
    EXPECT_NEAR(killed->black->alpha, 1, 1e-9);
    world.step();
    EXPECT_EQ(Pelko::levelid, 17u); // built at once, with no lives screen
    EXPECT_EQ(Pelko::sequence, 1u);
    EXPECT_TRUE(Pelko::instObjects.empty());
}

TEST_F(Boss, TheFadeGoesAheadWhenTheHeroHasDied) {
    Pelko::levelid = 16;
    Vorgul& v = place(300, 0);
    v.hp = 0;
    world.step(10);
    Pelko::hitPlayer(true);
    // The whole way from the fall to the next level takes 130 + 1 + 10 + 1 = 142 steps, of which
    // ten are done, so 200 leaves room to spare.
    for (int i = 0; i < 200 && Pelko::levelid == 16; ++i) world.step();
    EXPECT_EQ(Pelko::levelid, 17u);
}

// --- The final arena's supplies -------------------------------------------------------------

struct Supplies : ::testing::Test {
    TestWorld world;
    // Kept outside Pelko::instObjects, so world.step() does not advance it and its clock moves
    // only when a test calls Update.
    LastLevel supply;

    void SetUp() override {
        world.loadMap(flatMap(16));
        Pelko::levelid = 16;
        Player::ResetPlayer(100, 301);
    }
    // The updates, counting from 1, in which a mushroom dropped, over `updates` updates, with
    // the hero small from update `smallFrom` on (0: never).
    std::vector<int> mushroomsIn(int updates, int smallFrom) {
        std::vector<int> drops;
        Player::pSize = 1;
        for (int u = 1; u <= updates; ++u) {
            // Set before the update with that number, so this update already sees a small hero.
            if (u == smallFrom) Player::pSize = 0;
            size_t before = countOf<Shroom>(Pelko::instObjects);
            supply.Update(0);
            if (countOf<Shroom>(Pelko::instObjects) > before) drops.push_back(u);
        }
        return drops;
    }
};

TEST_F(Supplies, OneMushroomPerTryAtTheFirstMomentTheHeroIsSmall) {
    // The moments are 26 and 76 within a cycle of 360 updates. A hero small from update 27 has
    // just missed the first and waits for 76; one small from 380 gets his at 360 + 26 = 386. The
    // 1500 updates cover over four cycles, and still only one mushroom falls.
    const struct {
        const char* what;
        int smallFrom;
        std::vector<int> drops;
    } cases[] = {
        {"small from the start", 1, {26}}, {"small just after a moment", 27, {76}},
        {"small on a moment", 76, {76}},   {"small in the second cycle", 380, {386}},
        {"big throughout", 0, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The supply remembers its place in the cycle and that its mushroom has been given, so
        // each case needs a new one.
        supply = LastLevel();
        EXPECT_EQ(mushroomsIn(1500, c.smallFrom), c.drops);
    }
}

TEST_F(Supplies, TheMushroomDropsFromAboveTheViewAndGrowsTheHero) {
    Player::pSize = 0;
    for (int u = 0; u < 26; ++u) supply.Update(0);
    Shroom* shroom = firstOf<Shroom>(Pelko::instObjects);
    ASSERT_NE(shroom, nullptr);
    EXPECT_EQ(shroom->oX, 180);
    EXPECT_EQ(shroom->oY, -25);
    Player::ResetPlayer(110, 301); // where it lands and walks off to the left
    for (int i = 0; i < 300 && Player::pSize == 0; ++i) world.step();
    EXPECT_EQ(Player::pSize, 1u);
}

TEST_F(Supplies, ASpikedWalkerDropsEvery360FramesAwayFromTheHero) {
    Player::pSize = 1;
    // The side changes between 200 and 201: a hero beyond 200 gets the walker at 30, on his left,
    // and any of the others at 355, on his right.
    for (auto [heroX, dropX] : {std::pair{201, 30}, {200, 355}, {40, 355}}) {
        SCOPED_TRACE(heroX);
        Pelko::instEnemies.clear();
        Player::pX = heroX;
        for (int u = 0; u < 359; ++u) supply.Update(0);
        EXPECT_TRUE(Pelko::instEnemies.empty());
        // The 360th update drops the walker and sets the waiter back to 0, so the next case begins
        // a full cycle with the same supply.
        supply.Update(0);
        ASSERT_EQ(Pelko::instEnemies.size(), 1u);
        auto* prickel = dynamic_cast<Prickel*>(Pelko::instEnemies[0].get());
        ASSERT_NE(prickel, nullptr);
        EXPECT_EQ(prickel->eX, dropX);
        EXPECT_EQ(prickel->eY, -25);
        EXPECT_EQ(supply.waiter, 0u);
    }
}

// The two boss arenas' lines, as the game's levels write them, build.
TEST(BossPlacements, TheCastleAndTheFinalArenaLinesBuild) {
    TestWorld world;
    // The numbers of a Vorgul line stand in the order of the constructor's arguments: x, y,
    // border, hit points, flame, hammer, hammerno, hammerpause. The field is 220 cells of 25, or
    // 5500 pixels, wide enough for the boss at 5050.
    const std::string text = flatLevelText(220, 50, 301) + "Vorgul 5050 75 4875 6 10 5 3 20\n"
                                                           "Vorgul 350 200 0 9 15 15 15 5\n"
                                                           "LastLevel\n";
    LevelSource source(LevelDefinition(parseLevel("arenas.lvl", text)));
    Pelko::services.levels = &source;
    Pelko::levelid = 16;
    Pelko::clearLevel();
    // The source is local and this test has no fixture to reset the pointer, so it is cleared as
    // soon as the level is built.
    Pelko::services.levels = nullptr;
    ASSERT_EQ(countOf<Vorgul>(Pelko::instEnemies), 2u);
    auto* castle = static_cast<Vorgul*>(Pelko::instEnemies[0].get());
    auto* arena = static_cast<Vorgul*>(Pelko::instEnemies[1].get());
    EXPECT_EQ(std::tuple(castle->eX, castle->eY, castle->border, castle->hp, castle->fl,
                         castle->ham, castle->hamno, castle->hampau),
              std::tuple(5050.0, 75.0, 4875u, 6, 10u, 5u, 3u, 20u));
    EXPECT_EQ(std::tuple(arena->eX, arena->eY, arena->border, arena->hp, arena->fl, arena->ham,
                         arena->hamno, arena->hampau),
              std::tuple(350.0, 200.0, 0u, 9, 15u, 15u, 15u, 5u));
    EXPECT_EQ(countOf<LastLevel>(Pelko::instObjects), 1u);
}

} // namespace
