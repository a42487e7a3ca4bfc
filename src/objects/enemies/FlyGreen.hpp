#pragma once
#include "objects/enemies/WingedShellkin.hpp"

// The green winged walker: it walks like the others and hops all the while.
class FlyGreen : public WingedShellkin {
  public:
    FlyGreen(uint32_t Xpos, uint32_t Ypos);

  protected:
    void fly(uint32_t myID) override;
    std::unique_ptr<Enemy> wingless() const override;
};
