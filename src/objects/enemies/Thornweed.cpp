/*
 * Swings a plant's three pictures in place and hurts the hero inside a 21-pixel square set 2 in
 * from its corner; a fireball hit changes nothing.
 */
#include "objects/enemies/Thornweed.hpp"

#include "Pelko.hpp"

Thornweed::Thornweed(uint32_t x, uint32_t y)
    : frames({"enemy_thornweed_1", "enemy_thornweed_2", "enemy_thornweed_3"}, 2) {
    eX = x;
    eY = y;
    frames.place(eX, eY);
    Pelko::layerWall->addChild(frames.picture);
}

void Thornweed::Update(uint32_t myID) {
    (void)myID;
    frames.swing<4>(wait);
    if (Pelko::playerCollide(eX + 2, eY + 2, 21, 21)) Pelko::hitPlayer();
}

bool Thornweed::FireballHit(uint32_t myID, int32_t dir) {
    (void)myID, (void)dir;
    return false;
}
