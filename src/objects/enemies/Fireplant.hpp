#pragma once
#include <cstdint>

#include "objects/Obj.hpp"
#include "objects/assets/SFX.hpp"
#include "objects/enemies/BallPicture.hpp"

// A ball of fire spat by a Flareweed: it arcs under its own pull until it meets the hero, a
// tile or the depths. It is no enemy: nothing the hero throws or kicks touches it.
class Fireplant : public Obj {
  public:
    Fireplant(int32_t typeX, int32_t typeY, double obDir, double grav);
    void Update(uint32_t myID) override;
    void destroy(uint32_t myID);

    double dir;
    double gravity;
    BallPicture picture;
    Sound SFXbump;
};
