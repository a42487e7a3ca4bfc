#include "objects/enemies/ShelledWalker.hpp"

#include <cmath>
#include <cstdlib>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/player/Player.hpp"

namespace {

constexpr uint32_t kWalkPicture = 15; // updates each walking picture stays
constexpr uint32_t kSpinPicture = 3;  // updates each spin picture stays
constexpr uint32_t kTremblesAfter = 150;
constexpr uint32_t kWakesAfter = 250;
constexpr int32_t kShellSpeed = 6;

} // namespace

ShelledWalker::ShelledWalker(uint32_t Xpos, uint32_t Ypos, const ShellKind& kind)
    : GFX({kind.art[0], kind.art[1], kind.art[2], kind.art[3], kind.art[4], kind.art[5]}),
      SFXstompduck(Pelko::classSFX->accessSFX("stompduck")), kind(kind) {
    eX = Xpos, eY = Ypos;
    eWid = eHei = kind.box;
    faceHero();
    GFX.place(eX + kind.placedX, eY + kind.placedY, kind.placedFacing && dir < 0, kind.mirrorShift);
    Pelko::layerFore->addChild(GFX.picture);
}

void ShelledWalker::Update(uint32_t myID) {
    if (!waitingForHero()) {
        if (Mode == Walking)
            walk(myID);
        else if (Mode == Resting)
            rest();
        else
            slide(myID);
    }
    // A shell that knocked off enemies below itself now stands lower in the list.
    if (alive) fellOut(myID - Pelko::decreaseI);
}

void ShelledWalker::walk(uint32_t myID) {
    walkStep(myID, LeftProbe::OneBeyond);
    fallFacingHero(fall, kind.landing);
    if (++wait == kWalkPicture) {
        showFrame((frame + 1) % 2);
        wait = 0;
    }
    GFX.place(eX - 2, eY + kind.walkY, dir < 0, kind.mirrorShift);
    meetHero(myID);
}

void ShelledWalker::rest() {
    fallStep(1, kind.landing);
    if (touchesHero()) kick(); // from any side, landing on it included
    ++waiter;
    double tremble = waiter > kTremblesAfter ? std::sin(2.0 * waiter) : 0;
    GFX.place(eX - 2 + tremble, eY + kind.shellY);
    if (waiter > kWakesAfter) {
        Mode = Walking;
        isShell = false; // a kick in this same update does not make the walker a moving shell
        waiter = 0;
        wait = kWalkPicture - 1; // the walking picture comes back on the next update
        faceHero();
    }
}

void ShelledWalker::kick() {
    dir = Player::pX - eX > 0 ? -1 : 1; // away from the hero
    isShell = true;
    Mode = Kicked;
    award("500");
    if (Pelko::sounds) SFXKick.play();
    if (kind.kickResetsWait) wait = 0;
}

void ShelledWalker::slide(uint32_t myID) {
    eX += kShellSpeed * dir;
    int32_t hits = Pelko::enemyShellHit(int32_t(myID), num::i32(eX), num::i32(eY), eWid, eHei, dir);
    if (hits < 0) Fire(myID - Pelko::decreaseI, -dir); // met another moving shell
    scoreChain(std::abs(hits));
    if (!alive) return;
    bounceOffWalls();
    fallStep(1, kind.landing);
    spin();
    if (!touchesHero())
        Mode = Sliding; // clear of the hero once: from now on it can hurt him
    else if (Mode == Sliding)
        meetHero(myID - Pelko::decreaseI);
}

void ShelledWalker::scoreChain(int32_t hits) {
    for (int32_t i = 0; i < hits; ++i) {
        award(Pelko::givePointShell(num));
        if (++num == 8) num = kind.chainAfterExtraLife;
    }
}

void ShelledWalker::bounceOffWalls() {
    if (!wallAhead()) return;
    double tile = std::floor(eX / 25) * 25;
    eX = dir > 0 ? tile + 25 - eWid : tile + 25; // flush against the wall
    dir = -dir;
}

void ShelledWalker::spin() {
    if (++wait == kSpinPicture) {
        showFrame(2 + (frame - 1) % 4);
        wait = 0;
    }
    GFX.place(eX - 2, eY + kind.shellY);
}

void ShelledWalker::showFrame(uint32_t next) {
    frame = next;
    GFX.show(frame);
}

void ShelledWalker::Stomp(uint32_t myID) {
    (void)myID; // it stays in the list
    if (Mode == Walking) {
        award("200");
        if (kind.walkerStompResetsWait) wait = 0;
    } else if (Mode == Sliding) {
        award("100");
        isShell = false;
        if (kind.shellStompResetsWait) wait = 0;
    } else {
        return;
    }
    Mode = Resting;
    Player::Bounce(eY);
    showFrame(2);
    GFX.place(eX + kind.freshShellX, eY + kind.shellY);
    waiter = 0;
    num = 0;
    if (Pelko::sounds) SFXstompduck.play();
}

bool ShelledWalker::Fire(uint32_t myID, int32_t dir) {
    return knockOff(myID, dir, GFX.picture, eX - 2, eY + kind.shellY, kind.art[2]);
}
