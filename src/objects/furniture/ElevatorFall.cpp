#include "objects/furniture/ElevatorFall.hpp"

#include "objects/Numbers.hpp"
#include "objects/player/Player.hpp"

ElevatorFall::ElevatorFall(uint32_t x, uint32_t y, uint32_t wid, const std::string& graph)
    : Elevator(x, y, wid, graph) {}

void ElevatorFall::Act() {
    if (holds || timer > 0) ++timer;
    if (timer > kDelay) grav += kFallPull;
    int32_t drop = int32_t(num::roundHalfUp(grav));
    if (holds) Player::pY += drop;
    oY += drop;
    // The hero's picture was placed before this move; the lift's stays level with it.
    GFX->y = oY - drop;
}

void ElevatorFall::free() {
    Elevator::free();
    Player::gravity = grav;
}
