/*
 * Common start and end of items: raised by emergeStep() until clear of the block, finally removed
 * by vanish().
 */
#include "objects/blocks/Item.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"

namespace {
constexpr double kRiseSpeed = 0.5;
}

Item::Item(double x, double y, const std::string& art) : GFX(makePicture(art, x, y)) {
    oX = x;
    oY = y;
    Pelko::layerHide->addChild(GFX);
}

bool Item::emergeStep() {
    oY -= kRiseSpeed;
    GFX->y = oY;
    // Keeps rising while this point is solid, through further tiles too if they are stacked above.
    seq = !Pelko::levelColl(oX + 12, oY + 24);
    return seq;
}

bool Item::touched(double wid, double hei) const {
    return Pelko::playerCollide(oX, oY, wid, hei);
}

void Item::vanish(uint32_t myID) {
    GFX->removeFromParent();
    Pelko::removeObject(myID);
}
