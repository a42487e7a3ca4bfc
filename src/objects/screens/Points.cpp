/*
 * Pays out an award the moment the object is built and from then on only animates: each update
 * lifts the picture one pixel, and the 120th takes the object off the effect list.
 */
#include "objects/screens/Points.hpp"

#include <utility>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {

constexpr uint32_t kLifeFrames = 120;
constexpr double kFadeFrames = 30;

// The score each award key is worth; "1up" is worth a life instead.
constexpr std::pair<const char*, int32_t> kScores[] = {
    {"100", 100},   {"200", 200},   {"500", 500},   {"1000", 1000},
    {"2000", 2000}, {"5000", 5000}, {"8000", 8000},
};

void applyAward(const std::string& key) {
    TypeHud& hud = *Pelko::Hud;
    if (key == "1up") {
        hud.Lives += 1;
        return;
    }
    // A key that is not in the table adds nothing to the score.
    for (const auto& [name, score] : kScores)
        if (key == name) {
            hud.Pnts += score;
            hud.RedrawPnts();
        }
}

} // namespace

Points::Points(double oX, double oY, const std::string& numb)
    : fY(num::i32(oY)), GFX(makePicture("effect_points_" + numb)) {
    GFX->x = double(num::cut(oX - GFX->width() / 2.0));
    GFX->y = fY;
    Pelko::layerEffects->addChild(GFX);
    timer = kLifeFrames;
    applyAward(numb);
}

void Points::Update(uint32_t myID) {
    fY -= 1;
    GFX->y = fY;
    timer -= 1;
    // With 60 updates left this is 2, with 30 it is 1 and with 15 it is 0.5, so the fade takes up
    // the last 30.
    GFX->alpha = timer / kFadeFrames;
    if (timer > 0) return;
    Pelko::removeEffect(myID);
    GFX->removeFromParent();
}
