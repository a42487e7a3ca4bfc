#include "objects/furniture/Mill.hpp"

#include <cmath>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"

namespace {
constexpr double kHalf = 11;         // from the touch box's corner to its centre
constexpr double kPictureMid = 12.5; // the fire picture is centred on the group's origin
} // namespace

Mill::Mill(uint32_t x, uint32_t y, uint32_t dis, double spd, double mom)
    : dist(dis), speed(kStep * spd), moment(mom), GFX(scene::make<scene::Node>()) {
    oX = x + 12.0;
    oY = y + 12.0;
    Pelko::layerWall->addChild(makePicture("Wall_P", x, y));
    Pelko::changeLevel(x / 25, y / 25, 'x');
    GFX->addChild(makePicture("enemy_mill", -kPictureMid, -kPictureMid));
    place();
    Pelko::layerEffects->addChild(GFX);
}

void Mill::Update(uint32_t myID) {
    (void)myID;
    moment += speed;
    place();
    if (Pelko::playerCollide(millX, millY, kTouch, kTouch)) Pelko::hitPlayer();
}

// With y growing downward a growing angle turns clockwise on screen.
void Mill::place() {
    millX = oX + std::cos(moment) * dist - kHalf;
    millY = oY + std::sin(moment) * dist - kHalf;
    GFX->x = millX + kHalf;
    GFX->y = millY + kHalf;
}
