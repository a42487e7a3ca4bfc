#pragma once
#include "objects/Entry.hpp"

// Base of blocks that react when the hero's head hits them from below.
class Block : public Entry {
  public:
    virtual void Headbutt(uint32_t myID) { (void)myID; }
};
