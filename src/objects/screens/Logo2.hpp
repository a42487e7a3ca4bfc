#pragma once
#include <cstdint>
#include <memory>

#include "platform/scene/Node.hpp"

// The publisher's logo screen shown once after start-up.
class Logo2 {
  public:
    Logo2();
    void Update();

    int32_t timer = 0;
    scene::NodePtr GFX;
    std::shared_ptr<scene::Picture> GFX2;
};
