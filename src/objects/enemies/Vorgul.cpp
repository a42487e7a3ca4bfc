#include "objects/enemies/Vorgul.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Enemy_Fall.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/VorgulFlame.hpp"
#include "objects/enemies/VorgulKilled.hpp"
#include "objects/player/Player.hpp"
#include "platform/Random.hpp"

namespace {

constexpr int32_t kLockTrack = 4;  // starts as the arena locks
constexpr int32_t kArenaTrack = 5; // follows a little later and stays the level's track
constexpr uint32_t kArenaTrackAt = 150;
constexpr int32_t kLockDistance = 200; // the hero this close to the arena's edge locks it
constexpr uint32_t kFinalArena = 16;   // breathes three flames at a time here
constexpr double kHopChance = 0.05, kHopSpeed = -4;
constexpr double kLanding = 4;
constexpr uint32_t kWalkFrom = 25, kWalkSpan = 310, kMostWait = 40;
constexpr uint32_t kIdleSwap = 15, kAttackChance = 50;
constexpr uint32_t kWindUp = 80, kFlameEnd = 100;
constexpr size_t kIdlePicture = 0, kAttackPicture = 2, kWindUpPicture = 3;
constexpr double kFireballSpeed = 3;
constexpr int32_t kFlameSpread = 40;
constexpr double kStepAside = 2; // the hero is kept this far inside the sliding edge

// Whole draws from the one random source.
uint32_t draw(uint32_t below) {
    return num::u32(std::floor(Random::next() * below));
}

} // namespace

Vorgul::Vorgul(uint32_t x, uint32_t y, uint32_t borderx, uint32_t hape, uint32_t flame,
               uint32_t hammer, uint32_t hammerno, uint32_t hammerpause)
    : hp(int32_t(hape)), border(borderx), moveTo(x), fl(flame), ham(hammer), hamno(hammerno),
      hampau(hammerpause), GFX({"vorgul_1", "vorgul_2", "vorgul_3", "vorgul_4"}),
      SFXbump(Pelko::classSFX->accessSFX("bump")), SFXhit(Pelko::classSFX->accessSFX("vorgul_hit")),
      SFXgrowl(Pelko::classSFX->accessSFX("growl")),
      SFXkill(Pelko::classSFX->accessSFX("vorgul_kill")),
      SFXradish(Pelko::classSFX->accessSFX("radish")) {
    eX = x;
    eY = y;
    eWid = 40;
    eHei = 46;
    dir = -1;
    Pelko::layerFore->addChild(GFX.picture);
    place();
}

void Vorgul::Update(uint32_t myID) {
    if (defeated(myID)) return;
    countArenaMusic();
    lockArena();
    fallAndHop();
    walk();
    // A hero level with its top counts as coming from above; its own fall is not undone.
    meetHero(myID, FromAbove{.orLevel = true, .ownGravity = false});
    attack();
    if (damageWait > 0) --damageWait;
    faceHero();
    place();
}

bool Vorgul::defeated(uint32_t myID) {
    if (hp > 0) return false;
    GFX.picture->removeFromParent();
    Pelko::removeEnemy(myID);
    Pelko::instEffects.push_back(std::make_unique<Enemy_Fall>(eX - 5, eY - 10, dir, GFX.picture));
    Pelko::instObjects.push_back(std::make_unique<VorgulKilled>());
    if (Pelko::sounds) SFXkill.play();
    Pelko::classSFX->Play();
    return true;
}

void Vorgul::countArenaMusic() {
    if (musicFundo == 0) return;
    ++musicFundo;
    if (musicFundo == kArenaTrackAt && Pelko::music) Pelko::classSFX->Play(kArenaTrack);
}

// --- The arena ------------------------------------------------------------------------------

void Vorgul::lockArena() {
    switch (scroll) {
    case kWaiting:
        if (int64_t(Player::pX) > int64_t(border) - kLockDistance) beginLock();
        break;
    case kSliding:
        slideView();
        break;
    default:
        break;
    }
}

void Vorgul::beginLock() {
    scroll = kSliding;
    Pelko::checkPoint = Pelko::levelid; // a retry starts near the arena
    if (Pelko::music) {
        musicFundo = 1;
        Pelko::classSFX->Play(kLockTrack);
        Pelko::musika = kArenaTrack;
    }
    Pelko::scrollEdge = Player::pX - kLockDistance;
    Pelko::centerScreen(Player::pX);
    Pelko::scrolling = false;
}

// The view's left edge moves right one pixel a frame until it stands on the arena's edge; the
// hero is pushed along and crushed if that pushes him into a wall.
void Vorgul::slideView() {
    if (int64_t(Pelko::scrollEdge) < int64_t(border)) {
        ++Pelko::scrollEdge;
        Pelko::centerScreen(Pelko::scrollEdge + kLockDistance);
        pushHero();
    }
    if (int64_t(Pelko::scrollEdge) >= int64_t(border)) scroll = kLocked;
}

void Vorgul::pushHero() {
    double edge = Pelko::scrollEdge + kStepAside;
    if (Player::pX + num::roundHalfUp(Player::speed / 100) >= edge) return;
    Player::pX = num::i32(edge);
    Player::speed = std::max(0.0, Player::speed);
    double right = Player::pX + double(Player::pWid) - 1;
    bool walled = Pelko::levelColl(right, Player::pY) ||
                  Pelko::levelColl(right, Player::pY + double(Player::pHei) - 1);
    if (Pelko::playerControllable && walled) Pelko::hitPlayer(true);
}

// --- Moving ---------------------------------------------------------------------------------

void Vorgul::fallAndHop() {
    dropStep(1.0 / 3, std::numeric_limits<double>::infinity());
    if (landStep(kLanding) && Random::next() < kHopChance) gravity = kHopSpeed;
}

// Walks to a spot of the arena picked at random, or stands a while.
void Vorgul::walk() {
    if (eX == moveTo && moveWait == 0) {
        if (draw(2) == 0) moveTo = border + kWalkFrom + draw(kWalkSpan);
        moveWait = draw(kMostWait);
    } else if (moveWait > 0) {
        --moveWait;
    } else {
        double gap = moveTo - eX;
        eX += Pelko::Sign(gap) * std::min(2.0, std::abs(gap));
    }
}

// --- Attacks --------------------------------------------------------------------------------

void Vorgul::attack() {
    switch (action) {
    case kIdle:
        idle();
        break;
    case kFlames:
        breatheFlames();
        break;
    default:
        throwFireballs();
        break;
    }
}

void Vorgul::idle() {
    if (!GFX.flip(frameTime, kIdleSwap + 1)) return;
    if (Random::next() * kAttackChance >= fl + ham) return;
    double flameDraw = Random::next() * fl;
    if (flameDraw >= Random::next() * ham) {
        action = kFlames;
    } else {
        action = kFireballs;
        hammerer1 = hamno;
    }
    GFX.show(kWindUpPicture);
    waiter = 0;
}

void Vorgul::breatheFlames() {
    if (waiter < kWindUp) {
        ++waiter;
    } else if (waiter == kWindUp) {
        ++waiter;
        GFX.show(kAttackPicture);
        if (Pelko::sounds) SFXgrowl.play();
        pushFlames();
    } else if (waiter < kFlameEnd) {
        ++waiter;
    } else {
        GFX.show(kIdlePicture);
        action = kIdle;
    }
}

// Aimed at the hero's height; in the final arena also above and below it.
void Vorgul::pushFlames() {
    uint32_t x = num::u32(eX + 5 + 20 * dir), y = num::u32(eY + 10);
    int64_t aim = int64_t(Player::pY) + 30 - int64_t(Player::pHei);
    auto flame = [&](int64_t height) {
        Pelko::instEffects.push_back(
            std::make_unique<VorgulFlame>(x, y, dir, static_cast<uint32_t>(height)));
    };
    if (Pelko::levelid == kFinalArena) {
        flame(aim + kFlameSpread);
        flame(aim - kFlameSpread);
    }
    flame(aim);
}

void Vorgul::throwFireballs() {
    if (waiter < kWindUp) {
        ++waiter;
        return;
    }
    if (hammerer2 > 0) {
        --hammerer2;
        return;
    }
    if (hammerer1 > 0) {
        GFX.show(kAttackPicture);
        throwOne();
        if (Pelko::sounds) SFXradish.play();
        --hammerer1;
    } else {
        GFX.show(kIdlePicture);
        action = kIdle;
    }
    hammerer2 = hampau;
}

void Vorgul::throwOne() {
    int32_t x = num::i32(eX + 5 + (dir > 0 ? 30 : 0));
    auto ball = std::make_unique<Fireball>(x, num::i32(eY + 10), dir, true);
    ball->dir = num::i32(kFireballSpeed * dir);
    ball->gravity = 0;
    Pelko::instObjects.push_back(std::move(ball));
}

// --- Hits -----------------------------------------------------------------------------------

void Vorgul::Stomp(uint32_t myID) {
    (void)myID;
    if (damageWait > 0) return; // blinking: the hero is not even bounced
    Player::Bounce(eY);
    loseHitPoint();
    if (Pelko::sounds) SFXhit.play();
}

bool Vorgul::FireballHit(uint32_t myID, int32_t blowDir) {
    (void)myID, (void)blowDir;
    if (damageWait == 0 && --firehp == 0) loseHitPoint();
    if (Pelko::sounds) SFXbump.play();
    return true; // the ball is spent either way
}

void Vorgul::loseHitPoint() {
    --hp;
    damageWait = kBlinkFrames;
    firehp = kFireHits;
}

// --- Drawing --------------------------------------------------------------------------------

// Mirrored to face the hero; it blinks four times while it cannot be hurt (with reduced
// flashing it only dims, once, slowly).
void Vorgul::place() {
    GFX.place(eX - 5, eY - 10, dir < 0, 50);
    GFX.picture->alpha = Pelko::reduceFlashing
                             ? 1 - 0.5 * std::sin(damageWait * std::numbers::pi / 120)
                             : std::abs(std::cos(damageWait * std::numbers::pi / 30));
}
