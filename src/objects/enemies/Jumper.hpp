#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// A leaping hazard thrown up out of the depths: it rises, turns over and falls back, through
// any tile. It only hurts; stars and shells cannot touch it, and a fireball is spent on it.
class Jumper : public Enemy {
  public:
    Jumper(uint32_t x, uint32_t y, double hor = 0, int32_t grav = -10);
    void Update(uint32_t myID) override;

    double horimov;
    uint32_t wait = 0;
    Frames frames;

  private:
    void place();
};
