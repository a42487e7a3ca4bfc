/*
 * Steps a lava surface through its seven pictures, one every 12 updates.
 */
#include "objects/furniture/Lava.hpp"

#include "Pelko.hpp"

Lava::Lava(uint32_t x, uint32_t y) : frames(Pelko::layerEffects, "lava_", kFrames, x, y) {
    oX = x;
    oY = y;
}

void Lava::Update(uint32_t myID) {
    (void)myID;
    frames.advanceEvery(wait, kFrameTime);
}
