#pragma once
#include "objects/furniture/Elevator.hpp"

// A lift that stays put until the hero first stands on it, then drops a little later and keeps
// falling, ridden or not.
class ElevatorFall : public Elevator {
  public:
    ElevatorFall(uint32_t x, uint32_t y, uint32_t wid, const std::string& graph);

    void Act() override;
    void free() override;

    static constexpr uint32_t kDelay = 30;   // frames of standing before the drop begins
    static constexpr double kFallPull = 0.2; // its own gravity, pixels a frame per frame

    uint32_t timer = 0; // frames since the hero first stepped on

  private:
    bool groundUnderRider(int32_t drop) const;
};
