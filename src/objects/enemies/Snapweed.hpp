#pragma once
#include "objects/enemies/PipePlant.hpp"

// The biting pipe plant: out for 58 updates, then back in.
class Snapweed : public PipePlant {
  public:
    Snapweed(uint32_t Xpos, uint32_t Ypos, int32_t d = 1);

  protected:
    uint32_t sinkStage() const override { return 160; }
    void outStep() override { ++timer; }
};
