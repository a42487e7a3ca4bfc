/*
 * Plays the hero's death by counting frames: Update holds the picture still, then moves it by
 * `grav`, and calls finish once it is more than 150 pixels below the level's last tile row.
 */
#include "objects/player/DeadPelko.hpp"

#include <algorithm>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/screens/GameOver.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {
constexpr uint32_t kStillFrames = 40;
constexpr uint32_t kRiseFrames = 60; // the fall starts to slow after this many frames
constexpr double kMaxFall = 5;
} // namespace

DeadPelko::DeadPelko(int32_t oX, int32_t oY)
    : fX(oX), fY(oY), GFX(makePicture("object_pelko_dead", oX, oY)) {
    Pelko::layerEffects->addChild(GFX);
}

void DeadPelko::Update(uint32_t myID) {
    ++timer;
    if (timer > kStillFrames) {
        fY = num::i32(fY + grav);
        // Frames 41 to 60 move by the full -5, a rise of 100 pixels, before the pull sets in.
        if (timer > kRiseFrames) grav = std::min(grav + Pelko::gravity, kMaxFall);
        GFX->y = fY;
    }
    if (fY > int64_t(Pelko::levelHei) * 25 + 150) finish(myID);
}

void DeadPelko::finish(uint32_t myID) {
    // The picture goes first, because nothing after removeEffect touches a member of this object.
    GFX->removeFromParent();
    Pelko::removeEffect(myID);
    if (Pelko::Hud->Lives == 0) {
        // The level keeps running behind the game-over screen.
        Pelko::instObjects.push_back(std::make_unique<GameOver>());
        return;
    }
    Pelko::Hud->Lives -= 1;
    Pelko::clearLevel();
    Pelko::decreaseI = 1;
}
