#pragma once
#include <cstdint>
#include <string>

#include "objects/Effect.hpp"
#include "objects/furniture/Flipbook.hpp"

// A grass tuft swaying back and forth: pictures 3, 2, 1, 2 for 20 frames each. Tufts made in
// one build sway in step. `pos` picks the left end, a middle piece or the right end.
class Grass : public Effect {
  public:
    Grass(int32_t x, int32_t y, const std::string& pos = "l");

    static constexpr uint32_t kFrameTime = 20;

    Flipbook frames;
};
