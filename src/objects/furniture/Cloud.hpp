#pragma once
#include <cstdint>

#include "objects/Effect.hpp"
#include "objects/furniture/Flipbook.hpp"

// A small cloud drifting in place in front of everything, in a 60-frame cycle of three looks.
class Cloud : public Effect {
  public:
    Cloud(int32_t x, int32_t y);

    static constexpr uint32_t kFrameTime = 20;

    Flipbook frames;
};
