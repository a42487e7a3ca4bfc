/*
 * Each update may drop a mushroom for a small hero, then advances the timer that brings the spiked
 * walkers.
 */
#include "objects/enemies/LastLevel.hpp"

#include <memory>

#include "Pelko.hpp"
#include "objects/blocks/Shroom.hpp"
#include "objects/enemies/Prickel.hpp"
#include "objects/player/Player.hpp"

namespace {

// Everything drops from just above the view.
constexpr int32_t kDropY = -25;
constexpr int32_t kShroomX = 180;
constexpr int32_t kLeftDrop = 30, kRightDrop = 355;
constexpr int32_t kMiddle = 200;

} // namespace

void LastLevel::Update(uint32_t myID) {
    (void)myID;
    // Tested before the count moves on, at waiter 25, 75 and so on up to 325; a hero who is small
    // only between those updates gets nothing.
    if (!shroom && waiter % kShroomEvery == kShroomAt && Player::pSize == 0) {
        shroom = true;
        Pelko::instObjects.push_back(std::make_unique<Shroom>(kShroomX, kDropY));
    }
    if (++waiter != kCycle) return;
    waiter = 0;
    // A hero at exactly 200 does not count as right of the middle, so the walker drops at 355.
    uint32_t x = Player::pX > kMiddle ? kLeftDrop : kRightDrop;
    Pelko::instEnemies.push_back(std::make_unique<Prickel>(x, kDropY));
}
