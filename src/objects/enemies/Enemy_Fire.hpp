#pragma once
#include <memory>
#include <string>

#include "objects/Effect.hpp"
#include "platform/scene/Node.hpp"

// A knocked-off picture that jumps up, spins and falls out of the level.
class Enemy_Fire : public Effect {
  public:
    Enemy_Fire(double oX, double oY, int32_t dir, const std::string& art);
    void Update(uint32_t myID) override;

    double fX, fY, moveX, moveY;
    scene::NodePtr holder;
};
