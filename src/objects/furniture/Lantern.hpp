#pragma once
#include <cstdint>
#include <memory>

#include "objects/Effect.hpp"
#include "platform/scene/Node.hpp"

// A lantern hanging in the far distance with a warm flicker that brightens what lies behind.
// It sits in the fixed backdrop layer and drifts against the camera for depth.
class Lantern : public Effect {
  public:
    Lantern(uint32_t x, uint32_t y);
    void Update(uint32_t myID) override;

    static constexpr double kGlowRadius = 50;
    static constexpr double kFlickerChance = 0.4;

    uint32_t eX;
    std::shared_ptr<scene::Picture> GFX;
    std::shared_ptr<scene::Shape> glow; // drawn about its centre, so it scales in place

  private:
    void place();
    void flicker();
};
