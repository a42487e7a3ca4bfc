#pragma once
#include <cstdint>

#include "objects/Entry.hpp"
#include "objects/assets/SFX.hpp"

// Base of every hostile creature in the enemy list.
class Enemy : public Entry {
  public:
    Enemy();

    // Knock-off by a star, a moving shell or (through FireballHit) a fireball or a bumped block.
    // Returns whether the enemy took it; by default it is immune.
    virtual bool Fire(uint32_t myID, int32_t dir);
    virtual void Stomp(uint32_t myID);
    // A hero's fireball or a block bumped from below touched the enemy; true means the hit is
    // taken. By default: knock-off, 200 points and the kick sound.
    virtual bool FireballHit(uint32_t myID, int32_t dir);

    bool active = false;
    bool bounce = true;
    bool alive = true;
    double eX = 0, eY = 0;
    double gravity = 0;
    int32_t dir = 0;
    uint32_t eWid = 0, eHei = 0;
    bool isShell = false;
    Sound SFXKick;
};
