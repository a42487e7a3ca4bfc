#include "objects/player/PlayerFinish.hpp"

#include <algorithm>
#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {

constexpr double kTopSpeed = 200, kLowSpeed = 185;
constexpr int32_t kWalkFrames = 150;  // the walk before the time is counted
constexpr int32_t kNextLevelAt = 450; // the timer value that builds the next level
constexpr uint32_t kWalkCycle = 1367;
constexpr uint32_t kWalkPhase = 456;

// Phase 0 (a hero that never walked) shows the first step, like the phases 1..456.
std::string walkPose(uint32_t frame) {
    return "_walk_" + std::to_string(std::max(1u, (frame + kWalkPhase - 1) / kWalkPhase));
}

} // namespace

PlayerFinish::PlayerFinish(int32_t iX, int32_t iY, double grav, double spd, uint32_t frm)
    : pX(iX), pY(iY), speed(spd), gravity(grav), frame(frm),
      SFXpoints(Pelko::classSFX->accessSFX("points")) {
    if (Player::crouch != 0) {
        Player::pHei = 45;
        Player::crouch = 0;
        pY -= 21;
    }
    for (const char* suffix : {"_walk_1", "_walk_2", "_walk_3", "_jump"})
        pictures_[suffix] = makePicture("object_pelko" + std::to_string(Player::pSize) + suffix);
    show(onGround() ? walkPose(frame) : "_jump");
}

void PlayerFinish::Update(uint32_t myID) {
    (void)myID;
    Pelko::classSFX->Play(-1);
    walk();
    if (timer > kWalkFrames)
        countTime();
    else
        ++timer;
}

bool PlayerFinish::onGround() const {
    double feet = pY + double(Player::pHei);
    return Pelko::levelColl(pX, feet) || Pelko::levelColl(pX + double(Player::pWid), feet);
}

void PlayerFinish::walk() {
    if (speed > kTopSpeed)
        speed -= PLAYER_SPEED;
    else if (speed < kLowSpeed)
        speed += PLAYER_SPEED;
    pX += num::i32(num::roundHalfUp(speed / 100)); // no walls: it walks out of the view
    if (!onGround()) {
        gravity += Pelko::gravity;
        pY = num::i32(pY + gravity);
        frame = 400;
        show("_jump");
        return;
    }
    pY = num::i32(std::floor(pY / 25.0) * 25 + (Player::pSize > 0 ? 5 : 1));
    frame = num::u32(std::fmod(frame + std::abs(speed) / 3, kWalkCycle) + 1);
    show(walkPose(frame));
}

void PlayerFinish::countTime() {
    TypeHud& hud = *Pelko::Hud;
    if (hud.Time > 0) {
        hud.Time -= 1;
        hud.Pnts += 100;
    }
    if (hud.Time > 4) {
        hud.Time -= 4;
        if (Pelko::sounds) SFXpoints.play();
        hud.Pnts += 20;
    }
    hud.RedrawPnts();
    hud.RedrawTime();
    if (hud.Time == 0) ++timer;
    if (timer == kNextLevelAt) {
        Pelko::levelid += 1;
        Pelko::clearLevel();
        Pelko::decreaseI = 1;
    }
}

void PlayerFinish::show(const std::string& suffix) {
    auto next = pictures_.at(suffix);
    if (next != GFX) {
        if (GFX) GFX->removeFromParent();
        GFX = next;
        Pelko::layerFore->addChild(GFX);
    }
    place();
}

void PlayerFinish::place() {
    GFX->x = pX - 3;
    GFX->y = pY - 3 - (Player::pSize == 0 ? 21 : 0);
}
