#include "objects/enemies/VorgulKilled.hpp"

#include "Pelko.hpp"
#include "objects/player/PlayerFinish.hpp"

namespace {

constexpr uint32_t kGoalWalkBelow = 12; // castles below this id end in the goal walk
constexpr double kFadeStep = 0.1;

} // namespace

VorgulKilled::VorgulKilled()
    : black(scene::make<scene::Shape>()),
      SFXcomplete(Pelko::classSFX->accessSFX("level_complete")) {
    black->fillRect(0, 0, 400, 375, 0x000000);
}

void VorgulKilled::Update(uint32_t myID) {
    if (++timer <= kWait) return;
    if (Pelko::levelid < kGoalWalkBelow)
        handOver(myID);
    else
        fadeOut();
}

// A hero who died meanwhile never walks: the death fall rebuilds the level instead.
void VorgulKilled::handOver(uint32_t myID) {
    if (!Pelko::playerControllable) return;
    if (Pelko::music) SFXcomplete.play(); // the jingle counts as music
    Pelko::instEffects.push_back(PlayerFinish::takeOver());
    Pelko::removeObject(myID);
}

// The fade goes ahead whether or not the hero is still alive.
void VorgulKilled::fadeOut() {
    if (timer == kWait + 1) {
        black->alpha = 0;
        Pelko::layerGover->addChild(black);
        return;
    }
    black->alpha += kFadeStep;
    if (black->alpha <= 1) return;
    Pelko::nextLevel();
}
