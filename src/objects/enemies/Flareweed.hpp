#pragma once
#include "objects/enemies/PipePlant.hpp"

// The fire-spitting pipe plant: out for three turns of its pictures, spitting at each.
class Flareweed : public PipePlant {
  public:
    Flareweed(uint32_t Xpos, uint32_t Ypos, int32_t d = 1);

  protected:
    uint32_t sinkStage() const override { return kOut + 3; }
    void pictureChanged() override;

  private:
    void spit() const;
};
