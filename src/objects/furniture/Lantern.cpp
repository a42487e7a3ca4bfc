/*
 * Hangs a lantern whose picture and glow are placed anew from the view centre on each update,
 * while random flickers change the glow alone.
 */
#include "objects/furniture/Lantern.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/furniture/ViewCentre.hpp"
#include "platform/Random.hpp"

namespace {
constexpr uint32_t kWhite = 0xFFFFFF;
} // namespace

Lantern::Lantern(uint32_t x, uint32_t y)
    : eX(x), GFX(makePicture("back_lantern", x, y)), glow(scene::make<scene::Shape>()) {
    glow->fillRadialGradient(0, 0, kGlowRadius,
                             {{0, kWhite, kGlowBase}, {100, kWhite, kGlowBase}, {255, kWhite, 0}});
    glow->blend = scene::Blend::Add;
    glow->y = y + kGlowDY;
    // Index 0 puts the picture under the layer's other children; the glow goes on top.
    Pelko::layerBack2->addChildAt(GFX, 0);
    Pelko::layerBack2->addChild(glow);
    place();
}

void Lantern::Update(uint32_t myID) {
    (void)myID;
    place();
    if (Random::next() < kFlickerChance) flicker();
}

void Lantern::place() {
    // With the view centred on eX the offset is zero.
    GFX->x = eX - (viewCentre() - eX) * kDrift;
    glow->x = GFX->x + kGlowDX;
}

void Lantern::flicker() {
    glow->alpha = kGlowBase + Random::next() / kGlowSpread;
    // Uses the alpha just set, so one draw drives brightness and size together.
    glow->scaleX = glow->scaleY = kScaleBase + glow->alpha / kGlowSpread;
}
