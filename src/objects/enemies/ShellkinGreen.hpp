#pragma once
#include "objects/enemies/ShelledWalker.hpp"

// The green shelled walker: walks off ledges, and its shell's chain goes on at the top awards.
class ShellkinGreen : public ShelledWalker {
  public:
    ShellkinGreen(uint32_t Xpos, uint32_t Ypos);
};
