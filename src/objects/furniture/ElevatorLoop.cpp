/*
 * Moves a lift at constant speed, wrapping it at either limit and dropping its rider there.
 */
#include "objects/furniture/ElevatorLoop.hpp"

#include "objects/player/Player.hpp"

ElevatorLoop::ElevatorLoop(uint32_t x, uint32_t y, uint32_t wid, const std::string& graph,
                           int32_t drspd)
    : Elevator(x, y, wid, graph) {
    grav = drspd;
}

void ElevatorLoop::Act() {
    if (holds) Player::pY += int32_t(grav);
    oY += grav;
    GFX->y = oY;
    if (oY > kBottom) {
        // From 386 it lands at -14, inside both limits.
        oY -= kBand;
        free();
    } else if (oY < kTop) {
        oY += kBand;
        free();
    }
}

// The hero leaves with the lift's speed.
void ElevatorLoop::free() {
    // Every wrap calls this, so a riderless lift must leave the hero's speed alone.
    if (!holds) return;
    Elevator::free();
    Player::gravity = grav;
}
