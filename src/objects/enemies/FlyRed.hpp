#pragma once
#include "objects/enemies/WingedShellkin.hpp"

// The red winged one: it hovers up and down under where it was placed, facing the hero,
// without ever touching a tile.
class FlyRed : public WingedShellkin {
  public:
    FlyRed(uint32_t Xpos, uint32_t Ypos);

    uint32_t starty;   // the top of its band
    double ydir = 0.1; // the pull toward the band, ±0.1

  protected:
    bool wakesAnyway() const override { return eX < 400; }
    void fly(uint32_t myID) override;
    std::unique_ptr<Enemy> wingless() const override;
};
