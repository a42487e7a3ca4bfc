#pragma once
#include "objects/Entry.hpp"

// Base of level objects: items, coins, lifts, fireballs and the like.
class Obj : public Entry {
  public:
    double oX = 0;
    double oY = 0;
};
