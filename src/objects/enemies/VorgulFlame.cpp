#include "objects/enemies/VorgulFlame.hpp"

#include <algorithm>
#include <cstdlib>

#include "Pelko.hpp"
#include "objects/player/Player.hpp"

namespace {

constexpr uint32_t kFrameTime = 6;
constexpr int32_t kSpeed = 3;
constexpr int64_t kReach = 500; // gone once this far from the hero
constexpr uint32_t kWid = 25, kHei = 17;

} // namespace

VorgulFlame::VorgulFlame(uint32_t x, uint32_t y, int32_t dire, uint32_t ny)
    : eX(x), eY(y), newy(ny), dir(dire),
      GFX({"vorgul_flame_1", "vorgul_flame_2", "vorgul_flame_3"}) {
    Pelko::layerFore->addChildAt(GFX.picture, 0); // beneath everything else
    place();
}

void VorgulFlame::Update(uint32_t myID) {
    if (++timer == kFrameTime) {
        GFX.show((GFX.shown() + 1) % GFX.count());
        timer = 0;
    }
    // Position and height wrap like the whole numbers they are: a flame that passes the
    // level's left edge lands far away and goes at once.
    eX = uint32_t(int64_t(eX) + kSpeed * dir);
    int64_t rise = int64_t(newy) - int64_t(eY);
    eY = uint32_t(int64_t(eY) + std::clamp<int64_t>(rise, -2, 2));
    place();
    if (std::abs(int64_t(eX) - Player::pX) > kReach) {
        GFX.picture->removeFromParent();
        Pelko::removeEffect(myID);
        return;
    }
    if (Pelko::playerCollide(eX, eY, kWid, kHei)) Pelko::hitPlayer(); // it flies on
}

void VorgulFlame::place() {
    GFX.place(double(eX) - 16, double(eY) - 3, dir == -1, 57); // the same place either way
}
