#include "objects/furniture/ElevatorFall.hpp"

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/player/Player.hpp"

ElevatorFall::ElevatorFall(uint32_t x, uint32_t y, uint32_t wid, const std::string& graph)
    : Elevator(x, y, wid, graph) {}

void ElevatorFall::Act() {
    if (holds || timer > 0) ++timer;
    if (timer > kDelay) grav += kFallPull;
    int32_t drop = int32_t(num::roundHalfUp(grav));
    // Over solid ground the lift falls on through it, but never carries its rider into it.
    if (holds && drop > 0 && groundUnderRider(drop)) free();
    if (holds) Player::pY += drop;
    oY += drop;
    // The hero's picture was placed before this move; the lift's stays level with it.
    GFX->y = oY - drop;
}

// Whether the rider's feet, moved down by `drop`, would stand in a solid cell.
bool ElevatorFall::groundUnderRider(int32_t drop) const {
    int32_t feet = Player::pY + int32_t(Player::pHei) - 1 + drop;
    return Pelko::levelColl(Player::pX, feet) ||
           Pelko::levelColl(Player::pX + int32_t(Player::pWid) - 1, feet);
}

void ElevatorFall::free() {
    Elevator::free();
    Player::gravity = grav;
}
