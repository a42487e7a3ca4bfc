/*
 * Puts a self-running three-picture Flipbook on the effects layer.
 */
#include "objects/furniture/Cloud.hpp"

#include "Pelko.hpp"

Cloud::Cloud(int32_t x, int32_t y)
    : frames(Pelko::layerEffects, "back_cloud_", 3, x, y, kFrameTime) {
    acts = false;
}
