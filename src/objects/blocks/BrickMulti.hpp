#pragma once
#include <cstdint>

#include "objects/assets/SFX.hpp"
#include "objects/blocks/Block.hpp"

// A brick with coins inside: one coin per head-butt until it is empty, then a used block.
class BrickMulti : public Block {
  public:
    BrickMulti(uint32_t Xpos, uint32_t Ypos, uint32_t coins = 5);
    void Update(uint32_t myID) override;
    void Headbutt(uint32_t myID) override;

    uint32_t coins;
    Sound SFXcoin;
    ImagePtr used;
};
