/*
 * Steps through set-up, a pause of 50 updates and the hand-over to play, one call of update at a
 * time. The return value tells the caller which step has just run. Closing sets seq back to 0, so
 * the same object serves the next level.
 */
#include "objects/screens/WaitScreen.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/assets/SFX.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {

constexpr uint32_t kShownFrames = 50;

} // namespace

WaitScreen::WaitScreen()
    : GFX(scene::make<scene::Node>()), head_(makePicture("font_head", 101, 140)),
      times_(makePicture("font_x", 200, 191)), tens_(makePicture("font_0", 217, 190)),
      units_(makePicture("font_0", 229, 190)) {
    auto backdrop = scene::make<scene::Shape>();
    backdrop->fillRect(0, 0, 400, 375, 0x000000);
    GFX->addChild(backdrop);
}

uint32_t WaitScreen::update() {
    switch (seq) {
    case 0:
        open();
        return 0;
    case 1:
        // The 50th update still returns 1; closing happens on the one after it.
        if (++timer == kShownFrames) {
            timer = 0;
            seq = 2;
        }
        return 1;
    case 2:
        close();
        return 2;
    default:
        return 1;
    }
}

void WaitScreen::open() {
    Pelko::Hud->RedrawWorld();
    Pelko::classSFX->Play(); // silence until the level starts
    GFX->addChild(head_);
    GFX->addChild(times_);
    setVar(Pelko::Hud->Lives);
    seq = 1;
}

void WaitScreen::close() {
    clearAll();
    seq = 0;
    if (Pelko::music) Pelko::classSFX->Play(int32_t(Pelko::musika));
    Pelko::self->ingameStep();
}

// Three lives show as 03. From 100 on, the tens value is 10 or more and has no digit picture.
void WaitScreen::setVar(int32_t Livs) {
    tens_->image = TypeHud::digitImage(Livs / 10);
    units_->image = TypeHud::digitImage(Livs % 10);
    GFX->addChild(tens_);
    GFX->addChild(units_);
}

// The backdrop stays on GFX, so open only has to add the pictures again.
void WaitScreen::clearAll() {
    for (auto& picture : {head_, times_, tens_, units_}) picture->removeFromParent();
}
