#pragma once

// What the hero needs of the lift it stands on.
class Elevator {
  public:
    virtual ~Elevator() = default;
    // The hero jumped off.
    virtual void free() = 0;
};
