#pragma once
#include <cstdint>

#include "objects/Obj.hpp"
#include "objects/enemies/BallPicture.hpp"

// The bouncing ball of fire: the fire hero's, or a hostile one thrown at the hero.
class Fireball : public Obj {
  public:
    Fireball(int32_t typeX, int32_t typeY, double obDir, bool isHostile = false);
    void Update(uint32_t myID) override;
    void destroy(uint32_t myID);

    int32_t dir;
    double gravity = 0;
    bool hostile;
    BallPicture picture;
};
