/*
 * Moves the hero's figure on its own once he is out of play. takeOver hands over position, speed
 * and walk phase; Update then walks the figure and steps one timer through the plain walk, a hold
 * while the HUD's time becomes points, and a wait before the next level. Player's static pSize and
 * pHei are still read here.
 */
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
constexpr size_t kJump = 0;           // pictures_[1..3] are the walk pictures

} // namespace

PlayerFinish::PlayerFinish(int32_t iX, int32_t iY, double grav, double spd, uint32_t frm)
    : pX(iX), pY(iY), speed(spd), gravity(grav), frame(frm),
      SFXpoints(Pelko::classSFX->accessSFX("points")) {
    // Standing up raises the top by 21 as the height becomes 45, so a 24 pixel crouch keeps its
    // feet in place.
    if (Player::crouch != 0) {
        Player::pHei = 45;
        Player::crouch = 0;
        pY -= 21;
    }
    std::string hero = "object_pelko" + std::to_string(Player::pSize);
    pictures_[kJump] = makePicture(hero + "_jump");
    for (size_t i = 1; i <= 3; ++i) pictures_[i] = makePicture(hero + "_walk_" + std::to_string(i));
    show(onGround() ? Player::walkPicture(frame) : kJump);
}

std::unique_ptr<PlayerFinish> PlayerFinish::takeOver() {
    Pelko::playerControllable = false;
    Player::GFX2->removeFromParent();
    return std::make_unique<PlayerFinish>(Player::pX, Player::pY, Player::gravity, Player::speed,
                                          Player::frame);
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
    // The band is wider than one step of 12, so the speed settles instead of swinging: 356 falls
    // to 200, 100 rises to 196.
    if (speed > kTopSpeed)
        speed -= PLAYER_SPEED;
    else if (speed < kLowSpeed)
        speed += PLAYER_SPEED;
    pX += num::i32(num::roundHalfUp(speed / 100)); // no walls: it walks out of the view
    if (!onGround()) {
        gravity += Pelko::gravity;
        pY = num::i32(pY + gravity);
        frame = 400;
        show(kJump);
        return;
    }
    // Puts the feet on the 25 pixel grid: at size 0 and height 24, pY 107 becomes 101 and the feet
    // 125.
    pY = num::i32(std::floor(pY / 25.0) * 25 + (Player::pSize > 0 ? 5 : 1));
    frame = Player::nextWalkPhase(frame, speed);
    show(Player::walkPicture(frame));
}

void PlayerFinish::countTime() {
    TypeHud& hud = *Pelko::Hud;
    if (hud.Time > 0) {
        hud.Time -= 1;
        hud.Pnts += 100;
    }
    // From 300 a frame takes 1, then 4, for 120 points; the last four units go singly, so Time
    // stops at 0.
    if (hud.Time > 4) {
        hud.Time -= 4;
        if (Pelko::sounds) SFXpoints.play();
        hud.Pnts += 20;
    }
    hud.RedrawPnts();
    hud.RedrawTime();
    // The timer holds at 151 until Time is 0, then climbs past kNextLevelAt once.
    if (hud.Time == 0) ++timer;
    if (timer == kNextLevelAt) {
        Pelko::nextLevel();
    }
}

void PlayerFinish::show(size_t picture) {
    const auto& next = pictures_[picture];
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
