#pragma once
#include <cstdint>

#include "objects/Obj.hpp"

// A cannon's head: a solid tile that now and then fires a Bullet toward the hero, though
// never at a hero standing close to it.
class Cannon : public Obj {
  public:
    Cannon(uint32_t x, uint32_t y);
    void Update(uint32_t myID) override;

    uint32_t wait;

  private:
    bool heroInLine() const;
};
