#pragma once
#include <cstdint>

#include "objects/assets/SFX.hpp"
#include "objects/blocks/Shroom.hpp"

// The extra-life mushroom: walks like the growth mushroom and gives one life.
class LifeShroom : public Shroom {
  public:
    LifeShroom(int32_t Xpos, int32_t Ypos);

    Sound SFXlife;

  protected:
    void collect() override;
};
