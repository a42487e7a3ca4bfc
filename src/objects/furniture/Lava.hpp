#pragma once
#include <cstdint>

#include "objects/Obj.hpp"
#include "objects/furniture/Flipbook.hpp"

// The glowing surface at the bottom of a castle pit. It only looks dangerous: it is drawn over
// the hero, who sinks behind it and is lost by falling out of the level.
class Lava : public Obj {
  public:
    Lava(uint32_t x, uint32_t y);

    static constexpr uint32_t kFrames = 7;
    static constexpr uint32_t kFrameTime = 12;

    Flipbook frames;
};
