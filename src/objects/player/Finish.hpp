#pragma once
#include <cstdint>
#include <memory>

#include "objects/Entry.hpp"
#include "objects/assets/SFX.hpp"
#include "platform/scene/Node.hpp"

// The goal: a bar running up and down between two posts. Touching the bar pays by its height;
// passing beneath it pays nothing. Either way the finish walk takes over.
class Finish : public Entry {
  public:
    Finish(int32_t obX, int32_t obY);
    void Update(uint32_t myID) override;
    void Swap();

    static constexpr int32_t kBarTop = 190;

    int32_t fX, fY;
    int32_t bX;
    int32_t bY = 0;
    int32_t dir = 2;
    bool collected = false;
    std::shared_ptr<scene::Picture> GFX1, GFX2, GFX3, GFX4; // GFX3 is the bar
    Sound SFXcomplete;

  private:
    void moveBar();
    void collectBar();
};
