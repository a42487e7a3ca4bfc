#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "platform/scene/Node.hpp"

// A spiked ball thrown from above: it rises a little, drops, and where it lands a spiked
// walker stands up. It hurts on every touch.
class PrickelShell : public Enemy {
  public:
    // Ypos may lie above the level, for a ball thrown from near its top.
    PrickelShell(uint32_t Xpos, int32_t Ypos);
    void Update(uint32_t myID) override;
    bool Fire(uint32_t myID, int32_t dir) override;

    scene::NodePtr holder; // turns the ball about its middle

  private:
    bool landed() const;
    void standUp(uint32_t myID);
};
