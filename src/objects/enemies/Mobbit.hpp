#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// The plain walker: patrols, turns at walls and other enemies, and is flattened by a stomp.
class Mobbit : public Enemy {
  public:
    Mobbit(uint32_t Xpos, uint32_t Ypos);
    void Update(uint32_t myID) override;
    void Stomp(uint32_t myID) override;
    bool Fire(uint32_t myID, int32_t dir) override;

    uint32_t frame = 0; // the walk cycle, 0..29: mirrored for its second half
    Frames GFX;
    Sound SFXstomp;

  private:
    void walkCycle();
};
