#pragma once
#include <cstdint>
#include <vector>

#include "objects/blocks/Item.hpp"
#include "platform/Image.hpp"

// The fire flower: rises out of its block and waits there, flickering, until the hero takes it.
class Flower : public Item {
  public:
    Flower(uint32_t Xpos, uint32_t Ypos);
    void Update(uint32_t myID) override;

    uint32_t frame = 0;
    uint32_t wait = 0;

  private:
    std::vector<ImagePtr> images_;
};
