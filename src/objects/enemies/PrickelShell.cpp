/*
 * Drops a turning ball under its own pull until landed finds a tile, then standUp swaps it for a
 * Prickel. The picture hangs centred in holder, so turning holder spins the ball about its middle.
 */
#include "objects/enemies/PrickelShell.hpp"

#include <algorithm>
#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Prickel.hpp"

namespace {

constexpr double kPull = 0.2;
constexpr double kFastest = 20;

} // namespace

PrickelShell::PrickelShell(uint32_t Xpos, int32_t Ypos) : holder(scene::make<scene::Node>()) {
    eX = Xpos, eY = Ypos;
    eWid = eHei = 21;
    gravity = -2; // thrown slightly upwards
    auto picture = makePicture("enemy_prickel_shell_1");
    picture->x = -picture->width() / 2.0;
    picture->y = -picture->height() / 2.0;
    holder->addChild(picture);
    holder->x = eX + 10;
    holder->y = eY + 10;
    Pelko::layerFore->addChild(holder);
}

void PrickelShell::Update(uint32_t myID) {
    gravity += kPull;
    eY += gravity;
    // Capped after the move, so a step is at most 20.2 px, less than a 25 px tile, and no row is
    // skipped.
    gravity = std::min(gravity, kFastest);
    holder->rotation += 6;
    holder->x = eX + 10;
    holder->y = eY + 10;
    bool standing = landed();
    if (standing) standUp(myID);
    hurtHeroOnTouch();
    // A ball that stood up has already been removed, so myID must not be used for it again.
    if (!standing) fellOut(myID);
}

bool PrickelShell::landed() const {
    double below = eY + eHei;
    return Pelko::levelColl(eX, below) || Pelko::levelColl(eX + eWid - 1, below);
}

void PrickelShell::standUp(uint32_t myID) {
    // With eY at 242 the row below the box is 263: tileTop is 250 and the walker starts at 229, so
    // its 21 px box ends right on top of the tile.
    double tileTop = std::floor((eY + eHei) / 25) * 25;
    eY = tileTop - 25 + 5;
    gravity = 0;
    Pelko::removeEnemy(myID);
    holder->removeFromParent();
    Pelko::instEnemies.push_back(
        std::make_unique<Prickel>(num::u32(eX), num::i32(tileTop - 25 + 4)));
}

bool PrickelShell::Fire(uint32_t myID, int32_t dir) {
    return knockOff(myID, dir, holder, eX, eY - 4, "enemy_prickel_shell_1");
}
