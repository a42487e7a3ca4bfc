#pragma once
#include <cstdint>
#include <memory>

#include "platform/scene/Node.hpp"

// The lives screen shown before a level: the hero's head and the number of lives left.
class WaitScreen {
  public:
    WaitScreen();
    // 0: just set up, put it on the view; 1: stays; 2: closed and play has begun.
    uint32_t update();
    void setVar(int32_t Livs);
    void clearAll();

    uint32_t seq = 0;
    uint32_t timer = 0;
    scene::NodePtr GFX;

  private:
    void open();
    void close();
    // Made once; each showing puts them back on the backdrop.
    std::shared_ptr<scene::Picture> head_, times_, tens_, units_;
};
