#pragma once
#include <cstdint>
#include <vector>

#include "objects/blocks/Shroom.hpp"
#include "platform/Image.hpp"

// The star: comes out and moves like a mushroom but falls at half the pull and bounces on
// landing, sparkling all the while. Taking it gives star power.
class Star : public Shroom {
  public:
    Star(int32_t Xpos, int32_t Ypos);

    uint32_t frame = 0;
    uint32_t wait = 0;

  protected:
    void collect() override;
    double fallStep() const override;
    double landingSpeed() const override { return -5; }
    void animate() override;

  private:
    std::vector<ImagePtr> images_;
};
