/*
 * Puts a self-running Flipbook on the wall layer, 80 frames a cycle.
 */
#include "objects/furniture/Grass.hpp"

#include "Pelko.hpp"

// The lean runs pictures 3, 2, 1, 2.
Grass::Grass(int32_t x, int32_t y, const std::string& pos)
    : frames(Pelko::layerWall, "back_grass_" + pos, 3, x, y, kFrameTime, {2, 1, 0, 1}) {
    acts = false;
}
