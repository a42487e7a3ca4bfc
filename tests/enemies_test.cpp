// Walking enemies and shells: the shared walking, falling and contact rules, stomps, kicks,
// chains, knock-offs and the answers to the hero's fireballs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "app/HitBoxes.hpp"
#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/enemies/Fire_Boom.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/Hardbug.hpp"
#include "objects/enemies/Mobbit.hpp"
#include "objects/enemies/Mobbit_Stomped.hpp"
#include "objects/enemies/Prickel.hpp"
#include "objects/enemies/PrickelShell.hpp"
#include "objects/enemies/ShellkinGreen.hpp"
#include "objects/enemies/ShellkinRed.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"
#include "support/TestWorld.hpp"

namespace {

// 15 map rows: `bottom` are the lowest rows, open air above them.
std::vector<std::string> mapOf(std::vector<std::string> bottom) {
    // The level is 15 rows of 25 px. With three rows given, the first becomes row 12, from y 300
    // to 325, and the other two are the ground with its top at 325. Pass at least one row, since
    // the width comes from the first, and at most fifteen, since the subtraction is unsigned and
    // would wrap to a huge count.
    std::vector<std::string> rows(15 - bottom.size(), std::string(bottom[0].size(), ' '));
    rows.insert(rows.end(), bottom.begin(), bottom.end());
    return rows;
}

// A box 21 px high standing on the ground of flatMap, whose top is at y 325.
constexpr double kOnGround = 304;
// The small hero is 24 px high, so 301 puts his feet at 325, the top of the ground.
constexpr int32_t kSmallHeroOnGround = 301;

// The hero's state and the lists of enemies, objects and effects are static members, while SetUp
// runs once per test. A test that loops over several cases therefore has to clear the lists and
// put the hero back itself, or one case leaks into the next.
struct Enemies : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        world.loadMap(flatMap(60));
        Player::ResetPlayer(1000, kSmallHeroOnGround); // far off unless a test brings him
    }
    // The list owns the new enemy and holds it by pointer, so the reference stays good while the
    // list grows and ends when the enemy is removed. The order of the calls fixes the indexes,
    // which matter here: the enemy walk runs from the highest index down.
    template <class T, class... A> T& add(A&&... args) {
        Pelko::instEnemies.push_back(std::make_unique<T>(std::forward<A>(args)...));
        return static_cast<T&>(*Pelko::instEnemies.back());
    }
    // Steps until `done` holds, at most `limit` frames; returns the frames taken.
    template <class F> int stepUntil(F done, int limit = 600) {
        // The condition is tested before the first step, so 0 comes back if it already holds.
        // Running out of frames returns the limit, just as success on the last frame does, so
        // callers check the state they waited for afterwards.
        int frames = 0;
        while (!done() && frames < limit) world.step(), ++frames;
        return frames;
    }
    template <class T> static size_t count(const std::vector<std::unique_ptr<Entry>>& list) {
        // The cast also matches derived types, so a CountedMobbit would count as a Mobbit.
        return size_t(std::count_if(list.begin(), list.end(),
                                    [](auto& e) { return dynamic_cast<T*>(e.get()) != nullptr; }));
    }
    // Compares addresses and reads nothing from the enemy, because the tests ask this about
    // enemies that may already have been removed from the list.
    static bool has(const Enemy& e) {
        for (auto& p : Pelko::instEnemies)
            if (p.get() == &e) return true;
        return false;
    }
    // The hero, falling, reaches a box whose top is at `top` in his next update.
    static void heroLandsOn(double x, double top) {
        // Puts his feet level with the top, so the next pixel of fall brings him into the box
        // while his feet one frame back still count as above it. For a top at 304 and the small
        // hero, pY becomes 280. The height is read here, so a test that wants the big hero sets
        // pHei before calling.
        Player::pX = int32_t(x), Player::pY = int32_t(top) - int32_t(Player::pHei);
        Player::gravity = 1;
    }
};

// Stands still and meets the hero by the shared rule; remembers whether it was stomped.
struct Sitter : Enemy {
    // The flag belongs to the test and is held by reference, because a stomped enemy would
    // otherwise have to be asked after the frame. The width is a parameter so that a box can reach
    // the hero from a left edge far away from him.
    Sitter(double x, uint32_t w, bool& stomped) : stomped(stomped) {
        eX = x, eY = kOnGround, eWid = w, eHei = 21;
    }
    // It passes on its index of the moment, by which the winner among several touched enemies is
    // later told to take the stomp.
    void Update(uint32_t myID) override { meetHero(myID); }
    void Stomp(uint32_t) override { stomped = true; }
    bool& stomped;
};

// --- Walking and falling ------------------------------------------------------------------

TEST_F(Enemies, AWalkerFacingLeftAgainstAWallTurnsWithoutMoving) {
    // The single M in column 3 covers x 75 to 100, so a walker at x 100 starts flush against its
    // right side and its first step left would enter the wall.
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
    // The gap from 121, a's right edge, to b at 125 closes by 2 px a frame. After one frame a ends
    // at 122 and b starts at 124; in the next, b moves to 123 and finds a still a pixel short of
    // it, so b keeps its direction and a is the one that turns.
    a.dir = 1, b.dir = -1;
    a.active = b.active = true;
    world.step(2);
    // b (updated first) steps to 123, then a's probe at 122..123 touches it on 102.
    EXPECT_EQ(b.eX, 123);
    EXPECT_EQ(a.eX, 101);
    EXPECT_EQ(a.dir, -1);
    EXPECT_EQ(b.dir, -1);
}

TEST_F(Enemies, ThePlainWalkerProbesFromItsLeftEdgeTheOthersFromAPixelBeyond) {
    // Each walks left toward a still enemy whose box ends at x 121.
    struct Case {
        // The still enemy covers x 100 to 121. The plain walker gets flush against it at 121,
        // while the others turn with a pixel left between them, at 122.
        const char* kind;
        double closest;
    } cases[] = {{"Mobbit", 121}, {"ShellkinGreen", 122}, {"Prickel", 122}};
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        bool unused = false;
        add<Sitter>(100, 21u, unused);
        std::string k = c.kind;
        // The casts give the branches one common type; the walker classes are not related closely
        // enough for the conditional to find one by itself. The last branch converts to Enemy
        // without help.
        Enemy& e = k == "Mobbit"          ? static_cast<Enemy&>(add<Mobbit>(130, 304u))
                   : k == "ShellkinGreen" ? static_cast<Enemy&>(add<ShellkinGreen>(130, 304u))
                                          : add<Prickel>(130, 304);
        e.active = true, e.dir = -1;
        double closest = e.eX;
        // Fifteen updates cover the approach from 130 and the turn. The smallest x on the way is
        // kept because the walker has already moved off again by the end.
        for (int i = 0; i < 15; ++i) world.step(), closest = std::min(closest, e.eX);
        EXPECT_EQ(closest, c.closest) << k;
        EXPECT_EQ(e.dir, 1) << k;
    }
}

// Walking right toward a still enemy whose box starts at x 130: the probe two pixels wide at
// the walker's right edge touches it once that edge reaches x 128.
TEST_F(Enemies, AWalkerGoingRightProbesFromItsRightEdge) {
    for (const char* kind : {"Mobbit", "ShellkinGreen"}) {
        Pelko::instEnemies.clear();
        bool unused = false;
        add<Sitter>(130, 21u, unused);
        Enemy& e = std::string(kind) == "Mobbit" ? static_cast<Enemy&>(add<Mobbit>(100, 304u))
                                                 : add<ShellkinGreen>(100, 304u);
        e.active = true, e.dir = 1;
        double furthest = e.eX;
        for (int i = 0; i < 15; ++i) world.step(), furthest = std::max(furthest, e.eX);
        // At 108 the right edge is at 108 + 21 = 129, a pixel short of the box at 130, since the
        // step that touched is taken back.
        EXPECT_EQ(furthest, 108) << kind;
        EXPECT_EQ(e.dir, -1) << kind;
    }
}

// The plain walker's one picture is mirrored for frames 16 to 29 of its 30-frame cycle.
TEST_F(Enemies, ThePlainWalkersPictureIsMirroredInTheSecondHalfOfItsCycle) {
    Player::pX = 0;
    auto& m = add<Mobbit>(300, uint32_t(kOnGround));
    m.active = true;
    // Sixty updates run the cycle twice, so the wrap from frame 29 to frame 0 is covered too.
    // Frame 0 shows the picture unmirrored.
    for (int u = 1; u <= 60; ++u) {
        world.step();
        bool mirrored = m.frame > 15;
        ASSERT_EQ(m.frame, uint32_t(u % 30)) << u;
        EXPECT_EQ(m.GFX.picture->scaleX, mirrored ? -1 : 1) << "frame " << m.frame;
        // A picture with scaleX -1 is drawn to the left of its x, so x moves 25 px right to keep
        // it over the same spot. A walker at 280 has its picture at 278, and at 303 when mirrored.
        EXPECT_EQ(m.GFX.picture->x, m.eX - 2 + (mirrored ? 25 : 0)) << "frame " << m.frame;
    }
}

TEST_F(Enemies, AStandingWalkerSinksAPixelEverySecondUpdateAndIsPutBack) {
    Player::pX = 0;
    auto& m = add<Mobbit>(100, uint32_t(kOnGround));
    for (int i = 0; i < 6; ++i) {
        world.step();
        // The height is read after the whole update, when the tile has already put the walker
        // back, so the sinking itself does not show. The bound on gravity shows that the fall
        // speed is cleared on contact and does not build up while the walker stands.
        EXPECT_EQ(m.eY, kOnGround);
        EXPECT_LT(m.gravity, 1);
    }
}

TEST_F(Enemies, AWalkerKeepsItsDirectionThroughAFallAndLandsOnTheTileTop) {
    // The ledge covers x 0 to 125 with its top at y 300, and the ground beyond it lies one tile
    // lower, at 325.
    world.loadMap(mapOf({"MMMMM        ", "MMMMMMMMMMMMM", "MMMMMMMMMMMMM"}));
    Player::pX = 0;
    auto& m = add<Mobbit>(100, 279); // on the ledge whose top is at y 300
    m.dir = 1;
    // Gravity can be 0 on the ledge as well, so the position is part of the condition: past x 150
    // the walker has left the ledge at 125, and a gravity of 0 there means that it has landed.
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
    // The view runs from scrollEdge for 400 px, its far end left out: with the edge at 0 a walker
    // at 399 wakes and one at 400 does not, and with the edge at 301 the view ends at 701 and
    // takes in 700. The hero stands 250 px away, one pixel too far to wake anything himself.
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        Pelko::scrollEdge = c.scrollEdge;
        Player::pX = int32_t(c.x) + 250, Player::pY = kSmallHeroOnGround; // just out of reach
        auto& m = add<Mobbit>(uint32_t(c.x), uint32_t(kOnGround));
        // A single step would not do: the update that wakes the walker does not move it, so its x
        // changes in a later one.
        world.step(3);
        EXPECT_EQ(m.active, c.wakes) << c.what;
        EXPECT_EQ(m.eX != c.x, c.wakes) << c.what;
    }
    // The last case left the edge at 301, from where the view alone would wake a walker at 700.
    // Back at 0, waking can come from nothing but the hero, now 249 px away.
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
    heroLandsOn(300, kOnGround);
    // Takes away the sounds gathered so far, so that the list taken after the step holds those of
    // the stomp's frame.
    world.takeEffects();
    world.step();
    ASSERT_FALSE(has(m));
    EXPECT_EQ(Player::gravity, -7);
    // He is set back exactly onto the walker's top, not left the pixel or so inside it that his
    // fall had reached.
    EXPECT_EQ(Player::pY + int32_t(Player::pHei), int32_t(kOnGround));
    EXPECT_EQ(shownAwards(), (std::vector<std::string>{"100"}));
    EXPECT_EQ(count<Mobbit_Stomped>(Pelko::instEffects), 1u);
    auto sounds = world.takeEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "stomp"), sounds.end());
    EXPECT_EQ(Player::pSize, 0u);
    EXPECT_EQ(Player::shield, 0u) << "the hero was not hurt";
}

TEST_F(Enemies, TouchingAWalkerFromTheSideHurtsTheHero) {
    auto& m = add<Mobbit>(300, uint32_t(kOnGround));
    m.active = true;
    // The hero is made big so that harm shows as a loss of size; a small one would die. At 45 px
    // high and y 280 his feet are at 325, far below the walker's top at 304, which rules out a
    // stomp. His right edge is at 280 + 22 = 302, two pixels into the walker.
    Player::pSize = 1, Player::pHei = 45, Player::pY = 280;
    Player::pX = 300 - 22 + 2; // overlapping its left side, feet on the ground
    world.step();
    EXPECT_TRUE(has(m));
    EXPECT_EQ(Player::pSize, 0u);
    EXPECT_EQ(Player::shield, 100u);
}

// Asks the shared test whether the hero came from above, without anything moving.
struct Judge : Enemy {
    using Enemy::heroFromAbove;
};

TEST_F(Enemies, TheHeroComesFromAboveWhenHisFeetLayAboveTheTopPlus5OneFrameBack) {
    struct Case {
        int32_t heroY;
        double heroGravity, enemyGravity;
        bool fromAbove;
    } cases[] = {
        {280, 0, 0, true},                     // feet at 304 against a top of 300 + 5
        {281, 0, 0, false}, {283, 3, 0, true}, // he fell 3 px into it this frame
        {284, 3, 0, false}, {278, 0, 2, true}, // it fell 2 px this frame: its top was higher
        {279, 0, 2, false},
    };
    // Both sides are wound back by their own fall speed and compared strictly. Hero at 283 falling
    // 3: feet 283 + 24 - 3 = 304, less than 305, from above; at 284 they come to 305, not from
    // above. With the enemy falling 2 its top was at 298, so the limit is 303: feet at 302 pass
    // and feet at 303 do not.
    for (const Case& c : cases) {
        Judge e;
        e.eY = 300, e.gravity = c.enemyGravity;
        Player::pY = c.heroY, Player::pHei = 24, Player::gravity = c.heroGravity;
        EXPECT_EQ(e.heroFromAbove(), c.fromAbove) << c.heroY << " " << c.heroGravity;
    }
}

TEST_F(Enemies, EveryWalkingKindIsStompedOrHurtsByItsContract) {
    enum Outcome { Stomped, Hurts };
    struct Case {
        const char* kind;
        Outcome above, side;
    } cases[] = {
        {"Mobbit", Stomped, Hurts},      {"ShellkinGreen", Stomped, Hurts},
        {"ShellkinRed", Stomped, Hurts}, {"Hardbug", Stomped, Hurts},
        {"Prickel", Hurts, Hurts},       {"PrickelShell", Hurts, Hurts},
    };
    for (const Case& c : cases)
        for (bool fromAbove : {true, false}) {
            Pelko::instEnemies.clear();
            Pelko::instEffects.clear();
            // The case before may have left the hero small, blinking or in another sequence, and a
            // blinking hero takes no harm, so size, height and shield are set afresh. The height
            // has to be right before heroLandsOn reads it.
            Player::ResetPlayer(1000, kSmallHeroOnGround);
            Player::pSize = 1, Player::pHei = 45, Player::shield = 0, Player::sequence = 0;
            std::string k = c.kind;
            uint32_t x = 300, y = uint32_t(kOnGround);
            Enemy& e = k == "Mobbit"          ? static_cast<Enemy&>(add<Mobbit>(x, y))
                       : k == "ShellkinGreen" ? static_cast<Enemy&>(add<ShellkinGreen>(x, y))
                       : k == "ShellkinRed"   ? static_cast<Enemy&>(add<ShellkinRed>(x, y))
                       : k == "Hardbug"       ? static_cast<Enemy&>(add<Hardbug>(x, y + 1))
                       : k == "Prickel"       ? static_cast<Enemy&>(add<Prickel>(x, int32_t(y)))
                                              : add<PrickelShell>(x, 200);
            // The spiked ball starts out moving upward, which would shift the top that the test
            // for coming from above compares with, so the fall speed is cleared for the kinds
            // alike. The ball is placed at y 200, well off the ground, because landing would turn
            // it into a walker.
            e.active = true, e.gravity = 0;
            if (fromAbove)
                heroLandsOn(x, e.eY);
            else
                Player::pX = int32_t(x) - 20, Player::pY = int32_t(e.eY) - 10; // feet below its top
            world.step();
            Outcome expected = fromAbove ? c.above : c.side;
            const char* how = fromAbove ? "from above" : "from the side";
            // Bounce and harm are checked separately in each case, so a contact that did both, or
            // neither, would fail as well.
            EXPECT_EQ(Player::gravity == -7, expected == Stomped) << k << " " << how << ": bounce";
            EXPECT_EQ(Player::pSize == 0, expected == Hurts) << k << " " << how << ": hurt";
        }
}

TEST_F(Enemies, AStarredHeroKnocksWalkersOffFor200AtHisCorner) {
    auto& m = add<Mobbit>(300, uint32_t(kOnGround));
    m.active = true;
    Player::starred = 300;
    // The position is the same as in a stomp, where the award is 100 and a flattened walker is
    // left. Here the award must be 200 and the walker must leave as a knocked-off one.
    heroLandsOn(300, kOnGround); // even from above: a starred hero stomps nothing
    world.takeEffects();
    world.step();
    EXPECT_FALSE(has(m));
    EXPECT_EQ(count<Mobbit_Stomped>(Pelko::instEffects), 0u);
    EXPECT_EQ(count<Enemy_Fire>(Pelko::instEffects), 1u);
    EXPECT_EQ(shownAwards(), (std::vector<std::string>{"200"}));
    auto sounds = world.takeEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "kick"), sounds.end());
}

// Stomped in the air, the flattened picture falls faster by 0.4 a frame, in whole pixels.
TEST_F(Enemies, AFlattenedWalkerFallsWithTheWorldsPull) {
    Pelko::instEffects.push_back(std::make_unique<Mobbit_Stomped>(300, 100));
    auto& flat = static_cast<Mobbit_Stomped&>(*Pelko::instEffects.back());
    std::vector<double> heights;
    for (int u = 0; u < 8; ++u) world.step(), heights.push_back(flat.fY);
    // Speeds 0.4, 0.8, ... 3.2, floored: 0, 0, 1, 1, 2, 2, 2, 3.
    EXPECT_EQ(heights, (std::vector<double>{100, 100, 101, 102, 104, 106, 108, 111}));
}

TEST_F(Enemies, AFlattenedWalkerDropsToTheGroundAndFadesOverItsLast25Frames) {
    Pelko::instEffects.push_back(std::make_unique<Mobbit_Stomped>(200, 200));
    auto* flat = dynamic_cast<Mobbit_Stomped*>(Pelko::instEffects.back().get());
    // The picture is held apart from the effect because the last check reads its parent after the
    // effect has gone.
    auto picture = flat->GFX;
    std::vector<double> alphas;
    // The effect lasts 50 updates, and entry i is taken with the timer at 49 - i. Entry 23 has
    // timer 26 and is still opaque; from timer 25 down the alpha is timer / 25, so entry 25 gives
    // 24 / 25 and entry 48 gives 1 / 25. The update after that removes it.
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
    // The ground covers x 0 to 100, so there is nothing under a walker at 130.
    world.loadMap(mapOf({"MMMM   ", "MMMM   ", "MMMM   "}));
    Player::pX = 0;
    auto& m = add<Mobbit>(130, 100);
    double lowest = 0;
    // The condition also records the height, and does so just while the walker is in the list, as
    // it must not be read after its removal. The last height seen has to be below the level's 375
    // px by more than 240, that is past y 615.
    stepUntil([&] {
        if (has(m)) lowest = m.eY;
        return !has(m);
    });
    EXPECT_FALSE(has(m));
    EXPECT_GT(lowest, 15 * 25 + 240);
    EXPECT_EQ(count<Enemy_Fire>(Pelko::instEffects), 0u) << "its knock-off ends at once";
}

// --- Stomp arbitration among real walkers ---------------------------------------------------

// A walker that counts its updates, to show that no entry is skipped or updated twice.
struct CountedMobbit : Mobbit {
    // The counter lives outside the walker, since the tests read it after the walker has been
    // stomped or knocked off.
    CountedMobbit(uint32_t x, int& updates) : Mobbit(x, uint32_t(kOnGround)), updates(updates) {}
    void Update(uint32_t myID) override {
        ++updates;
        Mobbit::Update(myID);
    }
    int& updates;
};

TEST_F(Enemies, TheStompGoesToTheNearestCandidateTiesToTheHigherIndexAndNeverAt99) {
    struct Case {
        const char* what;
        double heroX, a, b; // left edges; a stands at index 0, b at index 1
        int stomped;        // 0 or 1: which one; -1 none
    } cases[] = {
        {"the nearer left edge", 110, 100, 125, 0},
        {"the nearer left edge, higher index", 118, 100, 125, 1},
        {"a tie goes to the higher index", 110, 100, 120, 1},
        {"a tie with the places swapped", 110, 120, 100, 1},
        {"left edges 99 px off are never chosen", 199, 100, 298, -1},
        {"98 px off is near enough", 198, 100, 296, 0},
    };
    // The distance is between left edges: a hero at 110 is 10 px from 100 and 15 px from 125, so
    // the first wins. In the last two cases b starts at 298 and 296, to the right of the hero's
    // box, which ends at 221 and 220, so a alone touches him and its 99 or 98 px decide.
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        bool stomped[2] = {false, false};
        // Boxes wide enough to reach the hero wherever their left edges lie.
        add<Sitter>(c.a, 400u, stomped[0]);
        add<Sitter>(c.b, 400u, stomped[1]);
        heroLandsOn(c.heroX, kOnGround);
        world.step();
        int which = stomped[0] ? 0 : stomped[1] ? 1 : -1;
        EXPECT_EQ(which, c.stomped) << c.what;
        // One landing may flatten one enemy at most, even when the hero touches both.
        EXPECT_FALSE(stomped[0] && stomped[1]) << c.what;
        Player::ResetPlayer(1000, kSmallHeroOnGround);
    }
}

TEST_F(Enemies, RemovingAnEnemyKeepsTheStompOnItsCandidate) {
    struct Case {
        uint32_t removed;
        // The candidate starts at index 2. Removing an entry below it moves it down to 1, removing
        // the candidate itself leaves no stomp at -1, and removing an entry above it changes
        // nothing.
        int32_t stompID;
    } cases[] = {{0, 1}, {1, 1}, {2, -1}, {3, 2}};
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        for (int i = 0; i < 4; ++i) add<Mobbit>(uint32_t(100 * i), uint32_t(kOnGround));
        Pelko::stompID = 2;
        Pelko::removeEnemy(c.removed);
        EXPECT_EQ(Pelko::stompID, c.stompID) << "removing " << c.removed;
        EXPECT_EQ(Pelko::instEnemies.size(), 3u);
    }
}

TEST_F(Enemies, AShellKnockingOutBelowAndAboveItselfKeepsTheWalkAndTheStompRight) {
    struct Case {
        const char* what;
        // The list from index 0: S the shell, X in its way, C the candidate, B a bystander
        // out of everyone's way, which must be updated exactly once.
        std::string order;
        bool candidateStruck;
    } cases[] = {
        {"candidate below the shell", "XCSX", false},
        {"candidate above the shell", "XSXC", false},
        {"candidate between the struck", "XXSCX", false},
        {"the candidate itself is struck", "XSC", true},
        {"bystanders below and above", "BXBSCXB", true},
        {"the candidate itself, a bystander above", "XSCB", true},
    };
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        Pelko::instEffects.clear();
        // Sized in full before the walkers are made, because they keep references to its elements
        // and growing the vector would leave those dangling.
        std::vector<int> updates(c.order.size(), 0);
        for (size_t i = 0; i < c.order.size(); ++i) {
            if (c.order[i] == 'S') {
                auto& shell = add<ShellkinGreen>(274, uint32_t(kOnGround));
                // The fields a stomp and a kick would have set are set by hand, so that the shell
                // is already a moving one in the single frame that is looked at.
                shell.active = true, shell.isShell = true, shell.dir = 1, shell.frame = 2;
                shell.Mode = ShelledWalker::Sliding;
                continue;
            }
            bool inTheWay = c.order[i] == 'X' || (c.order[i] == 'C' && c.candidateStruck);
            // The shell covers x 274 to 295 and moves right, so walkers at 290 already overlap it
            // and are struck in this frame. At 400 the candidate is out of its reach, and
            // bystanders at 700 meet neither the shell nor the hero.
            uint32_t x = c.order[i] == 'B' ? 700 : inTheWay ? 290 : 400;
            add<CountedMobbit>(x, updates[i]).active = true;
        }
        // The hero lands on the candidate, clear of the shell.
        heroLandsOn((c.candidateStruck ? 290 : 400) + 12, kOnGround);
        world.step();
        auto kinds = [&](char k) { return size_t(std::count(c.order.begin(), c.order.end(), k)); };
        // When the shell strikes the candidate, the stomp registered for it has to be dropped with
        // it: it counts among the knocked off, nothing is flattened and the hero does not bounce.
        size_t struck = kinds('X') + (c.candidateStruck ? kinds('C') : 0);
        EXPECT_EQ(count<Enemy_Fire>(Pelko::instEffects), struck) << c.what;
        EXPECT_EQ(count<Mobbit_Stomped>(Pelko::instEffects), c.candidateStruck ? 0u : 1u) << c.what;
        EXPECT_EQ(Player::gravity == -7, !c.candidateStruck) << c.what << ": the bounce";
        ASSERT_EQ(Pelko::instEnemies.size(), 1 + kinds('B')) << c.what << ": the shell is left";
        EXPECT_EQ(std::count_if(Pelko::instEnemies.begin(), Pelko::instEnemies.end(),
                                [](auto& e) { return dynamic_cast<ShellkinGreen*>(e.get()); }),
                  1)
            << c.what;
        for (size_t i = 0; i < c.order.size(); ++i) {
            if (c.order[i] == 'S') continue;
            // Those above the shell had their update before it came; those below that it
            // struck had none.
            bool updated = i > c.order.find('S') || c.order[i] == 'C' || c.order[i] == 'B';
            EXPECT_EQ(updates[i], updated ? 1 : 0) << c.what << ", entry " << i;
        }
        Player::ResetPlayer(1000, kSmallHeroOnGround);
    }
}

// Asks the enemy grid, in the middle of the enemy walk, about boxes all along the level, and
// tells where its answer differs from a walk over the whole list.
struct GridProbe : Enemy {
    explicit GridProbe(int& answered, int& wrong) : answered(answered), wrong(wrong) {
        bounce = false; // a point of no size that no walker turns at
    }
    void Update(uint32_t) override {
        // The range runs past both ends of the 1500 px level, so boxes partly or wholly outside
        // are asked about too. The box sizes go from a point with no width or height to one wider
        // than the enemies.
        for (int32_t x = -60; x < 1560; x += 7)
            for (auto [y, w, h] :
                 {std::array<int32_t, 3>{304, 2, 21}, {290, 25, 40}, {310, 0, 0}, {250, 70, 90}})
                ask(x, y, uint32_t(w), uint32_t(h));
    }
    void ask(int32_t x, int32_t y, uint32_t w, uint32_t h) {
        // The grid offers candidates by their horizontal place, so both searches share this exact
        // test and their answers can be compared entry by entry.
        auto meets = [&](uint32_t i) {
            const Enemy& e = *Pelko::instEnemies[i];
            return Pelko::Collide(x, y, w, h, e.eX, e.eY, e.eWid, e.eHei);
        };
        std::vector<uint32_t> byGrid, byWalk;
        // The callback returns false even on a hit, so the search runs on and gathers the hits in
        // the order in which the grid offers them. The result is empty when the grid gives no
        // answer; such calls are not compared, and the count of answers shows that there were
        // enough of the others.
        auto told = Pelko::enemyGrid.anyFromTop(x, w, [&](uint32_t i) {
            if (meets(i)) byGrid.push_back(i);
            return false;
        });
        if (!told) return;
        // A signed index lets the loop end by passing below 0, and an empty list starts at -1 and
        // is not entered.
        for (int64_t i = int64_t(Pelko::instEnemies.size()) - 1; i >= 0; --i)
            if (meets(uint32_t(i))) byWalk.push_back(uint32_t(i));
        ++answered;
        // The vectors are compared with their order, since callers that take the first hit depend
        // on getting the highest index.
        wrong += byGrid != byWalk;
    }
    int& answered;
    int& wrong;
};

// One that never moves by itself: only what happens to it from outside shows.
struct StillEnemy : Enemy {};

TEST_F(Enemies, TheEnemyGridFindsWhatAWalkOverTheListFindsInTheSameOrder) {
    world.loadMap(flatMap(60));
    // A crowd that keeps turning, shells that knock it out, and probes among them, so that
    // the grid is asked with some enemies already moved in the frame and some not yet.
    int answered = 0, wrong = 0;
    // The walkers start 27 px apart and are 21 px wide, so they soon meet and turn. Probes go in
    // before walkers 5, 15, 25 and 35, and one more is added last, so the grid is asked at
    // different points of the walk.
    for (int i = 0; i < 40; ++i) {
        if (i % 10 == 5) add<GridProbe>(answered, wrong);
        add<Mobbit>(uint32_t(40 + i * 27), uint32_t(kOnGround)).active = true;
    }
    for (auto [x, dir] : {std::pair{300, 1}, {900, -1}}) {
        auto& shell = add<ShellkinGreen>(uint32_t(x), uint32_t(kOnGround));
        shell.active = true, shell.isShell = true, shell.dir = dir, shell.frame = 2;
        shell.Mode = ShelledWalker::Sliding;
    }
    add<GridProbe>(answered, wrong);
    // Between walks the list also changes behind the grid's back: a walker jumps, an enemy
    // that never moves grows wider and shrinks again, two swap places, one leaves without
    // removeEnemy.
    auto& still = add<StillEnemy>();
    still.eX = 1300, still.eY = kOnGround, still.eHei = 25;
    size_t before = Pelko::instEnemies.size();
    // Runs before the step, outside the enemy walk. It needs a Mobbit still in the list, as the
    // iterator found is erased without a check, and it erases directly so that removeEnemy gets no
    // chance to tell the grid.
    auto changeOutsideTheWalk = [](int frame) {
        auto& list = Pelko::instEnemies;
        list[size_t(frame) % list.size()]->eX += 300;
        std::swap(list[1], list[list.size() - 2]);
        auto walker = std::find_if(list.begin(), list.end(),
                                   [](auto& e) { return dynamic_cast<Mobbit*>(e.get()); });
        list.erase(walker);
    };
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 50 == 0) add<Mobbit>(uint32_t(60 + frame * 4), 100).active = true;
        if (frame % 30 == 10) changeOutsideTheWalk(frame);
        if (frame % 30 == 20) // with no other change that would make the grid look again
            for (auto& e : Pelko::instEnemies)
                if (dynamic_cast<StillEnemy*>(e.get())) e->eWid = e->eWid == 0 ? 90 : 0;
        world.step();
    }
    EXPECT_LT(Pelko::instEnemies.size(), before) << "the shells knocked some out";
    // Five probes over 300 frames must get at least 200 answers each on average, out of the more
    // than 900 questions a probe asks per update. Without this bound a grid that declined to
    // answer would pass with no mismatch.
    EXPECT_GT(answered, 300 * 5 * 200);
    EXPECT_EQ(wrong, 0);
}

// --- Shells -------------------------------------------------------------------------------

struct Shells : Enemies {
    // A shell of kind T resting at x, as a stomp leaves it.
    template <class T> T& restingShell(double x) {
        // Stomp is called directly, with the hero placed above the shell for it. Afterwards he is
        // sent back to x 1000 and the effects are cleared, so that neither the bounce nor the
        // award shows up in the test. For the same reason tests place the hero and count awards
        // after this call, not before.
        auto& s = add<T>(uint32_t(x), uint32_t(kOnGround));
        s.active = true;
        Player::pX = int32_t(x) + 5;
        Player::pY = int32_t(kOnGround) - int32_t(Player::pHei) - 30;
        s.Stomp(0);
        Player::ResetPlayer(1000, kSmallHeroOnGround);
        Pelko::instEffects.clear();
        return s;
    }
    template <class T> T& slidingShell(double x, int32_t dir) {
        T& s = restingShell<T>(x);
        // The three belong together: the mode moves the shell, and isShell marks it as one that
        // knocks others off. With the mark missing it would be treated like a walker.
        s.Mode = ShelledWalker::Sliding, s.isShell = true, s.dir = dir;
        return s;
    }
};

TEST_F(Shells, StompingAWalkerMakesAShellFor200AndTheNextTouchKicksItFor500) {
    auto& s = add<ShellkinGreen>(300, uint32_t(kOnGround));
    s.active = true;
    heroLandsOn(300, kOnGround);
    world.takeEffects();
    world.step();
    EXPECT_EQ(s.Mode, ShelledWalker::Resting);
    EXPECT_EQ(s.frame, 2u);
    EXPECT_EQ(s.GFX.picture->image->name, "enemy_shell_green_1");
    EXPECT_EQ(s.GFX.picture->x, s.eX - 3);
    EXPECT_EQ(Player::gravity, -7);
    EXPECT_EQ(shownAwards(), (std::vector<std::string>{"200"}));
    auto sounds = world.takeEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "stompduck"), sounds.end());

    // Falling back onto it kicks it away from the hero, without a bounce.
    Player::pX = 310; // right of its left edge: it goes left
    // The hero is still rising from the bounce at -7, so the kick comes some frames later, when he
    // has fallen back onto the shell.
    stepUntil([&] { return s.Mode != ShelledWalker::Resting; }, 60);
    EXPECT_EQ(s.Mode, ShelledWalker::Kicked);
    EXPECT_EQ(s.dir, -1);
    EXPECT_TRUE(s.isShell);
    EXPECT_GE(Player::gravity, 0) << "no bounce";
    EXPECT_EQ(shownAwards().back(), "500");
    EXPECT_EQ(Player::shield, 0u);
}

// Kicked away from the hero: to the right when the hero's left edge is left of the shell's or
// level with it, to the left only when it lies further right.
TEST_F(Shells, AKickSendsTheShellAwayFromTheHeroAndRightWhenTheirLeftEdgesMeet) {
    const std::pair<int32_t, int32_t> cases[] = {{-5, 1}, {-1, 1}, {0, 1}, {1, -1}, {5, -1}};
    for (auto [offset, dir] : cases) {
        Pelko::instEnemies.clear();
        auto& s = restingShell<ShellkinGreen>(300);
        Player::ResetPlayer(300 + offset, kSmallHeroOnGround);
        world.step();
        ASSERT_EQ(s.Mode, ShelledWalker::Kicked) << offset;
        EXPECT_EQ(s.dir, dir) << "hero's left edge " << offset << " from the shell's";
    }
}

// A moving shell shows its four spin pictures in turn, each for three updates.
TEST_F(Shells, AMovingShellSpinsThroughItsFourPicturesThreeUpdatesEach) {
    auto& s = slidingShell<ShellkinGreen>(300, 1);
    std::vector<std::string> shown;
    // Fourteen updates are the two left of the first picture, as the shell comes out of its rest
    // part way through the cycle, and then three for each of pictures 2, 3, 4 and 1: 2 + 4 * 3 =
    // 14.
    for (int u = 0; u < 14; ++u) world.step(), shown.push_back(s.GFX.picture->image->name);
    auto spin = [](int n) { return "enemy_shell_green_" + std::to_string(n); };
    std::vector<std::string> expected = {spin(1), spin(1)};
    for (int n : {2, 3, 4, 1}) expected.insert(expected.end(), 3, spin(n));
    EXPECT_EQ(shown, expected);
}

TEST_F(Shells, StompingAMovingShellStopsItFor100AndResetsItsChain) {
    // The shell knocks off a walker below itself in the same update, so it registers for
    // the stomp under its new, lower index.
    add<Mobbit>(300, uint32_t(kOnGround));
    auto& s = slidingShell<ShellkinGreen>(280, 1);
    // Three knock-offs already counted make the next one the fourth step of the chain, 100, 200,
    // 500, 1000, so the walker gives 1000. The stomp then adds its 100 and puts the count back to
    // 0.
    s.num = 3;
    heroLandsOn(s.eX + 6, kOnGround);
    world.step();
    EXPECT_EQ(Pelko::instEnemies.size(), 1u);
    EXPECT_EQ(s.Mode, ShelledWalker::Resting);
    EXPECT_FALSE(s.isShell);
    EXPECT_EQ(s.num, 0u);
    EXPECT_EQ(Player::gravity, -7);
    EXPECT_EQ(shownAwards(), (std::vector<std::string>{"1000", "100"}));
}

TEST_F(Shells, AFreshlyKickedShellCannotHurtTheHeroUntilItHasBeenClearOfHim) {
    auto& s = restingShell<ShellkinGreen>(300);
    Player::pSize = 1, Player::pHei = 45, Player::pY = 280;
    Player::pX = 280; // touching its left side
    world.step();
    ASSERT_EQ(s.Mode, ShelledWalker::Kicked);
    ASSERT_EQ(s.dir, 1);
    // Pull the shell back against him: still kicked, it passes harmlessly.
    s.eX = 290;
    world.step();
    EXPECT_EQ(Player::pSize, 1u);
    EXPECT_EQ(s.Mode, ShelledWalker::Kicked);
    world.step(2); // one update apart
    // The change from Kicked to Sliding is what arms the shell against the hero, and it needs an
    // update in which the two do not touch. After that the same contact, shell at 295 against a
    // hero reaching to 302, costs him his size.
    ASSERT_EQ(s.Mode, ShelledWalker::Sliding);
    s.dir = -1;
    s.eX = 295;
    world.step();
    EXPECT_EQ(Player::pSize, 0u) << "from the side it hurts";
}

TEST_F(Shells, AShellKickedAtAWallBouncesFlushAndComesBackToHurtTheHero) {
    // Walls at both ends; the hero stands between the shell and the far wall.
    world.loadMap(mapOf({"M                  M", "MMMMMMMMMMMMMMMMMMMM", "MMMMMMMMMMMMMMMMMMMM"}));
    struct Case {
        int32_t dir;
        double flush; // the shell's x against the wall
        int32_t heroX;
    } cases[] = {{-1, 25, 300}, {1, 475 - 21, 100}};
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        // The hero dies at the end of a case, which takes control away, and the next case waits
        // for exactly that to happen.
        Pelko::playerControllable = true;
        auto& s = slidingShell<ShellkinRed>(200, c.dir);
        s.Mode = ShelledWalker::Kicked;
        Player::ResetPlayer(c.heroX, kSmallHeroOnGround);
        Player::pSize = 0, Player::shield = 0, Player::sequence = 0;
        double wallX = 0;
        // The assignment keeps the x of the frame in which the shell turned and also serves as the
        // condition's value. That works because both expected places are other than 0; at x 0 the
        // stepping would go on.
        stepUntil([&] { return s.dir != c.dir && (wallX = s.eX); }, 100);
        EXPECT_EQ(wallX, c.flush) << "dir " << c.dir;
        stepUntil([&] { return !Pelko::playerControllable; }, 100);
        EXPECT_FALSE(Pelko::playerControllable) << "dir " << c.dir << ": the small hero died";
    }
}

TEST_F(Enemies, AStarredHeroLandingOnAnEnemyThatTakesNoKnockOffStompsNothing) {
    // The round without a star is the control: the same landing does stomp the enemy then, so the
    // missing stomp in the other round is due to the star.
    for (uint32_t starred : {0u, 300u}) {
        Pelko::instEnemies.clear();
        bool stomped = false;
        add<Sitter>(300, 21u, stomped);
        Player::starred = starred;
        heroLandsOn(300, kOnGround);
        world.step();
        EXPECT_EQ(stomped, starred == 0) << starred;
        EXPECT_EQ(Player::pSize, 0u);
    }
    Player::starred = 0;
}

TEST_F(Shells, ARestingShellTremblesFromIts151stUpdateAndWalksOnIts251stFacingTheHero) {
    auto& s = restingShell<Hardbug>(300);
    // Set after restingShell, which sends the hero to x 1000. At 100 he is left of the shell, so
    // it has to wake facing left.
    Player::pX = 100;
    std::vector<double> xs;
    for (int i = 0; i < 250; ++i) {
        world.step();
        xs.push_back(s.GFX.picture->x);
        ASSERT_EQ(s.Mode, ShelledWalker::Resting) << i;
    }
    for (int i = 0; i < 150; ++i) EXPECT_EQ(xs[size_t(i)], 298) << i;
    // Entry 150 is the 151st update, and the tremble is the sine of twice the update count, so the
    // picture strays by a pixel at most from its resting place, 2 px left of the shell.
    EXPECT_NEAR(xs[150], 298 + std::sin(2.0 * 151), 1e-9);
    EXPECT_NE(xs[150], 298);
    world.step();
    EXPECT_EQ(s.Mode, ShelledWalker::Walking);
    EXPECT_EQ(s.dir, -1);
    // The update that wakes the shell still shows the shell picture; the walking picture follows
    // one update later.
    EXPECT_EQ(s.GFX.picture->image->name, "enemy_hardbug_shell_1");
    world.step();
    EXPECT_EQ(s.GFX.picture->image->name, "enemy_hardbug_2");
}

TEST_F(Shells, AShellKickedInTheUpdateItWakesWalksOnAndIsNoMovingShell) {
    auto& s = restingShell<ShellkinGreen>(300);
    // The count stands where 250 updates of rest leave it, so the next update is the one that
    // wakes the shell.
    s.waiter = 250;
    Player::pX = 280; // touching its left side as it wakes
    world.step();
    EXPECT_EQ(s.Mode, ShelledWalker::Walking) << "waking wins over the kick";
    EXPECT_FALSE(s.isShell);
    EXPECT_EQ(shownAwards(), (std::vector<std::string>{"500"}));
    // A moving shell knocks it off like any walker and runs on.
    Player::ResetPlayer(1000, kSmallHeroOnGround);
    // This call clears the effects, so the award for the kick has to be checked before it.
    auto& runner = slidingShell<ShellkinRed>(200, 1);
    stepUntil([&] { return !has(s); }, 60);
    EXPECT_FALSE(has(s));
    EXPECT_TRUE(has(runner));
    EXPECT_TRUE(runner.isShell);
}

TEST_F(Shells, ChainAwardsGrowAndTheGreenChainGoesOnAt5000) {
    struct Case {
        const char* kind;
        std::vector<std::string> expected;
    } cases[] = {
        {"green", {"100", "200", "500", "1000", "2000", "5000", "8000", "1up", "5000"}},
        {"red", {"100", "200", "500", "1000", "2000", "5000", "8000", "1up", "100"}},
        {"hardbug", {"100", "200", "500", "1000", "2000", "5000", "8000", "1up", "100"}},
    };
    // The awards climb for eight knock-offs, the eighth being the extra life. The ninth tells the
    // kinds apart: the green shell goes on at 5000, the red one and the hardbug start over at 100.
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        Pelko::instEffects.clear();
        std::string k = c.kind;
        if (k == "green") slidingShell<ShellkinGreen>(100, 1);
        if (k == "red") slidingShell<ShellkinRed>(100, 1);
        if (k == "hardbug") slidingShell<Hardbug>(100, 1);
        // Nine sleeping walkers in its way; the hero is far off, so they never wake.
        for (int i = 0; i < 9; ++i) add<ShellkinGreen>(uint32_t(200 + 40 * i), uint32_t(kOnGround));
        // Read anew for each case, because the extra lives of the earlier cases stay with the HUD.
        uint32_t lives = Pelko::Hud->Lives;
        stepUntil([] { return Pelko::instEnemies.size() == 1; }, 100);
        EXPECT_EQ(shownAwards(), c.expected) << c.kind;
        EXPECT_EQ(Pelko::Hud->Lives, lives + 1) << c.kind;
    }
}

TEST_F(Shells, TwoMovingShellsThatMeetBothFlyOffAndOnlyTheOneUpdatingScores) {
    auto& a = slidingShell<ShellkinGreen>(100, 1); // index 0
    auto& b = slidingShell<ShellkinRed>(140, -1);  // index 1, updated first
    (void)a, (void)b;
    // The second shell is updated first and strikes the other, and both leave the list within its
    // update. The first gets no turn to strike back, hence a single award of 100.
    world.step(2);
    EXPECT_TRUE(Pelko::instEnemies.empty());
    std::vector<double> spins;
    for (auto& e : Pelko::instEffects)
        if (auto* f = dynamic_cast<Enemy_Fire*>(e.get())) spins.push_back(f->moveX);
    std::sort(spins.begin(), spins.end());
    // Sorted, because the check is that the two fly off to opposite sides, whichever effect was
    // added first.
    EXPECT_EQ(spins, (std::vector<double>{-3, 3}));
    EXPECT_EQ(shownAwards(), (std::vector<std::string>{"100"}));
}

TEST_F(Shells, TheRedWalkerTurnsAtLedgesAndTheGreenWalksOffAndTurnsOnLanding) {
    const auto ledge =
        mapOf({"        MMMMM        ", "MMMMMMMMMMMMMMMMMMMMM", "MMMMMMMMMMMMMMMMMMMMM"});
    struct Case {
        bool red;
        int32_t dir;
    } cases[] = {{true, 1}, {true, -1}, {false, 1}, {false, -1}};
    for (const Case& c : cases) {
        world.loadMap(ledge);
        Pelko::instEnemies.clear();
        // The hero is put behind the walker, so that turning toward him on landing shows as a
        // change of direction.
        Player::ResetPlayer(c.dir > 0 ? 50 : 450, kSmallHeroOnGround); // behind it
        ShelledWalker& w = c.red ? static_cast<ShelledWalker&>(add<ShellkinRed>(250, 279))
                                 : add<ShellkinGreen>(250, 279);
        w.active = true;
        w.dir = c.dir;
        double lowest = 0, leftmost = 1e9, rightmost = 0;
        // A green walker ends the loop on reaching the ground, while a red one uses the full 200
        // frames, enough to visit both ends of the ledge.
        for (int i = 0; i < 200 && w.eY != kOnGround; ++i) {
            world.step();
            lowest = std::max(lowest, w.eY);
            leftmost = std::min(leftmost, w.eX), rightmost = std::max(rightmost, w.eX);
        }
        if (c.red) {
            EXPECT_EQ(lowest, 279) << "stays on the ledge, dir " << c.dir;
            // The ledge covers x 200 to 325. The red walker gets to 201 on the left and to a right
            // edge of 324 on the right, one pixel inside on both sides. Since y grows downward,
            // the largest y is the lowest point.
            EXPECT_EQ(leftmost, 201) << "turns before its probe leaves the ledge";
            EXPECT_EQ(rightmost + 21, 324);
        } else {
            EXPECT_EQ(w.eY, kOnGround) << "walked off, dir " << c.dir;
            EXPECT_EQ(w.dir, c.dir > 0 ? -1 : 1) << "turned toward the hero behind it";
        }
    }
}

TEST_F(Shells, ARedWalkerFallingWhileFacingLeftTurnsAtOnce) {
    world.loadMap(flatMap(20));
    struct Case {
        int32_t dir, after;
    } cases[] = {{-1, 1}, {1, 1}};
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        auto& r = add<ShellkinRed>(200, 100);
        r.active = true, r.dir = c.dir;
        // The walker starts in mid-air already falling, so it has no ground under it when it is
        // updated. Facing left it turns right at once; facing right it stays so.
        r.gravity = 5;
        world.step();
        EXPECT_EQ(r.dir, c.after) << c.dir;
    }
}

// --- Knock-offs by star, fire and bumps -----------------------------------------------------

// An enemy that takes no knock-off, as cannon bullets and the boss do.
struct Immune : Enemy {
    Immune(double x, double y) { eX = x, eY = y, eWid = eHei = 21; }
};

TEST_F(Enemies, AStarredHeroKnocksOffEveryWalkingKindButNotTheImmune) {
    struct Case {
        const char* kind;
        bool knocked;
    } cases[] = {{"Mobbit", true},  {"ShellkinGreen", true}, {"ShellkinRed", true},
                 {"Hardbug", true}, {"Prickel", true},       {"PrickelShell", true},
                 {"Immune", false}};
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        Pelko::instEffects.clear();
        std::string k = c.kind;
        uint32_t x = 300, y = uint32_t(kOnGround);
        if (k == "Mobbit") add<Mobbit>(x, y);
        if (k == "ShellkinGreen") add<ShellkinGreen>(x, y);
        if (k == "ShellkinRed") add<ShellkinRed>(x, y);
        if (k == "Hardbug") add<Hardbug>(x, y);
        if (k == "Prickel") add<Prickel>(x, int32_t(y));
        if (k == "PrickelShell") add<PrickelShell>(x, int32_t(y) - 10);
        if (k == "Immune") add<Immune>(x, y);
        // His right edge is at 290 + 22 = 312, well into the enemy. None of the enemies is made
        // active, so the knock-off has to work in one update even on a sleeping one.
        Player::ResetPlayer(int32_t(x) - 10, kSmallHeroOnGround);
        Player::starred = 300;
        world.step();
        EXPECT_EQ(Pelko::instEnemies.empty(), c.knocked) << k;
        EXPECT_EQ(count<Enemy_Fire>(Pelko::instEffects), c.knocked ? 1u : 0u) << k;
        EXPECT_EQ(shownAwards(),
                  c.knocked ? std::vector<std::string>{"200"} : std::vector<std::string>{})
            << k;
        EXPECT_EQ(Player::pSize, 0u);
        EXPECT_TRUE(Pelko::playerControllable) << k << ": a starred hero takes no harm";
    }
    Player::starred = 0;
}

TEST_F(Enemies, FireballsKnockOffTheWalkersButAreSpentOnAHardbugWithoutHarm) {
    struct Case {
        const char* kind;
        bool knocked;
        std::vector<std::string> awarded;
    } cases[] = {{"Mobbit", true, {"200"}},      {"ShellkinGreen", true, {"200"}},
                 {"ShellkinRed", true, {"200"}}, {"resting ShellkinRed", true, {"200"}},
                 {"Prickel", true, {"200"}},     {"PrickelShell", true, {"200"}},
                 {"Hardbug", false, {}},         {"resting Hardbug", false, {}},
                 {"moving Hardbug", false, {}}};
    for (const Case& c : cases) {
        Pelko::instEnemies.clear();
        Pelko::instEffects.clear();
        Pelko::instObjects.clear();
        std::string k = c.kind;
        uint32_t x = 300, y = uint32_t(kOnGround);
        if (k == "Mobbit") add<Mobbit>(x, y);
        if (k == "ShellkinGreen") add<ShellkinGreen>(x, y);
        if (k == "Prickel") add<Prickel>(x, int32_t(y));
        if (k == "Hardbug") add<Hardbug>(x, y);
        if (k == "ShellkinRed") add<ShellkinRed>(x, y);
        if (k == "resting ShellkinRed") add<ShellkinRed>(x, y).Mode = ShelledWalker::Resting;
        if (k == "PrickelShell") add<PrickelShell>(x, int32_t(y) - 4);
        if (k == "resting Hardbug") add<Hardbug>(x, y).Mode = ShelledWalker::Resting;
        if (k == "moving Hardbug") {
            auto& shell = add<Hardbug>(x, y);
            shell.Mode = ShelledWalker::Sliding, shell.isShell = true; // asleep: it stays put
        }
        // Up to three balls are thrown, so that a Hardbug that gave way after repeated hits would
        // be noticed. A kind that falls to the first ball ends the loop, as there is nothing left
        // for the next one to hit.
        for (int ball = 0; ball < 3; ++ball) {
            Pelko::instObjects.push_back(std::make_unique<Fireball>(290, 315, 1));
            // The ball is put into the list directly, so the count of the hero's balls is set by
            // hand to match; being spent must bring it back to 0.
            Pelko::radishNO = 1;
            world.takeEffects();
            world.step(3);
            EXPECT_EQ(count<Fireball>(Pelko::instObjects), 0u) << k << ": spent";
            EXPECT_EQ(Pelko::radishNO, 0u) << k;
            auto sounds = world.takeEffects();
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), "kick"), sounds.end()) << k;
            if (c.knocked) break;
        }
        EXPECT_EQ(Pelko::instEnemies.empty(), c.knocked) << k;
        EXPECT_EQ(shownAwards(), c.awarded) << k;
    }
}

TEST_F(Enemies, ABumpUnderAHardbugOnlyMakesTheKickSoundAndSparesTheWalkerBesideIt) {
    auto& walker = add<Mobbit>(300, uint32_t(kOnGround));
    // Added second, the beetle has the higher index and is found first. It takes the bump, which
    // ends the search before the walker beside it, whose box the strip at x 300 to 325 also
    // touches. The call is made directly, so nothing moves in between.
    auto& beetle = add<Hardbug>(310, uint32_t(kOnGround) + 1);
    world.takeEffects();
    // The strip just above a block whose top is at the ground's, as a bump hands it over.
    EXPECT_TRUE(Pelko::enemyHitFireball(300, int32_t(kOnGround) + 21 - 2, 25, 2, 1));
    EXPECT_TRUE(has(walker));
    EXPECT_TRUE(has(beetle));
    EXPECT_EQ(beetle.Mode, ShelledWalker::Walking);
    EXPECT_EQ(shownAwards(), std::vector<std::string>{});
    EXPECT_EQ(world.takeEffects(), (std::vector<std::string>{"kick"}));
}

TEST_F(Enemies, AFireballTouchingTwoEnemiesKnocksOffOnlyTheHigherIndex) {
    auto& low = add<Mobbit>(300, uint32_t(kOnGround));
    auto& high = add<Mobbit>(305, uint32_t(kOnGround));
    // The ball's box runs from x 308 to 317 and so lies inside both walkers, at 300 to 321 and 305
    // to 326.
    Pelko::instObjects.push_back(std::make_unique<Fireball>(312, 315, 1));
    Pelko::radishNO = 1;
    world.step();
    EXPECT_TRUE(has(low));
    EXPECT_FALSE(has(high));
    EXPECT_EQ(count<Fire_Boom>(Pelko::instEffects), 1u);
}

TEST_F(Enemies, AHostileFireballPassesThroughEnemiesAndSparesABlinkingHero) {
    auto& m = add<Mobbit>(300, uint32_t(kOnGround));
    // The walker stands between the ball at 340 and the hero at 200, so the ball can reach him
    // only through it. The count of the hero's balls is 0 throughout, and this ball must not be
    // taken off it.
    Pelko::instObjects.push_back(std::make_unique<Fireball>(340, 315, -0.5, true));
    Player::ResetPlayer(200, kSmallHeroOnGround);
    Player::shield = 100;
    stepUntil([] { return count<Fireball>(Pelko::instObjects) == 0; }, 200);
    EXPECT_TRUE(has(m));
    EXPECT_TRUE(Pelko::playerControllable);
    EXPECT_EQ(count<Fire_Boom>(Pelko::instEffects), 1u) << "it burst on the hero";
    EXPECT_EQ(Pelko::radishNO, 0u) << "a hostile ball is not the hero's";
}

// --- Spiked walkers -----------------------------------------------------------------------

TEST_F(Enemies, LandingOnASpikedWalkerOrBallHurtsTheHero) {
    for (bool ball : {false, true}) {
        Pelko::instEnemies.clear();
        Player::ResetPlayer(1000, kSmallHeroOnGround);
        Player::pSize = 1, Player::pHei = 45, Player::shield = 0, Player::sequence = 0;
        Enemy& e = ball ? static_cast<Enemy&>(add<PrickelShell>(300, 200))
                        : add<Prickel>(300, int32_t(kOnGround));
        e.active = true;
        e.gravity = 0;
        heroLandsOn(300, e.eY);
        world.step();
        EXPECT_EQ(Player::pSize, 0u) << (ball ? "ball" : "walker");
        EXPECT_NE(Player::gravity, -7) << "no bounce";
        EXPECT_FALSE(Pelko::instEnemies.empty());
    }
}

TEST_F(Enemies, ASpikedBallLandingOnATileTopAt300BecomesAWalkerAt279) {
    world.loadMap(mapOf({"MMMMMMMMMMMMMMMMMMMM", "MMMMMMMMMMMMMMMMMMMM", "MMMMMMMMMMMMMMMMMMMM"}));
    auto& shell = add<PrickelShell>(200, 100);
    Player::pX = 50;
    double top = 100;
    // Smaller y is higher, so the minimum is the peak of the throw. It is read while the ball is
    // still in the list, since landing replaces the ball with a new enemy.
    stepUntil([&] {
        if (has(shell)) top = std::min(top, shell.eY);
        return !has(shell);
    });
    // Thrown up at 2 px a frame and pulled down by 0.2 a frame: 1.8 + 1.6 + ... + 0.2 = 9.
    EXPECT_NEAR(top, 91, 1e-9) << "it rose first";
    ASSERT_EQ(Pelko::instEnemies.size(), 1u);
    auto* walker = dynamic_cast<Prickel*>(Pelko::instEnemies[0].get());
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->eX, 200);
    EXPECT_EQ(walker->eY, 279);
    EXPECT_EQ(walker->dir, -1) << "facing the hero";
    // The ball gives way to the walker directly; a knock-off effect here would mean that it had
    // been struck off instead.
    EXPECT_EQ(count<Enemy_Fire>(Pelko::instEffects), 0u);
}

// --- Hit-box outlines for screenshots ----------------------------------------------------------

TEST_F(Enemies, HitBoxOutlinesLieJustInsideEachBoxAndMoveWithTheMap) {
    add<Mobbit>(100u, uint32_t(kOnGround));
    // This enemy keeps a width and height of 0, for which a box outline would have nothing to
    // show. A cross 7 px long in both directions marks the point instead, from 297 to 303 and from
    // 197 to 203.
    add<Enemy>().eX = 300, Pelko::instEnemies.back()->eY = 200; // a point
    Pelko::instObjects.push_back(std::make_unique<Fireball>(200, 300, 1));
    Player::pX = 40, Player::pY = 301;
    Pelko::layerFore->x = -30;
    outlineHitBoxes();
    // The outlines are the last child of the root, so they are drawn over the rest. The group
    // takes the x of the scrolled layer, and its lines can keep map coordinates.
    const scene::Node& group = *Pelko::root->children().back();
    EXPECT_EQ(group.x, -30);
    std::multiset<std::array<double, 4>> lines;
    for (auto& child : group.children()) {
        auto& s = dynamic_cast<const scene::Shape&>(*child);
        lines.insert({s.left, s.top, s.width, s.height});
    }
    // The far lines lie one pixel inside the box: the hero at 40, 301 is 22 by 24, so his right
    // line is at 40 + 22 - 1 = 61 and his bottom line at 301 + 24 - 1 = 324. The ball's box is
    // centred on its position, 4 px to either side of 200. A multiset leaves the drawing order
    // open.
    std::multiset<std::array<double, 4>> expected = {
        {40, 301, 22, 1},  {40, 324, 22, 1},  {40, 301, 1, 24},  {61, 301, 1, 24},  // hero
        {100, 304, 21, 1}, {100, 324, 21, 1}, {100, 304, 1, 21}, {120, 304, 1, 21}, // walker
        {297, 200, 7, 1},  {300, 197, 1, 7},                                        // point
        {196, 296, 9, 1},  {196, 304, 9, 1},  {196, 296, 1, 9},  {204, 296, 1, 9},  // ball
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
