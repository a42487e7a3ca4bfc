#pragma once
#include "objects/Effect.hpp"
#include "platform/scene/Node.hpp"

// The short burst a fireball ends in.
class Fire_Boom : public Effect {
  public:
    Fire_Boom(double oX, double oY);
    void Update(uint32_t myID) override;

    scene::NodePtr holder;
};
