#pragma once
#include <cstdint>

#include "objects/Obj.hpp"
#include "platform/scene/Node.hpp"

// A fire that circles its pivot block and hurts the hero it touches like any enemy would.
class Mill : public Obj {
  public:
    Mill(uint32_t x, uint32_t y, uint32_t dis, double spd, double mom = 0);
    void Update(uint32_t myID) override;

    static constexpr double kStep = 3.14159265358979323846 / 240; // angle a frame at spd 1
    static constexpr int32_t kTouch = 23;                         // the touch box's side

    uint32_t dist;
    double speed;
    double moment;
    double millX = 0, millY = 0; // top-left of the touch box
    scene::NodePtr GFX;

  private:
    void place();
};
