#pragma once
#include <cstdint>
#include <memory>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// A shelled enemy that patrols near where it was placed, jumps between floors and throws
// hammers at the hero, or in its fire variant (`radisher`) fireballs.
class HammerShellkin : public Enemy {
  public:
    HammerShellkin(uint32_t Xpos, uint32_t Ypos, bool radish = false);
    ~HammerShellkin() override;
    void Update(uint32_t myID) override;
    void Stomp(uint32_t myID) override;
    bool Fire(uint32_t myID, int32_t dir) override;

    // Which of its two pictures it shows: its hammers take their pose from it.
    uint32_t frame() const { return uint32_t(GFX.shown()); }

    uint32_t startx, gotox; // where it was placed, and where it walks to now
    uint32_t jump = 0;      // updates left in which it cannot land
    uint32_t attacking = 0; // updates left before it may throw again
    uint32_t wait = 0;
    bool dead = false;
    bool radisher;
    Frames GFX;
    Sound SFXstomp;
    // Its hammers hold this to find it; it is cleared when the thrower is destroyed.
    std::shared_ptr<const HammerShellkin*> handle;

  private:
    void jumpStep();
    void patrolStep();
    void hammerStep();
    void fallStep();
    void pictureStep();
};
