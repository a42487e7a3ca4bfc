/*
 * Keeps the mushroom's walk but falls at half gravity and leaves each landing at speed -5, which
 * is upward; touching it calls Player::starMe().
 */
#include "objects/blocks/Star.hpp"

#include "Pelko.hpp"
#include "objects/blocks/Block.hpp"
#include "objects/player/Player.hpp"

namespace {
constexpr uint32_t kFramesPerPicture = 3;
}

Star::Star(int32_t Xpos, int32_t Ypos)
    : Shroom(Xpos, Ypos, "object_star_1"), images_(imageSeries("object_star_", 4)) {}

void Star::collect() {
    Player::starMe();
}

double Star::fallStep() const {
    return Pelko::gravity / 2;
}

void Star::animate() {
    advanceCycle(wait, frame, kFramesPerPicture, images_, *GFX);
}
