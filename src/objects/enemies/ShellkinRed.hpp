#pragma once
#include "objects/enemies/ShelledWalker.hpp"

// The red shelled walker: turns back at the end of a ledge instead of walking off it.
class ShellkinRed : public ShelledWalker {
  public:
    ShellkinRed(uint32_t Xpos, uint32_t Ypos);

  protected:
    bool blockedAhead() const override;
};
