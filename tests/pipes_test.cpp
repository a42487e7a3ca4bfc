// Pipes, the goal bar and the finish walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "objects/assets/GFX.hpp"
#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Finish.hpp"
#include "objects/player/Pipein.hpp"
#include "objects/player/Player.hpp"
#include "objects/player/PlayerFinish.hpp"
#include "objects/screens/Points.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

// Four entrances on the left (a ceiling pipe, a pipe to go down, two side openings) and four
// exits on the right (out of a ceiling pipe, up out of a pipe, out to the right, out to the left).
const std::vector<std::string> kPipes = {"  00                00                  ", //
                                         "  00                00                  ", //
                                         "  00                00                  ", //
                                         "  00                00                  ", //
                                         "  00                00                  ", //
                                         "  00                00                  ", //
                                         "  00                                    ", //
                                         "  00                                    ", //
                                         "  00                                    ", //
                                         "  00                                    ", //
                                         "  00                                    ", //
                                         "  00  00  00  00        00  00  00      ", //
                                         "      00  00  00        00  00  00      ", //
                                         "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", //
                                         "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"};

// Indexed by a pipe's direction number: 0 is right, 1 down, 2 left and 3 up. A pipe with dirin 1
// is therefore entered with Down.
const int kKeyOfSlot[] = {keys::Right, keys::Down, keys::Left, keys::Up};

// Whatever level comes next: flat ground, the hero starting past the camera's margin.
const LevelSource& tinyLevels() {
    // Built on the first call and kept until the program ends, so the address that SetUp stores in
    // Pelko::services.levels stays valid from one test to the next.
    static const LevelSource source(
        LevelDefinition(parseLevel("next.lvl", flatLevelText(20, 300, 301))));
    return source;
}

struct Point {
    int32_t x, y;
    bool operator==(const Point&) const = default;
};

// A null node counts as not shown, so a false result covers a picture that was never made as well
// as one taken off the layer.
bool shown(const scene::NodePtr& layer, const scene::NodePtr& node) {
    return node && layer->contains(node);
}

ImagePtr art(const std::string& name) {
    return Pelko::classGFX->AccessGFX(name);
}

struct Fixture : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        Pelko::services.levels = &tinyLevels();
        world.loadMap(kPipes);
    }

    // Steps until `done` holds; the number of frames it took, or -1 after `limit` frames.
    int framesUntil(const std::function<bool()>& done, int limit = 400) {
        // The condition is tested after a step, so the smallest result is 1, even if it held
        // before the call.
        for (int n = 1; n <= limit; ++n) {
            world.step();
            if (done()) return n;
        }
        return -1;
    }
    // The hero's state is static and outlives a test case, so size, height and crouch are put back
    // before he is placed. At y 301 his 24 px reach down to 325, the top of the ground in row 13
    // at 25 px a row.
    static void smallHeroAt(int32_t x, int32_t y) {
        Player::pSize = 0;
        Player::pHei = 24;
        Player::crouch = 0;
        Player::ResetPlayer(x, y);
    }
};

// ---------------------------------------------------------------- pipes

struct Pipes : Fixture {
    Pipein* pipe = nullptr;
    // instObjects owns the pipe and `pipe` merely points at it. Clearing instObjects leaves that
    // pointer dangling until the next addPipe, which is why the loops below add a new pipe
    // straight after clearing.
    Pipein& addPipe(Pipein* p) {
        Pelko::instObjects.emplace_back(p);
        return *(pipe = p);
    }
    // Reads through obje, so the pipe must have taken the hero in first; the tests assert seq or
    // obje before they rely on it.
    Point figure() const { return {pipe->obje->pX, pipe->obje->pY}; }
};

// For the upright pipes oX and endX lie on the seam between the two pipe columns, and the hero
// stands 12 px left of it: 175 gives 163, and 625 gives 613. For the side exits endX is used as it
// is.
struct PipeCase {
    const char* name;
    int32_t oX, oY, endX, endY, dirin, dirout;
    Point hero;          // standing at the mouth
    int32_t heroXInside; // the hero's x while it travels
    Point figureIn;      // where the figure starts going in
    int travelIn;        // frames until it is wholly inside
    int32_t heroXOut;    // the hero's x as the exit figure appears
    Point figureOut;     // where the exit figure starts
    int travelOut;       // frames until it is wholly outside
    Point exit;          // where the hero is handed back
};

// The figure leaves at 1 px a frame: 24 px of height for the upright exits (275 to 251), 22 px of
// width for the sideways ones (800 to 778). Going in sideways it starts some way ahead of the
// hero, and that lead plus the travel makes 22 both times: 10 + 12 to the right (228 to 238), 12 +
// 10 to the left (400 to 388).
const PipeCase kPipeCases[] = {
    // Down into a pipe, up out of another.
    {"down_up",
     175,
     275,
     625,
     275,
     1,
     3,
     {163, 251},
     163,
     {163, 251},
     24,
     613,
     {613, 275},
     24,
     {613, 251}},
    // Jumping up into a ceiling pipe, down out of another.
    {"up_down",
     75,
     325,
     525,
     150,
     3,
     1,
     {63, 301},
     63,
     {63, 301},
     25,
     513,
     {513, 126},
     24,
     {513, 150}},
    // Into a side opening to the right, out to the left.
    {"right_left",
     250,
     325,
     800,
     301,
     0,
     2,
     {228, 301},
     228,
     {238, 301},
     12,
     800,
     {800, 301},
     22,
     {778, 301}},
    // Into a side opening to the left, out to the right.
    {"left_right",
     400,
     325,
     728,
     301,
     2,
     0,
     {400, 301},
     400,
     {388, 301},
     10,
     728,
     {728, 301},
     22,
     {750, 301}},
};

TEST_F(Pipes, TheHeroSlidesInHidesAndSlidesOutInEveryDirection) {
    for (const PipeCase& c : kPipeCases) {
        SCOPED_TRACE(c.name);
        // The four trips share one world, so whatever the last one left must go: a leftover child
        // in layerHide would spoil the count of 0 below, and a key still down could start the
        // wrong move.
        Pelko::instObjects.clear();
        Pelko::layerHide->removeAllChildren();
        Pelko::playerControllable = true;
        Pelko::keysDown.fill(false);
        Pelko::keysHit.fill(0);
        smallHeroAt(c.hero.x, c.hero.y);
        addPipe(new Pipein(c.oX, c.oY, c.endX, c.endY, c.dirin, c.dirout));

        world.press(kKeyOfSlot[c.dirin]);
        world.step();
        // Read after the entering frame and compared once the hero is out again, so it spans the
        // whole trip.
        int32_t time = Pelko::Hud->Time;
        // Fatal, because the lines below reach through pipe->obje, which needs a pipe that has
        // started.
        ASSERT_EQ(pipe->seq, 1);
        EXPECT_FALSE(Pelko::playerControllable);
        EXPECT_FALSE(shown(Pelko::layerFore, Player::GFX2));
        EXPECT_EQ(Player::pX, c.heroXInside);
        EXPECT_EQ(figure(), c.figureIn);
        EXPECT_TRUE(shown(Pelko::layerHide, pipe->obje->GFX));
        world.release(kKeyOfSlot[c.dirin]);

        EXPECT_EQ(framesUntil([&] { return pipe->obje->completed; }), c.travelIn);
        // The picture's pointer is copied before the next step, so the node that went in can still
        // be looked up after the pipe has moved on to seq 2.
        auto inside = pipe->obje->GFX;
        world.step();
        EXPECT_EQ(pipe->seq, 2);
        EXPECT_FALSE(shown(Pelko::layerHide, inside));

        // seq goes up by one a frame here: 2 + 28 = 30, the last hidden frame before the exit
        // figure appears at 31.
        world.step(28); // out of sight
        EXPECT_EQ(pipe->seq, 30);
        EXPECT_EQ(Pelko::layerHide->numChildren(), 0u);
        // The box spans 20000 px both ways and would cover the hero wherever he stood in this map,
        // so false means that a travelling hero cannot be touched.
        EXPECT_FALSE(Pelko::playerCollide(-10000, -10000, 20000, 20000));

        world.step();
        ASSERT_EQ(pipe->seq, 31);
        EXPECT_EQ(Player::pX, c.heroXOut);
        EXPECT_EQ(figure(), c.figureOut);
        EXPECT_TRUE(shown(Pelko::layerHide, pipe->obje->GFX));
        // The camera has already jumped to the exit in the frame that shows the figure, before the
        // hero is handed back.
        EXPECT_EQ(Pelko::scrollX, Pelko::cameraOffset(c.heroXOut));

        EXPECT_EQ(framesUntil([&] { return pipe->obje->completed; }), c.travelOut);
        world.step();
        EXPECT_EQ(pipe->seq, 0);
        EXPECT_TRUE(Pelko::playerControllable);
        EXPECT_EQ((Point{Player::pX, Player::pY}), c.exit);
        EXPECT_TRUE(shown(Pelko::layerFore, Player::GFX2));
        EXPECT_FALSE(shown(Pelko::layerHide, pipe->obje->GFX));
        EXPECT_EQ(Pelko::Hud->Time, time); // the clock stood still all along
    }
}

TEST_F(Pipes, TheFigureShowsTheHeroWalkingSidewaysAndFacingUpOrDown) {
    struct Case {
        int32_t dirin;
        Point hero;
        const char* art;
        bool mirrored;
        Point picture;
    } cases[] = {
        {1, {163, 251}, "object_pelko0_enter", false, {163, 230}},
        {0, {228, 301}, "object_pelko0_walk_3", false, {238, 280}},
        {2, {400, 301}, "object_pelko0_walk_3", true, {413, 280}},
    };
    // Looked up by dirin (right, down, left), which is not the order of the cases above: the first
    // case has dirin 1 and takes {175, 275}.
    const int32_t mouths[][2] = {{250, 325}, {175, 275}, {400, 325}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirin);
        Pelko::instObjects.clear();
        Pelko::playerControllable = true;
        Pelko::keysDown.fill(false);
        smallHeroAt(c.hero.x, c.hero.y);
        // The exit values are placeholders, since one frame is stepped and the pipe does not get
        // as far as its exit.
        addPipe(new Pipein(mouths[c.dirin][0], mouths[c.dirin][1], 0, 0, c.dirin, 0));
        world.press(kKeyOfSlot[c.dirin]);
        world.step();
        ASSERT_TRUE(pipe->obje);
        auto& pic = pipe->obje->GFX;
        EXPECT_EQ(pic->image, art(c.art));
        EXPECT_EQ(pic->scaleX < 0, c.mirrored);
        // The picture sits 21 px above the small hero's y: 251 gives 230 and 301 gives 280. The
        // mirrored one has its x 25 px right of the figure's 388, hence 413.
        EXPECT_EQ((Point{int32_t(pic->x), int32_t(pic->y)}), c.picture);
        world.release(kKeyOfSlot[c.dirin]);
    }
}

TEST_F(Pipes, ABigCrouchingHeroStandsUpBeforeGoingDown) {
    struct Case {
        uint32_t size, crouch;
        uint32_t height;
        int32_t figureY;
        const char* art;
    } cases[] = {{1, 1, 45, 230, "object_pelko1_enter"}, {0, 0, 24, 251, "object_pelko0_enter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Pelko::instObjects.clear();
        Pelko::playerControllable = true;
        smallHeroAt(163, 251);
        // Set after smallHeroAt, which would reset both. pHei stays at 24, the crouching height,
        // so the pipe itself has to bring it to 45. The feet do not move: 251 + 24 and 230 + 45
        // are both 275.
        Player::pSize = c.size;
        Player::crouch = c.crouch;
        addPipe(new Pipein(175, 275, 625, 275, 1, 3));
        world.press(keys::Down);
        world.step();
        world.release(keys::Down);
        ASSERT_EQ(pipe->seq, 1);
        EXPECT_EQ(Player::crouch, 0u);
        EXPECT_EQ(Player::pHei, c.height);
        EXPECT_EQ(figure(), (Point{163, c.figureY}));
        EXPECT_EQ(pipe->obje->GFX->image, art(c.art));
    }
}

TEST_F(Pipes, OnlyThePipesOwnDirectionTakesTheHeroIn) {
    for (int key : {keys::Right, keys::Left, keys::Up}) {
        SCOPED_TRACE(key);
        Pelko::instObjects.clear();
        Pelko::keysDown.fill(false);
        // The hero is put back at the mouth each round, so a step sideways or a jump from the
        // previous key cannot be the reason that the pipe stays idle.
        smallHeroAt(163, 251);
        addPipe(new Pipein(175, 275, 625, 275, 1, 3));
        world.press(key);
        world.step();
        world.release(key);
        EXPECT_EQ(pipe->seq, 0);
        EXPECT_TRUE(Pelko::playerControllable);
        EXPECT_TRUE(shown(Pelko::layerFore, Player::GFX2));
    }
}

TEST_F(Pipes, APipeAreaPictureStaysUntilAnotherExitChangesIt) {
    // Stops at seq 31, the frame in which the exit appears, because that is when the area picture
    // has changed. The picture is held in statics of Pipein, so clearing the old pipe here does
    // not remove it.
    auto travel = [&](uint32_t backid) {
        Pelko::instObjects.clear();
        Pelko::playerControllable = true;
        smallHeroAt(163, 251);
        addPipe(new Pipein(175, 275, 625, 275, 1, 3, backid));
        world.press(keys::Down);
        world.step();
        world.release(keys::Down);
        framesUntil([&] { return pipe->seq == 31; });
    };
    travel(2);
    // A copy of the pointer, since the next exit puts another picture in Pipein::BG and the old
    // one must still be found to prove that it has gone.
    auto back2 = Pipein::BG;
    EXPECT_TRUE(Pipein::BGon);
    EXPECT_EQ(back2->image, art("back_2"));
    EXPECT_TRUE(shown(Pelko::layerPipe, back2));
    Pelko::clearLevel(false); // a level change does not take it down
    EXPECT_TRUE(shown(Pelko::layerPipe, back2));

    world.loadMap(kPipes);
    travel(3);
    EXPECT_FALSE(shown(Pelko::layerPipe, back2));
    EXPECT_EQ(Pipein::BG->image, art("back_3"));
    // One child means that the old picture was taken off and not just covered by the new one.
    EXPECT_EQ(Pelko::layerPipe->numChildren(), 1u);

    travel(0);
    EXPECT_FALSE(Pipein::BGon);
    EXPECT_EQ(Pelko::layerPipe->numChildren(), 0u);
}

TEST_F(Pipes, AnExitWithoutScrollingFixesTheCamera) {
    smallHeroAt(163, 251);
    // The last three arguments are no area picture, no scrolling, and a camera fixed at 300, which
    // puts the layers at x -300.
    addPipe(new Pipein(175, 275, 625, 275, 1, 3, 0, false, 300));
    world.press(keys::Down);
    world.step();
    world.release(keys::Down);
    framesUntil([&] { return pipe->seq == 30; });
    // A marker set one frame before the exit. If fixing the camera moved the background as well,
    // the 7 would be overwritten.
    Pelko::layerBack->x = 7;
    world.step();
    EXPECT_FALSE(Pelko::scrolling);
    for (auto& layer : {Pelko::layerHide, Pelko::layerWall, Pelko::layerFore, Pelko::layerEffects})
        EXPECT_EQ(layer->x, -300);
    EXPECT_EQ(Pelko::layerBack->x, 7);
    framesUntil([&] { return Pelko::playerControllable; });
    world.step(5);
    EXPECT_EQ(Pelko::layerFore->x, -300); // the camera no longer follows the hero
}

TEST_F(Pipes, ThePipeToTheNextLevelBuildsItAndEndsTheFrame) {
    Pelko::levelid = 0;
    smallHeroAt(163, 251);
    // kNextLevel stands where the exit direction goes, so the end position of 0, 0 is not a place
    // in this map.
    addPipe(new Pipein(175, 275, 0, 0, 1, Pipein::kNextLevel, 1));
    world.press(keys::Down);
    world.step();
    world.release(keys::Down);
    framesUntil([&] { return pipe->seq == 30; });

    world.press(keys::Space); // pressed in the frame that leaves: not aged by it
    world.step();
    EXPECT_EQ(Pelko::levelid, 1u);
    EXPECT_TRUE(Pelko::playerControllable);
    EXPECT_TRUE(Pelko::isKeyPressed(5));
    // The old pipe goes with its level and `pipe` may dangle by now, so the search is by type and
    // not by that pointer.
    EXPECT_TRUE(std::none_of(Pelko::instObjects.begin(), Pelko::instObjects.end(),
                             [](auto& o) { return dynamic_cast<Pipein*>(o.get()); }));
    EXPECT_TRUE(Pipein::BGon); // the area picture and the camera act on the new level
    EXPECT_EQ(Pipein::BG->image, art("back_1"));
    EXPECT_EQ(Player::pX, 300);
    // The start at 300 less the 100 scrolled leaves the hero 200 px from the left edge of the
    // screen.
    EXPECT_EQ(Pelko::scrollX, -100);
}

// ---------------------------------------------------------------- the goal

const std::vector<std::string> kFlat = flatMap(40);

struct Goal : Fixture {
    Finish* finish = nullptr;
    // The base SetUp has to run first for the level source; its pipe map is then replaced by flat
    // ground.
    void SetUp() override {
        Fixture::SetUp();
        world.loadMap(kFlat);
        restart();
    }
    // Gives each case a new bar at its starting height, an empty score and no effects left from
    // the case before. As with the pipes, instObjects owns the goal and `finish` dangles once that
    // list is cleared.
    void restart() {
        Pelko::instObjects.clear();
        Pelko::instEffects.clear();
        Pelko::playerControllable = true;
        smallHeroAt(900, 301); // far from the goal
        finish = new Finish(100, 300);
        Pelko::instObjects.emplace_back(finish);
        Pelko::Hud->Pnts = 0;
    }
    // Runs the bar until the coming frame moves it to `height` (on its way down for 0).
    void barComingTo(int32_t height) {
        // The bar moves 2 px a frame, so height 100 is reached in frame 50 and 49 are stepped
        // here, leaving the last one to the caller. For 0 it goes up and back, twice kBarTop at 2
        // px a frame, which takes kBarTop frames. Heights must be even, as an odd one is rounded
        // down.
        int frames = height == 0 ? Finish::kBarTop : height / 2;
        world.step(frames - 1);
    }
    template <class T> T* effect(size_t i) const {
        return i < Pelko::instEffects.size() ? dynamic_cast<T*>(Pelko::instEffects[i].get())
                                             : nullptr;
    }
    template <class T> size_t count() const {
        return size_t(std::count_if(Pelko::instEffects.begin(), Pelko::instEffects.end(),
                                    [](auto& e) { return dynamic_cast<T*>(e.get()); }));
    }
};

TEST_F(Goal, TheBarPaysByItsHeight) {
    struct Case {
        int32_t height, points;
    } cases[] = {{0, 100},    {14, 100},   {16, 200},   {46, 200},   {48, 500},
                 {78, 500},   {80, 1000},  {110, 1000}, {112, 2000}, {142, 2000},
                 {144, 5000}, {174, 5000}, {176, 8000}, {190, 8000}};
    // The heights are the two ends of each pay band. From 16 on a band starts every 32 px (16, 48,
    // 80, 112, 144, 176), and as the bar moves by 2 px, 14 and 16 are neighbours.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        restart();
        barComingTo(c.height);
        Player::pX = finish->bX;
        // The bar hangs at y 300 less its height. Starting 10 px above it, the 24 px hero spans
        // it: at height 100 he covers 190 to 214 and the bar is at 200.
        Player::pY = 300 - c.height - 10;
        world.step();
        EXPECT_EQ(finish->bY, c.height);
        EXPECT_TRUE(finish->collected);
        EXPECT_EQ(Pelko::Hud->Pnts, c.points);
        EXPECT_NE(effect<PlayerFinish>(0), nullptr); // the walk is in front
        EXPECT_EQ(count<Enemy_Fire>(), 1u);
        EXPECT_EQ(count<Points>(), 1u);
        EXPECT_FALSE(shown(Pelko::layerFore, finish->GFX3));
        EXPECT_FALSE(Pelko::playerControllable);
    }
}

TEST_F(Goal, PassingBelowTheBarPaysNothingAndLeavesItHanging) {
    barComingTo(100);
    // The hero is still on the ground at y 301 while the bar hangs at 200, so he crosses the goal
    // without touching it.
    Player::pX = 130;
    world.step();
    EXPECT_TRUE(finish->collected);
    EXPECT_EQ(Pelko::Hud->Pnts, 0);
    EXPECT_EQ(count<Points>(), 0u);
    EXPECT_EQ(count<Enemy_Fire>(), 0u);
    EXPECT_NE(effect<PlayerFinish>(0), nullptr);
    world.step(10);
    EXPECT_EQ(finish->bY, 100);
    EXPECT_TRUE(shown(Pelko::layerFore, finish->GFX3));
    EXPECT_EQ(finish->GFX3->y, 200);
}

TEST_F(Goal, TheJingleFollowsTheMusicSwitchNotTheSoundSwitch) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music);
        restart();
        Pelko::music = music;
        Pelko::sounds = true;
        barComingTo(100);
        // The result is dropped on purpose: sounds from the frames before the crossing must not be
        // counted.
        world.takeEffects();
        Player::pX = 130;
        world.step();
        auto played = world.takeEffects();
        EXPECT_EQ(std::count(played.begin(), played.end(), "level_complete"), music ? 1 : 0);
    }
}

// ---------------------------------------------------------------- the finish walk

struct Walk : Goal {
    PlayerFinish* walk = nullptr;
    void startWalk(int32_t x, int32_t y, double speed = 0) {
        Pelko::playerControllable = false;
        walk = new PlayerFinish(x, y, 0, speed, 400);
        // Put in front, the same place where the goal puts the walk it starts. instEffects owns
        // it, so `walk` is valid as long as the effect is.
        Pelko::instEffects.emplace(Pelko::instEffects.begin(), walk);
    }
};

TEST_F(Walk, TheTimeLeftIsCountedIntoTheScore) {
    struct Case {
        int32_t time, points, frames, sounds;
    } cases[] = {{5, 500, 5, 0}, {6, 220, 2, 1}, {7, 320, 3, 1}, {10, 620, 6, 1}};
    // The rows add up as follows: with more than 5 units left, a frame takes 5 units, pays 120 and
    // plays the sound; from 5 down, a frame takes one unit, pays 100 and is silent. So 7 gives 120
    // + 2 x 100 = 320 in 3 frames, and 10 gives 120 + 5 x 100 = 620 in 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        restart();
        startWalk(100, 301);
        Pelko::Hud->Time = c.time;
        // The clock is still untouched after 151 frames; counting starts in frame 152.
        world.step(151);
        EXPECT_EQ(Pelko::Hud->Time, c.time);
        world.takeEffects();
        EXPECT_EQ(framesUntil([] { return Pelko::Hud->Time == 0; }), c.frames);
        EXPECT_EQ(Pelko::Hud->Pnts, c.points);
        auto played = world.takeEffects();
        EXPECT_EQ(std::count(played.begin(), played.end(), "points"), c.sounds);
    }
}

TEST_F(Walk, TheNextLevelComes298FramesAfterTheClockRunsOut) {
    Pelko::levelid = 0;
    startWalk(100, 301);
    Pelko::Hud->Time = 1;
    world.step(152); // the last unit goes in the first counting frame
    EXPECT_EQ(Pelko::Hud->Time, 0);
    // One frame short of the change, so that both sides of the limit are checked. The new level
    // comes in frame 152 + 298 = 450 of the walk.
    world.step(297);
    EXPECT_EQ(Pelko::levelid, 0u);
    world.step();
    EXPECT_EQ(Pelko::levelid, 1u);
    EXPECT_TRUE(Pelko::playerControllable);
    EXPECT_EQ(Player::pX, 300);
    EXPECT_EQ(Pelko::sequence, 0u); // the lives screen comes first
}

TEST_F(Walk, TheFigureWalksOffAtAFixedPaceAndFallsThroughGaps) {
    startWalk(100, 250); // in the air
    EXPECT_EQ(walk->GFX->image, art("object_pelko0_jump"));
    world.step(30);
    EXPECT_EQ(walk->pY, 301); // landed, snapped onto the ground
    EXPECT_NE(walk->GFX->image, art("object_pelko0_jump"));
    world.step(20);
    EXPECT_EQ(walk->speed, 192); // up by 12s to inside 185..200, then steady
    // Taken once the speed is steady, as the 2 px a frame checked below would not hold while the
    // figure is still speeding up.
    int32_t x = walk->pX;
    world.step();
    EXPECT_EQ(walk->pX, x + 2);
    EXPECT_EQ(walk->GFX->x, walk->pX - 3);
    // For a small hero the picture is 21 px higher still, the difference between the heights 45
    // and 24. It ends up at 301 - 24 = 277, the same line as for the big hero in the next test.
    EXPECT_EQ(walk->GFX->y, walk->pY - 3 - 21);
}

TEST_F(Walk, ACrouchingBigHeroIsDrawnStandingAndStaysStanding) {
    // Overrides the small hero that restart() has placed at 900: big, but crouching and therefore
    // 24 high, with his feet on the ground at 325.
    Player::pSize = 1;
    Player::crouch = 1;
    Player::pHei = 24;
    Player::pX = 100;
    Player::pY = 301;
    // Called directly, so the walk starts from exactly this state without a frame in which the
    // hero could move or stand up by himself.
    finish->Swap();
    walk = effect<PlayerFinish>(0);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(Player::crouch, 0u);
    EXPECT_EQ(Player::pHei, 45u);
    // Standing up keeps the feet in place: 301 + 24 and 280 + 45 are both 325.
    EXPECT_EQ(walk->pY, 280);
    // Reads the picture anew on every call, so it can be asked again after each step. The three
    // walking pictures count as standing; a jump or crouch picture does not.
    auto standing = [&] {
        auto& image = walk->GFX->image;
        return image == art("object_pelko1_walk_1") || image == art("object_pelko1_walk_2") ||
               image == art("object_pelko1_walk_3");
    };
    EXPECT_TRUE(standing());
    // Sixty frames let the walking pictures change while y must not: a figure that took its height
    // from the crouch would sink or fall in one of them.
    for (int i = 0; i < 60; ++i) {
        world.step();
        ASSERT_TRUE(standing()) << i;
        ASSERT_EQ(walk->pY, 280);
        ASSERT_EQ(walk->GFX->y, 277);
    }
}

} // namespace
