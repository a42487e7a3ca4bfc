/*
 * Moves a still picture of the hero by a fixed step per update and reads the level's solid tiles
 * to tell when the move is over. The constructor picks the picture and its offset once. Update
 * shifts the position, places the picture from it and sets completed, but it does not stop by
 * itself: further calls keep moving the figure.
 */
#include "objects/player/PlayerPiper.hpp"

#include <string>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/player/Player.hpp"

namespace {

bool cornerSolid(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    return Pelko::levelColl(double(x) + dx, double(y) + dy);
}

// How many of the box's four corner pixels lie in solid tiles.
int solidCorners(int32_t x, int32_t y) {
    // A box pWid wide covers x to x + pWid - 1, hence the minus one.
    int32_t r = int32_t(Player::pWid) - 1;
    int32_t b = int32_t(Player::pHei) - 1;
    return cornerSolid(x, y, 0, 0) + cornerSolid(x, y, r, 0) + cornerSolid(x, y, 0, b) +
           cornerSolid(x, y, r, b);
}

} // namespace

PlayerPiper::PlayerPiper(int32_t peX, int32_t peY, int32_t mX, int32_t mY, bool en, bool l)
    : pX(peX), pY(peY), moveX(mX), moveY(mY), enter(en), lock(l) {
    bool small = Player::pSize == 0;
    std::string name = "object_pelko" + std::to_string(Player::pSize);
    // gX and gY shift the picture alone; the corner test uses pX and pY.
    gY = small ? -21 : 0;
    if (moveX != 0) {
        GFX = makePicture(name + "_walk_3");
        if (moveX == -1) GFX->scaleX = -1;
        gX = moveX == -1 ? 25 : 0;
        if (!small) pY -= 21;
    } else {
        GFX = makePicture(name + "_enter");
    }
    GFX->x = pX + gX;
    GFX->y = pY + gY;
    Pelko::layerHide->addChild(GFX);
}

void PlayerPiper::Update() {
    pX += moveX;
    pY += moveY;
    GFX->x = pX + gX;
    GFX->y = pY + gY;
    // In: done once wholly inside the pipe's tiles; out: once wholly clear of them.
    int corners = solidCorners(pX, pY);
    completed = enter ? corners == 4 : corners == 0;
    if (lock) Pelko::centerScreen(pX);
}
