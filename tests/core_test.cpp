// The spine: list walks and removal, stomp and head-butt arbitration, the tile world, the
// camera, keys, pause and the switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "objects/assets/GFX.hpp"
#include "objects/blocks/Block.hpp"
#include "objects/enemies/Enemy.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

// The map is 20 columns by 15 rows of 25-pixel tiles, so it measures 500 by 375 pixels. Row 13 is
// the first that is not blank, which puts the top of the ground at y 325.
const std::vector<std::string> kFlat = {
    "                    ", "                    ", "                    ", "                    ",
    "                    ", "                    ", "                    ", "                    ",
    "                    ", "                    ", "                    ", "                    ",
    "                    ", "dddddddddddddddddddd", "gggggggggggggggggggg"};

// An enemy that logs its updates and can offer itself as the stomp target.
struct Probe : Enemy {
    // The log is held by reference, so all probes of a test write into the fixture's one vector
    // and their order across the whole walk can be read from it.
    Probe(std::vector<int>& log, int name, double x, bool offer = false)
        : log(log), name(name), offer(offer) {
        eX = x;
    }
    void Update(uint32_t myID) override {
        log.push_back(name);
        // The index passed on is the one the entry has at this moment. A removal further down the
        // walk can shift it, which the knock-out tests below exercise.
        if (offer) Pelko::stompSetDistance(myID, eX);
    }
    // A stomp is told from an update by its sign. A probe named 0 could not show one, so the
    // probes that offer themselves are named from 1.
    void Stomp(uint32_t) override { log.push_back(-name); }
    std::vector<int>& log;
    int name;
    bool offer;
};

// Knocks out the enemy at `victim` during its own update, as a moving shell does.
struct Knocker : Probe {
    Knocker(std::vector<int>& log, int name, uint32_t victim)
        : Probe(log, name, 0), victim(victim) {}
    // Removes by index, so `victim` must still be a valid index when the walk gets here. The base
    // update runs first to put this entry's own name in the log ahead of the removal's effects.
    void Update(uint32_t myID) override {
        Probe::Update(myID);
        Pelko::removeEnemy(victim);
        if (victim < myID) ++Pelko::decreaseI; // only removals below shift the walk
    }
    uint32_t victim;
};

struct Core : ::testing::Test {
    TestWorld world;
    std::vector<int> log;
    // Runs before each test on a fresh fixture, so a test starts with a loaded level and an empty
    // log.
    void SetUp() override { world.loadMap(kFlat); }
    void addProbe(int name, double x = 0, bool offer = false) {
        Pelko::instEnemies.push_back(std::make_unique<Probe>(log, name, x, offer));
    }
};

// Removing index 2 from the walk at index 5 slides entries 3, 4 and the knocker down to 2, 3 and
// 4. Going on at index 4 would update the knocker again; the one counted in decreaseI moves the
// walk to index 3, where entry 4 now stands.
TEST_F(Core, EnemyWalkRunsDownwardAndSurvivesAShellKnockingOutBelow) {
    for (int i = 0; i < 5; ++i) addProbe(i);
    Pelko::instEnemies.push_back(std::make_unique<Knocker>(log, 5, 2));
    Pelko::self->ingameStep();
    EXPECT_EQ(log, (std::vector<int>{5, 4, 3, 1, 0})); // 2 is gone, nothing twice or skipped
    EXPECT_EQ(Pelko::instEnemies.size(), 5u);
}

TEST_F(Core, AShellCountsOnlyTheKnockOutsBelowItInTheWalk) {
    // Knocked out by the shell: each one leaves the list at once.
    struct Victim : Enemy {
        // The same box as the one handed to enemyShellHit below, so all four overlap it and only
        // the index can spare one.
        Victim() { eX = 50, eY = 50, eWid = 10, eHei = 10; }
        void Update(uint32_t) override {}
        bool Fire(uint32_t myID, int32_t) override {
            Pelko::removeEnemy(myID);
            return true;
        }
    };
    for (int i = 0; i < 4; ++i) Pelko::instEnemies.push_back(std::make_unique<Victim>());
    // The counter is static and no walk is running here to use it up, so it is set to a known
    // start before the call.
    Pelko::decreaseI = 0;
    // The hits are indexes 0, 2 and 3. Every hit removes its victim at once, so the search has to
    // cope with a list that shrinks under it and still not hit the shell when its index changes.
    EXPECT_EQ(Pelko::enemyShellHit(1, 50, 50, 10, 10, 1), 3); // the shell itself is index 1
    EXPECT_EQ(Pelko::decreaseI, 1u); // index 0 only: the walk has passed 2 and 3
    EXPECT_EQ(Pelko::instEnemies.size(), 1u);
}

// With the hero at 100, edges at 90 and 105 are 10 and 5 away, so the second probe wins and logs
// -2. At 95 and 105 both are 5 away and the higher index keeps the stomp. A distance of 99 is
// already too far on either side, so nobody is stomped.
TEST_F(Core, StompGoesToTheNearestLeftEdgeAndTiesToTheHigherIndex) {
    Player::pX = 100;
    struct Case {
        double a, b;
        // The value expected in the log: the stomped probe's name negated, or 0 when no stomp is
        // given.
        int winner;
    } cases[] = {{90, 105, -2}, {99, 110, -1}, {120, 104, -2},
                 {95, 105, -2}, {199, 300, 0}, {1, 199, 0}};
    for (const Case& c : cases) {
        // The world is kept from case to case, so the probes and the log of the previous one must
        // go first; otherwise an old probe could win the stomp.
        Pelko::instEnemies.clear();
        log.clear();
        addProbe(1, c.a, true);
        addProbe(2, c.b, true);
        Pelko::self->ingameStep();
        int stomped = 0;
        for (int v : log)
            if (v < 0) stomped = v;
        EXPECT_EQ(stomped, c.winner) << c.a << " " << c.b;
    }
}

TEST_F(Core, KnockingOutTheRegisteredCandidateCancelsTheStomp) {
    // The walk runs downward, so the candidates above the knocker have registered by the time
    // it knocks one of them out.
    Player::pX = 0;
    // The walk visits 2, then 1, then 0. The victim's index is above the knocker's own, so
    // decreaseI stays at 0: the entries still to come have not moved.
    Pelko::instEnemies.push_back(std::make_unique<Knocker>(log, 3, 1)); // index 0
    addProbe(1, 0, true);                                               // index 1, the nearest
    addProbe(2, 5, true);                                               // index 2
    Pelko::self->ingameStep();
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3})) << "no stomp goes to anyone this frame";
    // -1 stands for no candidate. The other probe, 5 away, had also offered itself, but it does
    // not inherit the stomp once the nearest is gone.
    EXPECT_EQ(Pelko::stompID, -1);

    // Knocking out an entry below the candidate keeps the stomp on the candidate.
    Pelko::instEnemies.clear();
    log.clear();
    addProbe(1, 50);                                                    // index 0
    // Removing index 0 slides the registered candidate from index 2 to index 1, and the stored
    // index has to follow it. The removed probe never gets its turn, so the log holds no 1.
    Pelko::instEnemies.push_back(std::make_unique<Knocker>(log, 3, 0)); // index 1
    addProbe(2, 5, true);                                               // index 2
    Pelko::self->ingameStep();
    EXPECT_EQ(log, (std::vector<int>{2, 3, -2}));
}

TEST_F(Core, HeadbuttGoesToTheNearestBlock) {
    // Each block offers itself with its left edge, and the one chosen writes its name into the
    // test's variable. That variable outlives the blocks' updates, so the result can be read after
    // the step.
    struct Bump : Block {
        Bump(double x, int& hit, int name) : Block(x, 0, "bonus_brick"), hit(hit), name(name) {}
        void Update(uint32_t myID) override { Pelko::headbuttSetDistance(myID, bX); }
        void Headbutt(uint32_t) override { hit = name; }
        int& hit;
        int name;
    };
    int hit = 0;
    Player::pX = 50;
    // Left edges at 40 and 60 are both 10 from the hero at 50. An equal distance does not replace
    // the candidate already registered, so the order of the walk decides.
    Pelko::instBlocks.push_back(std::make_unique<Bump>(40, hit, 1));
    Pelko::instBlocks.push_back(std::make_unique<Bump>(60, hit, 2));
    Pelko::self->ingameStep();
    EXPECT_EQ(hit, 2); // equal distance: the higher index registered first
}

TEST_F(Core, RemovedEntriesStayAliveUntilTheStepEnds) {
    struct SelfRemover : Effect {
        explicit SelfRemover(bool& after) : after(after) {}
        void Update(uint32_t myID) override {
            // The list lets go of the entry here while its Update is still running. The object
            // itself has to live on until the end of the step, or the read of `timer` below would
            // touch freed memory.
            Pelko::removeEffect(myID);
            after = timer == 0; // our own fields are still readable
        }
        bool& after;
    };
    bool after = false;
    Pelko::instEffects.push_back(std::make_unique<SelfRemover>(after));
    // A full step is needed for both checks: the entry is updated during it, and the list must be
    // empty once it is over.
    world.step();
    EXPECT_TRUE(after);
    EXPECT_TRUE(Pelko::instEffects.empty());
}

TEST_F(Core, AnObjectThatRebuildsTheLevelEndsTheStep) {
    struct Rebuilder : Entry {
        void Update(uint32_t) override {
            // Clearing the list drops this entry in the middle of its own update, so nothing after
            // this line may use a member; only the static counter is written.
            Pelko::instObjects.clear();
            Pelko::decreaseI = 1;
        }
    };
    Pelko::instObjects.push_back(std::make_unique<Rebuilder>());
    world.press(keys::Up);
    // The walk must not go on into the emptied list. The nonzero decreaseI ends it together with
    // the rest of the step, and the counter is back at 0 for the next one.
    Pelko::self->ingameStep();
    EXPECT_EQ(Pelko::keysHit[3], 1); // key ageing was skipped
    EXPECT_EQ(Pelko::decreaseI, 0u);
}

// The effect walk runs downward, passes by entries that do not act, and follows what an
// update does to the list: each acting entry gets its index of the moment.
TEST_F(Core, TheEffectWalkPassesIdleEntriesAndFollowsTheListAsUpdatesChangeIt) {
    // What a logger does in its update. Idle is the odd one out: it clears `acts` in the
    // constructor, so its Update is not called at all.
    enum Does { Nothing, Idle, DropsItselfAndTwoBelow, AddsFirst, EndsTheWalk };
    struct Logger : Effect {
        Logger(std::vector<int>& log, int name, Does does) : log(log), name(name), does(does) {
            acts = does != Idle;
        }
        void Update(uint32_t myID) override {
            // Name and index share one number: entry 3 updated at index 2 logs 32. A wrong index
            // therefore shows up as clearly as a wrong order.
            log.push_back(name * 10 + int(myID));
            // The higher index goes first, so the lower one still points at the intended entry.
            // From index 4 this drops 4 and 2; entry 3 is gone before its turn, and the log goes
            // from 54 straight to 10.
            if (does == DropsItselfAndTwoBelow)
                Pelko::removeEffect(myID), Pelko::removeEffect(myID - 2);
            if (does == AddsFirst) {
                // Inserting at the front moves every entry up by one while the walk stands at
                // index 2. Entry 1 is then met at index 1 and logs 11, and the new entry 6 follows
                // at index 0 with 60.
                auto first = std::make_unique<Logger>(log, 6, Nothing);
                Pelko::instEffects.insert(Pelko::instEffects.begin(), std::move(first));
            }
            // In the effect walk a nonzero decreaseI stops the walk, where the enemy walk takes it
            // as a number of places to shift.
            if (does == EndsTheWalk) Pelko::decreaseI = 1;
        }
        std::vector<int>& log;
        int name;
        Does does;
    };
    struct Case {
        const char* name;
        std::vector<Does> list; // entry k is named k + 1
        // Starts the step with decreaseI already at 1. The counter is looked at after an entry,
        // not before the walk: an acting top entry still gets its update and logs 21, an idle top
        // is passed, and index 0 is reached in neither case.
        bool endedBefore;
        std::vector<int> updates; // name * 10 + index
    } cases[] = {
        {"idle ones passed by", {Nothing, Idle, Nothing, Idle, Nothing}, false, {54, 32, 10}},
        {"a drop shortens the walk",
         {Nothing, Idle, Nothing, Idle, DropsItselfAndTwoBelow},
         false,
         {54, 10}},
        {"an entry put first", {Nothing, Idle, AddsFirst, Idle, Nothing}, false, {54, 32, 11, 60}},
        {"an entry ends the walk", {Nothing, Idle, EndsTheWalk, Idle, Nothing}, false, {54, 32}},
        {"ended before, an idle top", {Nothing, Idle}, true, {}},
        {"ended before, an acting top", {Nothing, Nothing}, true, {21}},
    };
    for (const Case& c : cases) {
        Pelko::instEffects.clear();
        log.clear();
        for (size_t k = 0; k < c.list.size(); ++k)
            Pelko::instEffects.push_back(std::make_unique<Logger>(log, int(k) + 1, c.list[k]));
        Pelko::decreaseI = c.endedBefore ? 1 : 0;
        world.step();
        EXPECT_EQ(log, c.updates) << c.name;
        EXPECT_EQ(Pelko::decreaseI, 0u) << c.name;
    }
}

// The M in row 4 fills x 0 to 25 and y 100 to 125; the M in row 0 fills x 75 to 100 and y 0 to 25.
// The map is 211 columns wide, so x 5275 is the first position past its right edge, and that side
// is open at every height tried.
TEST(TileWorld, SolidityAtTheEdgesOfTheMap) {
    TestWorld world;
    std::vector<std::string> rows(15, std::string(211, ' '));
    rows[4][0] = 'M';
    rows[0][3] = 'M';
    world.loadMap(rows);
    EXPECT_TRUE(Pelko::levelColl(-0.5, 100));
    EXPECT_FALSE(Pelko::levelColl(10, -30));
    // Above a solid top row is open air, right up to the row's top edge.
    EXPECT_FALSE(Pelko::levelColl(80, -0.5));
    // Dividing -24.5 by 25 and cutting toward zero would give row 0 and make the air above it
    // solid. Rows above the map need rounding down.
    EXPECT_FALSE(Pelko::levelColl(80, -24.5));
    EXPECT_TRUE(Pelko::levelColl(80, 0));
    EXPECT_FALSE(Pelko::levelColl(10, 380));
    EXPECT_TRUE(Pelko::levelColl(24.9, 100));
    EXPECT_FALSE(Pelko::levelColl(25, 100));
    for (double y : {-100.0, 0.0, 200.0, 374.0}) EXPECT_FALSE(Pelko::levelColl(5275, y));
    // Everything left of scrollEdge counts as solid whatever the height, even at y -500, far above
    // the tiles.
    Pelko::scrollEdge = 1000;
    EXPECT_TRUE(Pelko::levelColl(999.5, -500));
}

TEST(Sky, TwoGradientsOverTheWholeViewAndNoneForOtherVariants) {
    TestWorld world;
    struct Case {
        uint32_t variant, top, bottom;
    } cases[] = {{0, 0x0099CC, 0x11FFFF}, {1, 0x204070, 0x112142}};
    using Stop = scene::Shape::Stop;
    auto same = [](const Stop& a, const Stop& b) {
        return a.ratio == b.ratio && a.colour == b.colour && a.alpha == b.alpha;
    };
    // The reference is taken once and read after each call, so generateBackground has to redraw
    // this same shape and not put a new one in its place.
    const scene::Shape& sky = *Pelko::gradient;
    for (const Case& c : cases) {
        Pelko::generateBackground(c.variant);
        EXPECT_EQ(sky.kind, scene::Shape::Kind::LinearGradient);
        EXPECT_EQ(std::tie(sky.left, sky.top, sky.width, sky.height),
                  std::make_tuple(0.0, 0.0, 400.0, 375.0));
        // Exactly two stops after the second variant too: a redraw replaces the old stops and does
        // not add to them.
        ASSERT_EQ(sky.stops.size(), 2u);
        EXPECT_TRUE(same(sky.stops[0], {60, c.top, 1})) << c.variant;
        EXPECT_TRUE(same(sky.stops[1], {120, c.bottom, 1})) << c.variant;
    }
    Pelko::generateBackground(2);
    EXPECT_EQ(sky.kind, scene::Shape::Kind::None);
    EXPECT_TRUE(sky.stops.empty());
}

// Of the sixteen tiles only n, o and p are passable. They go to layerHide and leave blanks in the
// level, while the other thirteen go to layerWall and become x. The n is in column 4, so its
// picture is at 4 * 25 = 100.
TEST(TileWorld, DrawingLeavesOnlySolidAndEmptyAndBackgroundTilesPassable) {
    TestWorld world;
    std::vector<std::string> rows(15, std::string(16, ' '));
    rows[14] = "cdeMnop0123zQRST";
    world.loadMap(rows);
    EXPECT_EQ(Pelko::level[14], "xxxx   xxxxxxxxx");
    EXPECT_EQ(Pelko::layerHide->numChildren(), 3u);
    EXPECT_EQ(Pelko::layerWall->numChildren(), 13u);
    EXPECT_EQ(Pelko::layerWall->children()[0]->x, 0);
    EXPECT_EQ(Pelko::layerHide->children()[0]->x, 100);
}

// Each box is given as x, y, width and height. Boxes from 0 to 10 and from 10 to 20 share just an
// edge and do not collide; with the second at 9 they do. An x of -3.7 counts as -3.
TEST(TileWorld, CollideIsAnOpenOverlapOfWholeNumbers) {
    EXPECT_FALSE(Pelko::Collide(0, 0, 10, 10, 10, 0, 10, 10));
    EXPECT_TRUE(Pelko::Collide(0, 0, 10, 10, 9, 0, 10, 10));
    EXPECT_TRUE(Pelko::Collide(-3.7, 0, 8, 10, 5, 0, 10, 10) ==
                Pelko::Collide(-3, 0, 8, 10, 5, 0, 10, 10));
    EXPECT_FALSE(Pelko::Collide(-3.7, 0, 8, 10, 5, 0, 10, 10)); // dx is 8: touching only
    EXPECT_TRUE(Pelko::Collide(0, 0, 10, 10, 5, 5, 0, 0));      // a point inside
    EXPECT_FALSE(Pelko::Collide(0, 0, 10, 10, 0, 10, 5, 5));
}

TEST(TileWorld, CuttingToAWholeNumberGoesTowardZeroAndHoldsAtTheEnds) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The result is held at the int64 limits from somewhere between 9.1e18 and 9.2e18, a little
    // before the type itself runs out. Infinities and NaN give 0 and not a limit.
    const std::pair<double, int64_t> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {-0.0, 0},
        {4503599627370497.0, 4503599627370497}, // above 2^52: no fraction left to drop
        {9.1e18, 9100000000000000000},
        {9.2e18, INT64_MAX},
        {-9.2e18, INT64_MIN},
        {1e300, INT64_MAX},
        {-1e300, INT64_MIN},
        {kInf, 0},
        {-kInf, 0},
        {std::nan(""), 0},
    };
    for (auto [v, whole] : cases) EXPECT_EQ(num::cut(v), whole) << v;
}

TEST(TileWorld, PlayerCollideIsFalseWhileTheHeroCannotBeTouched) {
    TestWorld world;
    world.loadMap(kFlat);
    Player::pX = 100, Player::pY = 100;
    EXPECT_TRUE(Pelko::playerCollide(110, 110, 5, 5));
    Pelko::playerControllable = false;
    EXPECT_FALSE(Pelko::playerCollide(110, 110, 5, 5));
}

TEST(Camera, KeepsTheHero200PixelsInWithinTheLeftLimit) {
    TestWorld world;
    world.loadMap(kFlat);
    struct Case {
        int32_t edge, x, scroll;
    } cases[] = {{0, 100, 0}, {0, 500, -300}, {1000, 1100, -1000}, {1000, 1500, -1300}};
    // The offset is minus the larger of x - 200 and the edge. With the edge at 1000, a hero at
    // 1100 would ask for 900 and gets 1000, while one at 1500 gets 1300.
    for (const Case& c : cases) {
        Pelko::scrollEdge = c.edge;
        EXPECT_EQ(Pelko::cameraOffset(c.x), c.scroll);
    }
    Pelko::scrollEdge = 0;
    // The map is only 500 pixels wide, yet the offset goes to -500: there is no limit on the
    // right. The five layers of the level move along, and the three checked last stay put on the
    // screen.
    Pelko::centerScreen(700);
    EXPECT_EQ(Pelko::scrollX, -500);
    for (auto& layer : {Pelko::layerBack, Pelko::layerHide, Pelko::layerWall, Pelko::layerFore,
                        Pelko::layerEffects})
        EXPECT_EQ(layer->x, -500);
    EXPECT_EQ(Pelko::layerBack2->x, 0);
    EXPECT_EQ(Pelko::layerPipe->x, 0);
    EXPECT_EQ(Pelko::layerGover->x, 0);
}

TEST(Keys, APressCountsInExactlyOnePlayStep) {
    TestWorld world;
    world.loadMap(kFlat);
    world.press(keys::Up);
    EXPECT_TRUE(Pelko::isKeyPressed(3));
    // The step ages the key: it is still down, but its press has been used up. Without that, one
    // press would act again in every frame it is held.
    world.step();
    EXPECT_FALSE(Pelko::isKeyPressed(3));
    EXPECT_TRUE(Pelko::isKeyDown(3));
    world.press(keys::Up); // the platform's repeat: still one press
    EXPECT_FALSE(Pelko::isKeyPressed(3));
    world.release(keys::Up);
    EXPECT_FALSE(Pelko::isKeyDown(3));
    world.press(keys::Right);
    world.press(keys::Left);
    EXPECT_TRUE(Pelko::isKeyDown(0) && Pelko::isKeyDown(2));
    EXPECT_FALSE(Pelko::isKeyPressed(6));
    EXPECT_FALSE(Pelko::isKeyPressed(9));
    EXPECT_FALSE(Pelko::isKeyDown(9));
}

TEST(Keys, APressDuringPauseCountsInTheFirstStepAfter) {
    TestWorld world;
    world.loadMap(kFlat);
    world.press(keys::Escape);
    EXPECT_EQ(Pelko::sequence, 12u);
    world.press(keys::Space);
    // Paused steps must not age the keys. Space is still a new press after three of them and is
    // used up by the first step of play.
    world.step(3);
    EXPECT_TRUE(Pelko::isKeyPressed(5));
    world.press(keys::Escape);
    world.step();
    EXPECT_FALSE(Pelko::isKeyPressed(5));
}

TEST(Pause, DimsTheSoundUnderAShadeAndOnlyDuringPlay) {
    TestWorld world;
    world.loadMap(kFlat);
    world.press(keys::Escape);
    EXPECT_EQ(Pelko::sequence, 12u);
    EXPECT_EQ(world.audio.volume, 0.3);
    EXPECT_TRUE(Pelko::layerGover->contains(Pelko::pause->shade));
    int32_t x = Player::pX;
    // The key stays held through ten steps, so an unchanged x shows that the hero is not updated,
    // not merely that he had no input.
    world.press(keys::Right);
    world.step(10);
    EXPECT_EQ(Player::pX, x); // nothing moves while paused
    world.press(keys::Escape);
    EXPECT_EQ(Pelko::sequence, 1u);
    EXPECT_EQ(world.audio.volume, 1.0);
    EXPECT_EQ(Pelko::layerGover->numChildren(), 0u);

    for (uint32_t state : {0u, 3u, 4u}) {
        Pelko::sequence = state;
        world.press(keys::Escape);
        EXPECT_EQ(Pelko::sequence, state);
    }
    // Back to the state of play, where Escape does pause, so that track 13 alone is what refuses
    // it.
    Pelko::sequence = 1;
    Pelko::musika = 13; // the ending cannot be paused
    world.press(keys::Escape);
    EXPECT_EQ(Pelko::sequence, 1u);
}

TEST(Switches, MusicComesBackByTheRulesOfTheState) {
    TestWorld world;
    world.loadMap(kFlat);
    // Searches backward for the latest start and skips other events such as stops. An empty name
    // means that no track has started since the events were cleared.
    auto lastMusic = [&]() -> std::string {
        for (auto it = world.audio.events.rbegin(); it != world.audio.events.rend(); ++it)
            if (it->kind == NullAudio::Event::Music) return it->name;
        return "";
    };
    Pelko::musika = 2;
    world.press(keys::M); // off
    EXPECT_FALSE(Pelko::music);
    world.press(keys::M); // on during play: the level's track
    EXPECT_EQ(lastMusic(), "music_2");
    // Each pair of presses turns the music off and on again, and the start that follows depends on
    // the state: the star's track goes before the level's while `starred` runs.
    Player::starred = 50;
    world.press(keys::M), world.press(keys::M);
    EXPECT_EQ(lastMusic(), "music_3");
    Player::starred = 0;
    Pelko::sequence = 4;
    world.press(keys::M), world.press(keys::M);
    EXPECT_EQ(lastMusic(), "music_6");
    // Earlier starts are dropped first; otherwise the search would still find music_6 and hide
    // that the pause started nothing.
    world.audio.events.clear();
    Pelko::sequence = 12; // paused: nothing starts
    world.press(keys::M), world.press(keys::M);
    EXPECT_EQ(lastMusic(), "");
    world.press(keys::S);
    EXPECT_FALSE(Pelko::sounds);
}

TEST(Catalogue, ThemesReplaceOnlyTheirOwnNames) {
    TestWorld world;
    const GFX& gfx = *Pelko::classGFX;
    EXPECT_EQ(GFX::names().size(), 260u); // 255 of the rules and the run timer's five
    // The theme is a static that the lookup reads, so it is set right before each one. That keeps
    // a comparison of two themes correct in whichever order its two sides are evaluated.
    auto at = [&](uint32_t theme, const std::string& name) {
        Pelko::levelGenre = theme;
        return gfx.AccessGFX(name);
    };
    EXPECT_EQ(at(2, "back_tree_1"), at(0, "back_tree_1"));
    EXPECT_NE(at(2, "back_tree_2"), at(0, "back_tree_2"));
    EXPECT_EQ(at(1, "enemy_mobbit"), at(3, "enemy_mobbit"));
    EXPECT_NE(at(1, "enemy_mobbit"), at(0, "enemy_mobbit"));
    EXPECT_NE(at(1, "bonus_brick"), at(3, "bonus_brick"));
    EXPECT_EQ(at(5, "Wall_0"), at(0, "Wall_0"));
    EXPECT_NE(at(1, "Wall_0"), at(2, "Wall_0"));
    EXPECT_EQ(at(1, "Wall_c"), at(0, "Wall_c"));
    EXPECT_EQ(at(0, "object_pelko0_crouch"), at(0, "object_pelko0_walk_1"));
    // A name outside the catalogue falls back to the picture of font_0, just as a theme without
    // pictures of its own, such as 5, falls back to the default theme.
    for (const char* unknown : {"", "Wall_V", "font_10", "nothing"})
        EXPECT_EQ(at(0, unknown), at(0, "font_0")) << unknown;
    // levelGenre is static and would carry the last theme over into later tests.
    Pelko::levelGenre = 0;
}

TEST(Catalogue, TheThemeTablesRowByRow) {
    struct Row {
        const char* name;
        const char* themes[3]; // the file under themes 1, 2 and 3; "" for the default
    } rows[] = {
        {"Wall_0", {"theme1/Wall_0", "theme2/Wall_0", "theme3/Wall_0"}},
        {"Wall_b", {"theme1/Wall_b", "theme2/Wall_b", "theme3/Wall_b"}},
        {"Wall_c", {"", "", ""}},
        {"enemy_mobbit", {"variants/enemy_mobbit_2", "", "variants/enemy_mobbit_2"}},
        {"effect_mobbit_stomped",
         {"variants/effect_mobbit_stomped_2", "", "variants/effect_mobbit_stomped_2"}},
        {"bonus_brick", {"variants/bonus_brick_3", "", "variants/bonus_brick_2"}},
        {"bonus_used", {"variants/bonus_used_2", "", "variants/bonus_used_3"}},
        {"back_fence_1", {"", "variants/back_fence_1_2", ""}},
        {"back_fence_3", {"", "variants/back_fence_3_2", ""}},
        {"back_tree_1", {"", "", ""}},
        {"back_tree_2", {"", "variants/back_tree_2_2", ""}},
        {"back_tree_5", {"", "variants/back_tree_5_2", ""}},
    };
    // The number at the end of a variant's file is not the theme's: bonus_brick uses _3 under
    // theme 1 and _2 under theme 3, and bonus_used has them the other way round. Themes 0 and 4
    // have no files of their own.
    for (const Row& r : rows) {
        for (uint32_t theme = 1; theme <= 3; ++theme)
            EXPECT_EQ(GFX::themeFile(theme, r.name), r.themes[theme - 1]) << r.name << theme;
        for (uint32_t other : {0u, 4u}) EXPECT_EQ(GFX::themeFile(other, r.name), "") << r.name;
    }
}

TEST(Music, PlayEndsTheCurrentTrackFirst) {
    TestWorld world;
    SFX& sfx = *Pelko::classSFX;
    // Setting up the world may already have logged events, and the checks below go by position.
    world.audio.events.clear();
    sfx.Play(0);
    sfx.Play(3);
    sfx.Play(7, 1);
    sfx.Play();
    // With music off, Play(2) still sends its stop but starts nothing. That makes the second of
    // the two stops at the end of the expected list; the first comes from Play() without a track.
    Pelko::music = false;
    sfx.Play(2);
    using E = NullAudio::Event;
    std::vector<std::pair<E::Kind, std::string>> seen;
    for (auto& e : world.audio.events) seen.push_back({e.kind, e.name});
    std::vector<std::pair<E::Kind, std::string>> expected = {
        {E::Music, "music_0"}, {E::Stop, ""}, {E::Music, "music_3"}, {E::Stop, ""},
        {E::Music, "music_7"}, {E::Stop, ""}, {E::Stop, ""}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(world.audio.events[4].value, 1); // the first ending track plays once
    EXPECT_EQ(world.audio.events[0].value, 100);
}

} // namespace
