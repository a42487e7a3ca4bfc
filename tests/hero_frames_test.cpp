// The hero's rules frame by frame: whole jump and fall arcs, take-off, wall and landing snaps,
// pulling out of a ceiling, the frames of a power change and of the star.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "objects/enemies/Fireball.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

// Checks the hero's movement and pictures against tables of exact values, one update at a time. A
// case first puts the hero in a known state with standOn, then sets its own position, speed or
// keys, then steps the world and compares what was recorded. The hero's state is static in Player
// and Pelko, so it outlives a case, and setting it back comes before anything else. Positions are
// in pixels and a map tile is 25 wide and high, so row 13 of the map starts at y 325, the top of
// the ground.
struct HeroFrames : ::testing::Test {
    TestWorld world;
    void SetUp() override { standOn(flatMap(40), 301, 0); }

    // The hero of `size` at x 100 and y `y` on `map`, at rest, no key held.
    void standOn(const std::vector<std::string>& map, int32_t y, uint32_t size) {
        // Keys pressed by the previous case would still be down here, since the cases of one test
        // share one world.
        world.loadMap(map);
        for (int key : {keys::Right, keys::Left, keys::Up, keys::Down, keys::Space})
            world.release(key);
        // The box is 24 high when small and 45 otherwise, which is why a standing hero is at y 301
        // or 280: 301 + 24 and 280 + 45 both put the feet on 325. A caller that passes a y has to
        // match it to the size.
        Player::pSize = size, Player::pHei = size ? 45 : 24, Player::crouch = 0;
        // A power change, a shield or a star left running by an earlier case would change the
        // pictures and rules of the next one.
        Player::sequence = 0, Player::sequenceFrame = 0, Player::shield = 0, Player::starred = 0;
        Player::dir = 1, Player::maxJumper = 0;
        world.game->instPlayer->JUMP = false;
        Player::ResetPlayer(100, y);
    }
    bool onGround() const {
        // Looks at one point, the left edge of the box on the first row under the feet. Gravity
        // must be 0 as well, so touching the ground while still falling does not yet count as
        // standing.
        return Pelko::levelColl(Player::pX, Player::pY + double(Player::pHei)) &&
               Player::gravity == 0;
    }
    // The hero's rise (negative) or fall per frame until it stands again.
    std::vector<int32_t> arc(const std::function<void(int)>& beforeFrame) {
        std::vector<int32_t> steps;
        // The limit ends the loop for a hero that never lands, and the list of steps then fails
        // the comparison. The longest arc here, the small hero's long fall, takes 23 + 59 + 1 = 83
        // frames.
        for (int f = 0; f < 200; ++f) {
            beforeFrame(f);
            int32_t y = Player::pY;
            world.step();
            // Recorded before the ground check, so the landing frame is part of the list even when
            // it moves the hero by 0.
            steps.push_back(Player::pY - y);
            if (onGround()) break;
        }
        return steps;
    }
    // The size shown by the hero's picture ("object_pelko1_walk_1" shows 1), or -1 when it
    // is put out of view for a blink.
    int shownSize() const {
        // A visible picture is drawn 3 pixels left of the hero's box; any other x is taken as
        // hidden.
        if (Player::GFX->x != Player::pX - 3) return -1;
        // Character 12 is the one right after "object_pelko", so this works for sizes of one
        // digit.
        return Player::GFX->image->name[12] - '0';
    }
};

std::vector<int32_t> repeat(int32_t step, size_t times) {
    // The round brackets matter: in braces the two numbers would become a list of two elements.
    return std::vector<int32_t>(times, step);
}

std::vector<int32_t> join(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// After the rise: gravity adds 0.4 a frame from -6.6, and each frame moves by its rounding.
const std::vector<int32_t> kFromTheTop = {-6, -6, -5, -5, -5, -4, -4, -3, -3, -3, -2, -2, -1,
                                          -1, -1, 0,  0,  1,  1,  1,  2,  2,  3,  3,  3,  4,
                                          4,  5,  5,  5,  6,  6,  7,  7,  7,  8,  8,  9,  9};

TEST_F(HeroFrames, JumpAndFallArcs) {
    // Up stays down for the whole arc; the next standOn lets it go.
    auto holdUp = [&](int f) {
        if (f == 0) world.press(keys::Up);
    };
    auto tapUp = [&](int f) {
        if (f == 0) world.press(keys::Up);
        // Let go before the second step, so only frame 0 sees the key down.
        if (f == 1) world.release(keys::Up);
    };
    struct Case {
        const char* name;
        int32_t y;
        uint32_t size;
        std::function<void(int)> keys;
        // The steps of an arc add up to landsAt minus y. For the held jump that is 8 * -7 = -56,
        // then 55 for the whole of kFromTheTop, then 1, which makes 0. The tapped jump is back at
        // its starting height after -14 + 14, yet needs one more frame of 0 in which it comes to
        // rest.
        std::vector<int32_t> steps;
        int32_t landsAt;
    } cases[] = {
        // Eight frames at full rise, the fall from the top, and a landing snapped from 9 to 1.
        {"held jump", 301, 0, holdUp, join({repeat(-7, 8), kFromTheTop, {1}}), 301},
        {"held jump, big", 280, 1, holdUp, join({repeat(-7, 8), kFromTheTop, {1}}), 280},
        // Let go at once: the take-off frame and one of -6.6.
        {"tapped jump", 301, 0, tapUp,
         join({{-7, -7}, std::vector<int32_t>(kFromTheTop.begin(), kFromTheTop.end() - 5), {0}}),
         301},
        // From rest in the air: 0.4 more a frame, never more than 10 pixels a frame.
        {"long fall", -400, 0, [](int) {},
         join({{0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9},
               repeat(10, 59),
               {1}}),
         301},
        {"long fall, big", -400, 1, [](int) {},
         join({{0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9},
               repeat(10, 57),
               {0}}),
         280},
    };
    for (const Case& c : cases) {
        standOn(flatMap(40), c.y, c.size);
        EXPECT_EQ(arc(c.keys), c.steps) << c.name;
        EXPECT_EQ(Player::pY, c.landsAt) << c.name;
    }
}

// With Up held the bounce gets the same eight frames of full rise as a held jump; without it, a
// single one. Both then fall past the starting height down to the ground: 226 - 7 + 55 + 27 = 301
// for the short one.
TEST_F(HeroFrames, ABounceRisesLikeAJumpWhileUpIsHeld) {
    struct Case {
        bool upHeld;
        std::vector<int32_t> steps;
    } cases[] = {
        {true, join({repeat(-7, 8), kFromTheTop, {9, 10, 10, 10, 10, 10, 10, 7}})},
        {false, join({{-7}, kFromTheTop, {9, 10, 8}})},
    };
    for (const Case& c : cases) {
        standOn(flatMap(40), 301, 0);
        // The held case still expects all eight frames, so a used-up count from the earlier jump
        // must not shorten the bounce.
        Player::pY = 200, Player::maxJumper = 9; // as left by the jump that led here
        if (c.upHeld) world.press(keys::Up), Pelko::keyHitReset(); // held, not a new press
        world.game->instPlayer->JUMP = false;
        Player::Bounce(250);
        // The feet are put on the height passed in: 250 - 24 = 226.
        EXPECT_EQ(Player::pY, 226);
        EXPECT_EQ(arc([](int) {}), c.steps) << (c.upHeld ? "Up held" : "Up up");
    }
}

TEST_F(HeroFrames, TakeOffFromTheGroundOrOnePixelAboveIt) {
    auto map = flatMap(40);
    // The hero's box is 22 wide. At x 110 its right side hangs over the pit, and at x 140 its left
    // side does, while the other foot is over ground.
    map[13][5] = map[14][5] = ' '; // a pit at x 125..149
    struct Case {
        int32_t x, y;
        bool jumps;
    } cases[] = {
        {60, 301, true},  // standing
        {60, 300, true},  // a pixel above
        {60, 299, false}, // two pixels above
        {110, 300, true}, // a pixel above, only the left foot over the ground
        {140, 300, true}, // the same with the right foot
        {110, 299, false},
    };
    for (const Case& c : cases) {
        standOn(map, 301, 0);
        // Set after standOn, which puts the hero at x 100.
        Player::pX = c.x, Player::pY = c.y;
        world.press(keys::Up);
        world.step();
        // Negative gravity means rising, so its sign tells whether the key press took effect.
        EXPECT_EQ(Player::gravity < 0, c.jumps) << c.x << " " << c.y;
    }
}

TEST_F(HeroFrames, LandingsAndWallsSnapTheBoxNextToTheTile) {
    auto map = flatMap(40);
    // Two tiles high, y 275 to 324, so the wall covers the big hero's full height. The box is 22
    // wide and ends up at 150 - 22 = 128, touching the wall without overlapping it. The running
    // cases start 3 pixels away and the creeping ones already touch.
    map[12][6] = map[11][6] = 'M'; // a wall at x 150..174
    map[12][3] = map[11][3] = 'M'; // and one at x 75..99
    struct Case {
        const char* name;
        int32_t x, y;
        uint32_t size;
        bool crouched;
        double speed;
        int32_t endX, endY;
    } cases[] = {
        {"running into the right wall", 125, 301, 0, false, 368, 128, 301},
        {"creeping into the right wall", 128, 301, 0, false, 100, 128, 301},
        {"running into the left wall", 103, 301, 0, false, -368, 100, 301},
        {"creeping into the left wall", 100, 301, 0, false, -100, 100, 301},
        {"big, into the right wall", 125, 280, 1, false, 368, 128, 280},
        {"small, falling onto the ground", 110, 295, 0, false, 0, 110, 301},
        {"big, falling onto the ground", 110, 274, 1, false, 0, 110, 280},
        {"crouched, falling onto the ground", 110, 295, 1, true, 0, 110, 301},
    };
    for (const Case& c : cases) {
        standOn(map, c.y, c.size);
        Player::pX = c.x, Player::pY = c.y, Player::speed = c.speed;
        // A crouched big hero has the small box, so it lands at 301 and not at 280. Height and
        // crouch are set by hand because the fall starts in that state.
        if (c.crouched) world.press(keys::Down), Player::pHei = 24, Player::crouch = 1;
        // The feet start at 319 in all the falling cases, 6 pixels above the ground, so a fall of
        // 9 would carry them past 325 if nothing snapped them back.
        if (c.endY != c.y) Player::gravity = 9; // falling fast enough to sink into the tile
        world.step();
        EXPECT_EQ(Player::pX, c.endX) << c.name;
        EXPECT_EQ(Player::pY, c.endY) << c.name;
        if (c.speed != 0) {
            EXPECT_EQ(Player::speed, 0) << c.name;
        }
        world.release(keys::Down);
    }
}

TEST_F(HeroFrames, ReversingBrakesFacingTheOldWayInBothDirections) {
    // Braking changes the speed by 48 a frame, three times the 16 gained when running: 32 goes to
    // -16, and from there to -32.
    struct Case {
        double speed;
        int key;
        int32_t facing;
        std::vector<double> speeds;
    } cases[] = {
        {368, keys::Left, 1, {320, 272, 224, 176, 128, 80, 32, -16, -32}},
        {-368, keys::Right, -1, {-320, -272, -224, -176, -128, -80, -32, 16, 32}},
    };
    for (const Case& c : cases) {
        standOn(flatMap(40), 301, 0);
        // Far from both ends of the 1000 pixel wide map, so nothing but the brake changes the
        // speed.
        Player::pX = 500;
        Player::speed = c.speed;
        world.press(c.key);
        std::vector<double> speeds;
        for (int i = 0; i < 9; ++i) {
            world.step();
            speeds.push_back(Player::speed);
            // The eighth frame still shows the brake and the old facing although the speed has
            // just changed its sign (32 to -16). The ninth is checked for its speed alone.
            if (i < 8) {
                EXPECT_EQ(Player::dir, c.facing) << c.speed;
                EXPECT_EQ(Player::GFX->image->name, "object_pelko0_brake") << c.speed;
            }
        }
        EXPECT_EQ(speeds, c.speeds);
        world.release(c.key);
    }
}

TEST_F(HeroFrames, CrouchedOnTheGroundTheKeysOnlyTurnTheHero) {
    struct Case {
        int key;
        int32_t facing;
    } cases[] = {{keys::Right, 1}, {keys::Left, -1}};
    for (const Case& c : cases) {
        standOn(flatMap(40), 280, 1);
        // Starts facing the other way, so that the turn can be seen.
        Player::dir = -c.facing;
        world.press(keys::Down);
        // One step with Down alone, so the hero is already crouched when the direction key comes.
        world.step();
        world.press(c.key);
        world.step(10);
        EXPECT_EQ(Player::pX, 100) << c.key;
        EXPECT_EQ(Player::speed, 0) << c.key;
        EXPECT_EQ(Player::dir, c.facing) << c.key;
    }
}

TEST_F(HeroFrames, CeilPullMovesTheHeadBelowTheTileOrHandsOverToUnsticking) {
    struct Case {
        const char* name;
        int32_t y;
        bool floorBelow; // a tile where the pulled-down feet would be
        int32_t endY;
        uint32_t crouch;
    } cases[] = {
        {"head in the ceiling", 260, false, 275, 0},
        {"head just below it", 275, false, 275, 0},
        {"no room below", 260, true, 260, 2},
    };
    for (const Case& c : cases) {
        auto map = flatMap(40);
        // The tile ends at y 274, so a head pulled clear of it is at 275. The feet of the big hero
        // are then at 275 + 45 = 320, inside row 12 (y 300 to 324); a tile there leaves no room,
        // the hero stays at 260 and crouch becomes 2.
        map[10][4] = 'M'; // x 100..124, y 250..274
        if (c.floorBelow) map[12][4] = 'M';
        standOn(map, 280, 1);
        Player::pY = c.y;
        Player::CeilPull();
        EXPECT_EQ(Player::pY, c.endY) << c.name;
        EXPECT_EQ(Player::crouch, c.crouch) << c.name;
    }
}

TEST_F(HeroFrames, PowerChangesShowTheOldSizeOnOddCountsThenBlinkAfterAHit) {
    struct Case {
        const char* name;
        uint32_t size;
        std::function<void()> change;
        int oldSize, newSize;
        bool blinks;
    } cases[] = {
        {"growing", 0, [] { Pelko::playerBonus(0); }, 0, 1, false},
        {"taking fire", 1, [] { Pelko::playerBonus(1); }, 1, 2, false},
        {"losing fire", 2, [] { Pelko::hitPlayer(); }, 2, 1, true},
        {"shrinking", 1, [] { Pelko::hitPlayer(); }, 1, 0, true},
    };
    for (const Case& c : cases) {
        // The y follows the size the hero has before the change, so it starts out standing on the
        // ground.
        standOn(flatMap(40), c.size ? 280 : 301, c.size);
        c.change();
        std::vector<int> shown, expected;
        // Sixty frames of changing size, a hundred of blinking, and two more that show the
        // blinking has ended. Counting from 1 makes the odd frames those with odd counts.
        for (int f = 1; f <= 162; ++f) {
            world.step();
            shown.push_back(shownSize());
            // Counts 59, 57, ..., 1 show the old size; after them a hit blinks for 100
            // frames, shown first.
            bool blinkedOut = c.blinks && f > 60 && f <= 160 && f % 2 == 0;
            // The old size on odd frames up to 60, hidden on even frames from 62 to 160 after a
            // hit, and the new size in all the rest.
            expected.push_back(f <= 60 && f % 2 == 1 ? c.oldSize : blinkedOut ? -1 : c.newSize);
        }
        EXPECT_EQ(shown, expected) << c.name;
    }
}

TEST_F(HeroFrames, TheStarFlickersEveryFrameThenEveryFifthAndBlocksStomps) {
    Player::starMe();
    std::vector<uint32_t> lateDraws; // the star's count at each draw of its last 100 frames
    int draws = 0;
    scene::ColorOffset last = Player::trans;
    for (int f = 0; f < 400; ++f) {
        // Read before the update, so it is the count that the update starts from.
        uint32_t count = Player::starred;
        // The hero is updated directly and not through a world step, and hitStomp is read before
        // Reset is called.
        world.game->instPlayer->Update();
        EXPECT_TRUE(Player::hitStomp) << count;
        Player::Reset();
        // Running out clears the offsets; that is no draw.
        bool cleared = Player::trans.red == 0 && Player::trans.green == 0;
        // A draw is noticed by a change of the red or green offset since the frame before.
        bool drew =
            !cleared && (Player::trans.red != last.red || Player::trans.green != last.green);
        last = Player::trans;
        draws += drew;
        if (drew && count <= 100) lateDraws.push_back(count);
    }
    std::vector<uint32_t> fifths;
    for (uint32_t c = 100; c >= 5; c -= 5) fifths.push_back(c);
    // Of the 400 counts, the 300 above 100 each give a draw, and the last 100 give one at each
    // multiple of 5 from 100 down to 5, which is 20.
    EXPECT_EQ(draws, 300 + 20);
    EXPECT_EQ(lateDraws, fifths);
    EXPECT_EQ(Player::trans.red, 0);
    world.game->instPlayer->Update();
    EXPECT_FALSE(Player::hitStomp); // the star is over
}

TEST_F(HeroFrames, FireballsStartAtTheHandTenPixelsBelowTheTop) {
    struct Case {
        int32_t facing;
        // Facing right the ball starts at the right edge of the box, 100 + 22; facing left, at its
        // left edge.
        double x;
    } cases[] = {{1, 122}, {-1, 100}};
    for (const Case& c : cases) {
        standOn(flatMap(40), 280, 2);
        Pelko::instObjects.clear();
        // Cleared together with the objects, as the first case's shot would otherwise carry over
        // into the second.
        Pelko::radishNO = 0;
        Player::dir = c.facing;
        world.press(c.facing == 1 ? keys::Right : keys::Left);
        world.press(keys::Space);
        // Only the hero is updated, so the ball is still where it was created when its position is
        // read.
        world.game->instPlayer->Update();
        ASSERT_EQ(Pelko::instObjects.size(), 1u);
        auto* ball = dynamic_cast<Fireball*>(Pelko::instObjects.back().get());
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->oX, c.x) << c.facing;
        EXPECT_EQ(ball->oY, 290) << c.facing;
        EXPECT_EQ(ball->dir, 6 * c.facing);
    }
}

TEST_F(HeroFrames, AHeadBumpSoundsOnlyWithTheSoundSwitchOn) {
    for (bool sounds : {true, false}) {
        auto map = flatMap(40);
        // The ceiling's lower edge is at 275, 26 pixels above the head of the standing hero. At 7
        // pixels a frame it is reached in the fourth frame, well within the ten steps below.
        map[10] = std::string(40, 'M');
        standOn(map, 301, 0);
        Pelko::sounds = sounds;
        // Empties the list of sounds so far, leaving those of this jump to be counted.
        world.takeEffects();
        world.press(keys::Up);
        world.step(10);
        auto effects = world.takeEffects();
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "bump"), sounds ? 1 : 0) << sounds;
    }
    // The switch is static, and the loop ends with it off, so later tests would run without sound.
    Pelko::sounds = true;
}

// Needs no world, as both functions are called with plain numbers. The phase rows fit a step of
// the whole part of a third of the speed, whatever its sign, plus one: 400 + 10 + 1 = 411. Past
// the end 1367 is taken off: 1300 + 122 + 1 = 1423 gives 56, and 1366 + 1 + 1 = 1368 gives 1.
TEST(WalkCycle, PhasesAdvanceByAThirdOfTheSpeedAndPicturesSplitTheCycleInThree) {
    struct Phase {
        uint32_t phase;
        double speed;
        uint32_t next;
    } phases[] = {{0, 368, 123}, {0, -368, 123}, {1300, 368, 56}, {1366, 3, 1}, {400, 30, 411}};
    for (const Phase& p : phases)
        EXPECT_EQ(Player::nextWalkPhase(p.phase, p.speed), p.next) << p.phase << " " << p.speed;
    // Pairs on both sides of each change of picture: 456 is the last phase of the first and 912
    // the last of the second.
    std::pair<uint32_t, uint32_t> pictures[] = {{0, 1},   {1, 1},   {456, 1}, {457, 2},
                                                {912, 2}, {913, 3}, {1367, 3}};
    for (auto [phase, picture] : pictures) EXPECT_EQ(Player::walkPicture(phase), picture) << phase;
}

} // namespace
