#pragma once
#include <cstdint>

#include "objects/blocks/Shroom.hpp"

// The poison mushroom: walks like the growth mushroom, pays nothing and kills the hero at once,
// whatever his size, star or blinking.
class KillShroom : public Shroom {
  public:
    KillShroom(int32_t Xpos, int32_t Ypos);

  protected:
    void emergedAward() override {}
    void collect() override;
};
