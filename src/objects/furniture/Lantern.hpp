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
    static constexpr double kDrift = 0.2;              // moves against the camera by this share
    static constexpr double kGlowDX = 9, kGlowDY = 22; // from the picture's corner to the flame
    static constexpr double kGlowBase = 0.8;
    static constexpr double kGlowSpread = 5; // the flicker adds up to a fifth
    static constexpr double kScaleBase = 0.95;
    // The scale of the brightest flicker.
    static constexpr double kLargestScale =
        kScaleBase + (kGlowBase + 1 / kGlowSpread) / kGlowSpread;

    uint32_t eX;
    std::shared_ptr<scene::Picture> GFX;
    std::shared_ptr<scene::Shape> glow; // drawn about its centre, so it scales in place

  private:
    void place();
    void flicker();
};
