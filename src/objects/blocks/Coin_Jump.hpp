#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/Effect.hpp"
#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

// The spinning coin thrown up out of a block; it pays 200 points at the top of its rise.
class Coin_Jump : public Effect {
  public:
    Coin_Jump(double oX, double oY);
    void Update(uint32_t myID) override;

    double fX, fY;
    double speed = 10;
    uint32_t frame = 1;
    std::shared_ptr<scene::Picture> GFX;

  private:
    std::vector<ImagePtr> images_;
};
