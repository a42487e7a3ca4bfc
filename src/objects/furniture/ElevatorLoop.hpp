#pragma once
#include "objects/furniture/Elevator.hpp"

// A lift that keeps moving up or down and comes back at the other end of the view's height.
class ElevatorLoop : public Elevator {
  public:
    ElevatorLoop(uint32_t x, uint32_t y, uint32_t wid, const std::string& graph, int32_t drspd);

    void Act() override;
    void free() override;

    static constexpr double kBottom = 385; // below this the lift has left the view downwards
    static constexpr double kTop = -25;    // above this, upwards
    static constexpr double kBand = 400;   // how far a wrap moves it
};
