/*
 * Shows a spinning coin on the fore layer until the hero touches it, then adds it to the HUD's
 * count and takes both picture and object away.
 */
#include "objects/blocks/Coin.hpp"

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/blocks/Block.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {
constexpr uint32_t kFramesPerPicture = 4;
constexpr int64_t kWid = 16, kHei = 22;
constexpr double kInsetX = 4, kInsetY = 2; // the touch box within the tile
} // namespace

// spin_ is built from GFX and images_, so both must stay declared before it.
Coin::Coin(double typeX, double typeY)
    : GFX(makePicture("object_coin_1", typeX, typeY)), SFXcoin(Pelko::classSFX->accessSFX("coin")),
      images_(imageSeries("object_coin_", 3)), spin_(kFramesPerPicture, 3, *GFX, images_.data()) {
    oX = typeX + kInsetX;
    oY = typeY + kInsetY;
    // Cut once, as the coin stays put: a tile at (50, 75) gives a box from (54, 77).
    touchX_ = num::cut(oX), touchY_ = num::cut(oY);
    Pelko::layerFore->addChild(GFX);
}

void Coin::count(const Sound& SFXcoin) {
    Pelko::Hud->Coins += 1;
    Pelko::Hud->RedrawCoins();
    if (Pelko::sounds) SFXcoin.play();
}

void Coin::Update(uint32_t myID) {
    if (!Pelko::playerTouches(touchX_, touchY_, kWid, kHei)) return;
    count(SFXcoin);
    GFX->removeFromParent();
    Pelko::removeObject(myID);
}
