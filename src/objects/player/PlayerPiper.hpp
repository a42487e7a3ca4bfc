#pragma once
#include <cstdint>
#include <memory>

#include "platform/scene/Node.hpp"

// The figure of the hero sliding into or out of a pipe, one pixel a frame. Drawn behind the
// tiles so that the pipe hides it. Updated by its pipe only.
class PlayerPiper {
  public:
    PlayerPiper(int32_t peX, int32_t peY, int32_t mX, int32_t mY, bool en, bool l = false);
    void Update();

    int32_t pX, pY;
    int32_t moveX, moveY;
    bool enter;
    bool lock;
    bool completed = false;
    int32_t gX = 0, gY = 0;
    std::shared_ptr<scene::Picture> GFX;
};
