#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// The spiked walker: it cannot be stomped; every touch hurts the hero.
class Prickel : public Enemy {
  public:
    // Ypos may lie above the level: spiked walkers also drop in from above.
    Prickel(uint32_t Xpos, int32_t Ypos);
    void Update(uint32_t myID) override;
    bool Fire(uint32_t myID, int32_t dir) override;

    uint32_t wait = 0;
    bool fall = false;
    Frames GFX;
};
