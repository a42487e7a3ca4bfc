#include "objects/furniture/Grass.hpp"

#include <cstdlib>

#include "Pelko.hpp"

Grass::Grass(int32_t x, int32_t y, const std::string& pos)
    : frames(Pelko::layerWall, "back_grass_" + pos, 3, x, y) {
    sway();
}

void Grass::Update(uint32_t myID) {
    (void)myID;
    if (++timer == kCycle) timer = 0;
    if (timer % kFrameTime == 0) sway();
}

// The lean follows the timer: |2 - phase| gives 2, 1, 0, 1 over the four phases.
void Grass::sway() {
    int32_t phase = int32_t(timer / kFrameTime);
    frames.show(uint32_t(std::abs(2 - phase)));
}
