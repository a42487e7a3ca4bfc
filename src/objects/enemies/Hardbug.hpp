#pragma once
#include "objects/enemies/ShelledWalker.hpp"

// The armoured beetle: a shelled walker that fire and bumped blocks cannot harm.
class Hardbug : public ShelledWalker {
  public:
    Hardbug(uint32_t Xpos, uint32_t Ypos);
    bool FireballHit(uint32_t myID, int32_t dir) override;
};
