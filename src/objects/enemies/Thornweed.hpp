#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// A spiked plant fixed in place. It only hurts: nothing knocks it off and fireballs fly
// through it. To other enemies it is a point at its corner.
class Thornweed : public Enemy {
  public:
    Thornweed(uint32_t x, uint32_t y);
    void Update(uint32_t myID) override;
    bool FireballHit(uint32_t myID, int32_t dir) override;

    uint32_t wait = 0;
    Frames frames;
};
