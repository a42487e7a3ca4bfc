#pragma once
#include "objects/Entry.hpp"

// Base of effects: pop-ups, debris, the death fall.
class Effect : public Entry {
  public:
    uint32_t timer = 0;
};
