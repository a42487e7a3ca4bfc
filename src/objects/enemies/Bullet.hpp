#pragma once
#include <cstdint>

#include "objects/assets/SFX.hpp"
#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// A cannon's shot: it flies straight at 3 px a frame until it is 300 px from the hero. It
// can be stomped, but stars and shells cannot touch it and fireballs fly through it. To other
// enemies it is a point at its corner; against the hero it has a 21 x 21 box.
class Bullet : public Enemy {
  public:
    Bullet(uint32_t x, uint32_t y);
    void Update(uint32_t myID) override;
    void Stomp(uint32_t myID) override;
    bool FireballHit(uint32_t myID, int32_t dir) override;

    uint32_t wait = 0;
    Frames frames;
    Sound SFXstomp;

  private:
    void place();
    bool outOfRange() const;
};
