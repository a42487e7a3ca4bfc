#include "objects/furniture/Elevator.hpp"

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/player/Player.hpp"

namespace {
constexpr double kFromAboveSlack = 5; // how far below the surface the feet may have been
constexpr int32_t kBandAbove = 2;     // the surface reaches this far above its top row
constexpr int32_t kCatchBand = 7;     // taking on: from 2 above the surface to 5 below it
} // namespace

Elevator::Elevator(uint32_t x, uint32_t y, uint32_t wid, const std::string& graph)
    : wid(wid), GFX(makePicture(graph, x, y)) {
    oX = x;
    oY = y;
    Pelko::layerWall->addChild(GFX);
}

void Elevator::Update(uint32_t myID) {
    (void)myID;
    if (!holds) {
        if (landsFromAbove() && Pelko::playerCollide(oX, oY - kBandAbove, wid, kCatchBand)) {
            Player::elev = this;
            holds = true;
            carry();
        }
    } else if (Pelko::playerCollide(oX, oY - kBandAbove, wid, kBandAbove)) {
        carry();
    } else {
        free(); // walked off an end
    }
    Act();
}

// The feet before this frame's move were above the surface, allowing for the lift's own move.
bool Elevator::landsFromAbove() const {
    double feetBefore = double(Player::pY) + double(Player::pHei) - Player::gravity;
    return feetBefore < oY - grav + kFromAboveSlack;
}

void Elevator::carry() {
    Player::gravity = 0;
    Player::pY = num::i32(oY - double(Player::pHei));
    Player::ResetGraphic();
}

void Elevator::free() {
    holds = false;
    if (Player::elev == this) Player::elev = nullptr; // never break another lift's hold
}
