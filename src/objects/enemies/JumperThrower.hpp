#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"

// An unseen launcher below the level: it sends up bursts of `amount` Jumpers, `pause` frames
// apart, and rests `wait` frames between bursts, for as long as the level lasts.
class JumperThrower : public Enemy {
  public:
    JumperThrower(uint32_t x, uint32_t y, double height, double width, uint32_t wai, uint32_t amo,
                  uint32_t pau);
    void Update(uint32_t myID) override;

    uint32_t wait, waiter;
    uint32_t amount, amounter;
    uint32_t pause, pauser;
    double sizeh; // spread of the sideways speeds
    double sizev; // start speed, negative upwards

  private:
    void launch() const;
};
