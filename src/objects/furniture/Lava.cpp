/*
 * Hands its seven pictures to a flipbook on the effects layer.
 */
#include "objects/furniture/Lava.hpp"

#include "Pelko.hpp"

Lava::Lava(uint32_t x, uint32_t y)
    : frames(Pelko::layerEffects, "lava_", kFrames, x, y, kFrameTime) {
    oX = x;
    oY = y;
    acts = false;
}
