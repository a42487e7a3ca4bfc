#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/Effect.hpp"
#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

// The sparkle where a knocked-out coin ends its jump: it sinks a little and fades.
class Coin_Boom : public Effect {
  public:
    Coin_Boom(double oX, double oY);
    void Update(uint32_t myID) override;

    double fX, fY;
    uint32_t wait = 0;
    uint32_t frame = 0;
    std::shared_ptr<scene::Picture> GFX;

  private:
    std::vector<ImagePtr> images_;
};
