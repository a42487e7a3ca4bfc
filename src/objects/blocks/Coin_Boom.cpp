/*
 * Each update sinks the sparkle by 0.2 pixels, steps its picture and fades it, until it removes
 * itself.
 */
#include "objects/blocks/Coin_Boom.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/blocks/Block.hpp"

namespace {
constexpr uint32_t kFramesPerPicture = 8;
constexpr double kFadeFrames = 24;
constexpr uint32_t kLastPicture = 2;
} // namespace

Coin_Boom::Coin_Boom(double oX, double oY)
    : fX(oX), fY(oY), GFX(makePicture("effect_coin_boom_1", oX, oY)),
      images_(imageSeries("effect_coin_boom_", 3)) {
    Pelko::layerFore->addChild(GFX);
}

void Coin_Boom::Update(uint32_t myID) {
    fY += 0.2;
    GFX->y = fY;
    advanceCycle(wait, frame, kFramesPerPicture, images_, *GFX);
    GFX->alpha = 1 - (kFramesPerPicture * frame + wait) / kFadeFrames;
    // Ends on update 23, at alpha 1/24; one more would wrap frame to 0 and show it fully opaque
    // again.
    if (frame == kLastPicture && wait == kFramesPerPicture - 1) {
        GFX->removeFromParent();
        Pelko::removeEffect(myID);
    }
}
