#include "objects/enemies/Nimbrel.hpp"

#include <algorithm>
#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/enemies/Nimbrel_Stomped.hpp"
#include "objects/enemies/PrickelShell.hpp"
#include "objects/player/Player.hpp"
#include "platform/Random.hpp"

namespace {

constexpr double kPull = 0.3;
constexpr double kFastest = 6;
constexpr uint32_t kPoseAt = 150;       // the throwing pose shows this long into the timer
constexpr uint32_t kRestlessLevel = 13; // the one level where it throws sooner and unevenly

} // namespace

Nimbrel::Nimbrel(uint32_t Xpos, uint32_t Ypos)
    : GFX({"enemy_nimbrel_1", "enemy_nimbrel_2"}), SFXstomp(Pelko::classSFX->accessSFX("stomp")),
      SFXthrow(Pelko::classSFX->accessSFX("nimbrel")) {
    eX = Xpos, eY = Ypos;
    eWid = eHei = 22;
    bounce = false;
    GFX.place(eX - 2, eY - 12);
    Pelko::layerFore->addChild(GFX.picture);
}

void Nimbrel::Update(uint32_t myID) {
    chase();
    throwStep();
    GFX.place(eX - 2, eY - 2);
    offerStomp(myID);
}

void Nimbrel::chase() {
    // Toward where the hero will be ten updates from now (his speed is in hundredths).
    if (Player::pX + Player::speed / 10 > eX)
        moveX = std::min(moveX + kPull, kFastest);
    else
        moveX = std::max(moveX - kPull, -kFastest);
    eX += num::roundHalfUp(moveX);
}

void Nimbrel::throwStep() {
    if (wait < kThrowAt) ++wait;
    if (wait == kThrowAt) {
        if (!inFreeSpace()) return; // held until it is clear of the tiles
        GFX.show(0);
        wait = restartedTimer();
        SFXthrow.play(); // heard whatever the sound switch says
        Pelko::instEnemies.push_back(
            std::make_unique<PrickelShell>(num::u32(eX), num::i32(eY - 10)));
    } else if (wait == kPoseAt) {
        GFX.show(1);
    }
}

bool Nimbrel::inFreeSpace() const {
    for (double x : {eX, eX + 20})
        for (double y : {eY - 10, eY + 10})
            if (Pelko::levelColl(x, y)) return false;
    return true;
}

uint32_t Nimbrel::restartedTimer() const {
    if (Pelko::levelid != kRestlessLevel) return 0;
    return 50 + num::u32(Random::next() * 50); // the next throw in 151 to 200 updates
}

void Nimbrel::offerStomp(uint32_t myID) const {
    // Only the hero's lowest row counts; any other touch is harmless.
    bool feetOnIt = Pelko::Collide(Player::pX, Player::pY + Player::pHei - 1, Player::pWid, 1, eX,
                                   eY, eWid, eHei);
    if (Pelko::playerControllable && feetOnIt && heroFromAbove({false, false}) && !Player::hitStomp)
        Pelko::stompSetDistance(myID, eX);
}

void Nimbrel::Stomp(uint32_t myID) {
    (void)myID; // it stays in the list
    award("1000");
    Player::Bounce(eY);
    Pelko::instEffects.push_back(std::make_unique<Nimbrel_Stomped>(eX, eY));
    eX += kSentAway;
    if (Pelko::sounds) SFXstomp.play();
}

bool Nimbrel::Fire(uint32_t myID, int32_t dir) {
    (void)myID; // it stays in the list
    Pelko::instEffects.push_back(
        std::make_unique<Enemy_Fire>(eX - 2, eY - 12, Pelko::Sign(dir) * 3, "enemy_nimbrel_1"));
    eX += kSentAway;
    return true;
}
