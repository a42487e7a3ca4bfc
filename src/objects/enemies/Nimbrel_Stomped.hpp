#pragma once
#include <memory>

#include "objects/Effect.hpp"
#include "platform/scene/Node.hpp"

// A stomped cloud rider's picture, upside down, dropping out of the level.
class Nimbrel_Stomped : public Effect {
  public:
    Nimbrel_Stomped(double oX, double oY);
    void Update(uint32_t myID) override;

    double fY, gravity = 0;
    std::shared_ptr<scene::Picture> GFX;
};
