#pragma once
#include <cstdint>

#include "objects/Effect.hpp"
#include "objects/enemies/Frames.hpp"

// A flame the boss breathes: it flies straight on, drifting to the height it was aimed at,
// and nothing stops it.
class VorgulFlame : public Effect {
  public:
    VorgulFlame(uint32_t x, uint32_t y, int32_t dire, uint32_t ny);
    void Update(uint32_t myID) override;

    uint32_t eX, eY, newy;
    int32_t dir;
    Frames GFX;

  private:
    void place();
};
