// A recorded fight in a small boss arena: the hero takes a mushroom on the way in, the view
// locks, and the boss falls to stomps; replayed exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>

#include "app/GameSession.hpp"
#include "objects/blocks/Shroom.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/Vorgul.hpp"
#include "objects/enemies/VorgulFlame.hpp"
#include "objects/enemies/VorgulKilled.hpp"
#include "objects/player/Player.hpp"
#include "objects/player/PlayerFinish.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kArena = PELKO_TEST_DIR "/fixtures/boss-arena.lvl";
const std::string kRoute = PELKO_TEST_DIR "/fixtures/boss-arena.rec";
constexpr uint32_t kBorder = 400; // the arena's left edge in the fixture

Vorgul* boss() {
    return firstOf<Vorgul>(Pelko::instEnemies);
}

TEST(BossRoute, TheRecordedFightLocksTheArenaAndEndsInTheGoalWalk) {
    ReplayedCourse run(kArena, kRoute);
    GameSession& game = *run.game;
    ASSERT_NE(boss(), nullptr);
    int32_t lives = Pelko::Hud->Lives;
    std::set<int32_t> hitPoints;
    bool grew = false, locked = false, flamed = false, threw = false, walked = false;
    while (!game.finished()) {
        game.frame();
        grew |= Player::pSize > 0;
        if (Vorgul* b = boss()) {
            hitPoints.insert(b->hp);
            locked |= b->scroll == Vorgul::kLocked && Pelko::scrollEdge == kBorder;
        }
        flamed |= countOf<VorgulFlame>(Pelko::instEffects) > 0;
        for (auto& entry : Pelko::instObjects)
            if (auto* ball = dynamic_cast<Fireball*>(entry.get())) threw |= ball->hostile;
        walked |= countOf<PlayerFinish>(Pelko::instEffects) > 0;
        ASSERT_EQ(Pelko::Hud->Lives, lives) << "lost a life at frame " << game.frames();
    }
    EXPECT_EQ(game.replayReport("boss-arena.rec"), "");
    EXPECT_TRUE(grew);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(flamed && threw) << "the boss attacked with both";
    EXPECT_EQ(hitPoints, (std::set<int32_t>{0, 1, 2, 3})); // one point at a time
    EXPECT_EQ(boss(), nullptr);
    EXPECT_TRUE(walked); // its fall handed the hero over to the goal walk
}

// Jumps over what the boss breathes or throws when it heads this way at about the hero's
// height.
bool inDanger() {
    double hx = Player::pX + 11.0;
    auto threat = [&](double x, double y, int dir) {
        double gap = x - hx;
        return std::abs(gap) < 90 && gap * dir < 0 && y + 17 > Player::pY &&
               y < Player::pY + Player::pHei;
    };
    bool danger = false;
    for (auto& e : Pelko::instEffects)
        if (auto* f = dynamic_cast<VorgulFlame*>(e.get()))
            danger |= threat(f->eX + 12, f->eY, f->dir);
    for (auto& e : Pelko::instObjects)
        if (auto* ball = dynamic_cast<Fireball*>(e.get()); ball && ball->hostile)
            danger |= threat(ball->oX, ball->oY, ball->dir);
    return danger;
}

const int R = keys::Right, L = keys::Left, U = keys::Up;

// Keys that walk the hero's middle to x.
std::set<int> walkTo(double x) {
    double hx = Player::pX + 11.0;
    if (std::abs(x - hx) < 4) return {};
    return {x > hx ? R : L};
}

// A small hero heads under the mushroom's block, jumps into it and runs to the mushroom.
std::set<int> growKeys() {
    if (auto* shroom = firstOf<Shroom>(Pelko::instObjects)) return walkTo(shroom->oX + 10);
    if (Player::pX < 108) return {R};
    if (Player::gravity == 0 && Player::speed == 0) return {U};
    return {};
}

// Stomps the boss when it can be hurt and keeps away while it blinks.
std::set<int> fightKeys() {
    Vorgul* b = boss();
    if (!b) return {};
    double hx = Player::pX + 11.0, bx = b->eX + 20;
    int away = bx > hx ? L : R;
    bool cornered = (away == L && Player::pX < int32_t(kBorder) + 40) ||
                    (away == R && Player::pX > int32_t(kBorder) + 340);
    if (b->damageWait > 0 && !cornered)
        return std::abs(bx - hx) < 140 ? std::set<int>{away} : std::set<int>{};
    std::set<int> keysNow = walkTo(bx);
    if (Player::gravity == 0 && std::abs(bx - hx) < 80) keysNow.insert(U);
    return keysNow;
}

std::set<int> routeKeys(const std::set<int>& held) {
    if (!Pelko::playerControllable) return {};
    std::set<int> keysNow = Player::pSize == 0 ? growKeys() : fightKeys();
    bool standing = Player::gravity == 0;
    if (standing && inDanger()) keysNow.insert(U);
    if (!standing && held.count(U) && Player::gravity < 0) keysNow.insert(U); // a full jump
    return keysNow;
}

// Plays the fixture with the steering above for a few seeds and records the first fight won
// without a life lost. Run it by hand to write the fixture again after the arena or the rules
// change:
//   boss_route_test --gtest_also_run_disabled_tests --gtest_filter='*WriteTheRoute'
TEST(BossRoute, DISABLED_WriteTheRoute) {
    for (uint64_t seed = 1; seed < 40; ++seed) {
        RecordingCourse run(kArena, kRoute, seed);
        GameSession& game = *run.game;
        int32_t lives = Pelko::Hud->Lives;
        std::set<int> held;
        auto hold = [&](std::set<int> next) {
            for (int key : held)
                if (!next.count(key)) game.event({InputEvent::KeyUp, key, false, 0, 0});
            for (int key : next)
                if (!held.count(key)) game.event({InputEvent::KeyDown, key, false, 0, 0});
            held = next;
        };
        uint64_t walkSince = 0;
        while (game.frames() < 6000 && Pelko::Hud->Lives == lives) {
            hold(routeKeys(held));
            game.frame();
            if (countOf<PlayerFinish>(Pelko::instEffects) > 0 && walkSince == 0)
                walkSince = game.frames();
            if (walkSince > 0 && game.frames() > walkSince + 60) break;
        }
        run.recorder.finish(game.frames());
        std::cout << "seed " << seed << ": " << game.frames() << " frames, boss "
                  << (boss() ? "standing" : "down") << ", lives " << Pelko::Hud->Lives << "\n";
        if (walkSince > 0 && Pelko::Hud->Lives == lives) return;
    }
    FAIL() << "no seed won the fight";
}

} // namespace
