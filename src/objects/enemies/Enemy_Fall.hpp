#pragma once
#include <memory>

#include "objects/Effect.hpp"
#include "platform/scene/Node.hpp"

// An enemy's own picture turned upside down, falling out of the level.
class Enemy_Fall : public Effect {
  public:
    Enemy_Fall(double oX, double oY, int32_t dir, std::shared_ptr<scene::Picture> picture);
    void Update(uint32_t myID) override;

    double fX, fY, moveY = 0;
    std::shared_ptr<scene::Picture> GFX;
};
