#pragma once
#include <memory>

#include "objects/Effect.hpp"
#include "platform/scene/Node.hpp"

// A flattened walker: it drops to the ground if it was stomped in the air and fades away.
class Mobbit_Stomped : public Effect {
  public:
    Mobbit_Stomped(double oX, double oY);
    void Update(uint32_t myID) override;

    double fX, fY, gravity = 0;
    std::shared_ptr<scene::Picture> GFX;
};
