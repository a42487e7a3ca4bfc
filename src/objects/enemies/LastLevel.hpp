#pragma once
#include <cstdint>

#include "objects/Obj.hpp"

// The final arena's supplies: one mushroom per try for a hero who has shrunk, and a spiked
// walker now and then, dropped on the half of the arena away from the hero.
class LastLevel : public Obj {
  public:
    void Update(uint32_t myID) override;

    static constexpr uint32_t kCycle = 360;      // frames between two spiked walkers
    static constexpr uint32_t kShroomEvery = 50; // a small hero is offered one this often
    static constexpr uint32_t kShroomAt = 25;

    bool shroom = false; // the one mushroom of this try has dropped
    uint32_t waiter = 0;
};
