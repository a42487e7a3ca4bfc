#pragma once
#include <cstdint>

#include "objects/assets/SFX.hpp"
#include "objects/blocks/Block.hpp"

// A plain brick: a small hero makes it bounce, a grown one breaks it.
class Brick : public Block {
  public:
    Brick(uint32_t Xpos, uint32_t Ypos);
    void Update(uint32_t myID) override;
    void Headbutt(uint32_t myID) override;

    Sound SFXbrick;

  private:
    void breakApart(uint32_t myID);
};
