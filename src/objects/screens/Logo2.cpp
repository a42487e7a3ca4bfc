#include "objects/screens/Logo2.hpp"

#include <algorithm>

#include "Pelko.hpp"
#include "objects/assets/ArtLibrary.hpp"

namespace {

constexpr uint32_t kFieldColour = 0x000070; // dark blue behind the logo
constexpr int32_t kFadeOutFrom = 380;
constexpr double kFadeIn = 0.05, kFadeOut = 0.1;

ImagePtr publisherLogo() {
    const ArtLibrary* art = Pelko::services.art;
    return art ? art->find("screens/publisher_logo") : nullptr;
}

} // namespace

Logo2::Logo2()
    : GFX(scene::make<scene::Node>()), GFX2(scene::make<scene::Picture>(publisherLogo())) {
    auto field = scene::make<scene::Shape>();
    field->fillRect(0, 0, 400, 375, kFieldColour);
    GFX->addChild(field);
    GFX2->alpha = 0;
    GFX->addChild(GFX2);
}

void Logo2::Update() {
    ++timer;
    // Worked out from the frame count rather than summed, so the fades land exactly on 1
    // (frame 20) and on 0 (frame 389).
    if (timer < kFadeOutFrom)
        GFX2->alpha = std::min(1.0, timer * kFadeIn);
    else
        GFX2->alpha = 1 - (timer - kFadeOutFrom + 1) * kFadeOut;
}
