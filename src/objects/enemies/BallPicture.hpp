#pragma once
#include "platform/scene/Node.hpp"

// The spinning picture of a ball of fire on the fore layer, and the burst it ends in; the
// hero's balls and the ones plants spit look and end alike.
class BallPicture {
  public:
    BallPicture(double x, double y);
    // Moves the ball's centre to (x, y) and turns it on by a step.
    void spin(double x, double y);
    // Takes the ball down and leaves a burst at (x, y).
    void burst(double x, double y);

    scene::NodePtr holder;
};
