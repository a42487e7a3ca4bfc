#pragma once
#include <cstdint>
#include <memory>

#include "platform/scene/Node.hpp"

// The title screen with its two-entry menu: 0 new game, 1 continue; 10 and 11 once confirmed.
class TitleScreen {
  public:
    TitleScreen();
    ~TitleScreen();
    void Update();

    uint32_t sel = 1;
    uint32_t timer = 0;
    scene::NodePtr GFX;
};
