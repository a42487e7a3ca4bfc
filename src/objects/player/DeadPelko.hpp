#pragma once
#include <cstdint>
#include <memory>

#include "objects/Effect.hpp"
#include "platform/scene/Node.hpp"

// The hero's death fall: a still moment, a hop up, then a drop out of the level; at the
// bottom it costs a life and rebuilds the level, or raises the game-over screen.
class DeadPelko : public Effect {
  public:
    DeadPelko(int32_t oX, int32_t oY);
    void Update(uint32_t myID) override;

    int32_t fX;
    int32_t fY;
    double grav = -5;
    std::shared_ptr<scene::Picture> GFX;

  private:
    void finish(uint32_t myID);
};
