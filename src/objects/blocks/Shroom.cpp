/*
 * Moves the walking items. Until seq is set, Update only lifts the item; leaveBlock() then pays,
 * changes its layer and picks a direction, and each later frame walks, falls, tests for the hero
 * and places the picture. Derived items change reward, pull, landing and animation through the
 * virtual methods.
 */
#include "objects/blocks/Shroom.hpp"

#include <algorithm>
#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"

namespace {
constexpr double kMaxFall = 10;
constexpr double kFallOut = 250; // pixels below the level's bottom where a lost item is dropped
// Once out, the touch box sits 2 pixels right of and 4 below the picture's corner.
constexpr double kBoxShiftX = 2, kBoxShiftY = 4;
} // namespace

Shroom::Shroom(int32_t Xpos, int32_t Ypos) : Shroom(Xpos, Ypos, "object_shroom") {}

Shroom::Shroom(int32_t Xpos, int32_t Ypos, const std::string& art) : Item(Xpos, Ypos, art) {}

void Shroom::emergedAward() {
    Pelko::instEffects.push_back(std::make_unique<Points>(oX + 10, oY - 5, "1000"));
}

void Shroom::collect() {
    Pelko::playerBonus(0);
}

double Shroom::fallStep() const {
    return Pelko::gravity;
}

void Shroom::Update(uint32_t myID) {
    if (!seq) {
        if (emergeStep()) leaveBlock();
        animate();
    } else {
        walkStep();
        if (touched(kWid, kHei)) {
            collect();
            vanish(myID);
            // The item has already been removed; going on could make it vanish twice.
            return;
        }
        animate();
        GFX->x = oX - kBoxShiftX;
        GFX->y = oY - kBoxShiftY;
    }
    if (oY > Pelko::levelHei * 25.0 + kFallOut) vanish(myID);
}

void Shroom::leaveBlock() {
    emergedAward();
    GFX->removeFromParent();
    Pelko::layerFore->addChild(GFX);
    oX += kBoxShiftX;
    oY += kBoxShiftY;
    dir = Player::pX > oX ? 1 : -1; // off toward the hero's side
}

bool Shroom::wallAhead() const {
    double edge = dir > 0 ? oX + kWid - 1 : oX;
    return Pelko::levelColl(edge, oY) || Pelko::levelColl(edge, oY + kHei - 1);
}

void Shroom::walkStep() {
    oX += dir;
    if (wallAhead()) {
        dir = -dir;
        // Undoes the step, so a turn costs one frame without sideways movement: 50, 51, back to
        // 50.
        oX += dir;
    }
    fall();
}

void Shroom::fall() {
    gravity = std::min(gravity + fallStep(), kMaxFall);
    oY += num::roundHalfUp(gravity);
    double bottom = oY + kHei - 1;
    // Only a falling item lands, so a star's upward bounce is not snapped back.
    if (gravity > 0 && (Pelko::levelColl(oX, bottom) || Pelko::levelColl(oX + kWid - 1, bottom))) {
        gravity = landingSpeed();
        // An oY of 108 gives 4 * 25 + 4 = 104, so the 21-pixel box ends on row 124, the last of
        // its tile.
        oY = double(num::cut(oY / 25)) * 25 + 4; // stands on the tile beneath
    }
}
