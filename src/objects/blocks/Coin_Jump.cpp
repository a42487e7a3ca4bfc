#include "objects/blocks/Coin_Jump.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/blocks/Block.hpp"
#include "objects/blocks/Coin_Boom.hpp"
#include "objects/screens/Points.hpp"

namespace {
constexpr uint32_t kLastCount = 11;
constexpr double kTopSpeed = 2; // slower than this, the coin has reached its top
} // namespace

Coin_Jump::Coin_Jump(double oX, double oY)
    : fX(oX), fY(oY), GFX(makePicture("effect_coin_jump_1", oX, oY)),
      images_(imageSeries("effect_coin_jump_", 4)) {
    Pelko::layerFore->addChild(GFX);
}

void Coin_Jump::Update(uint32_t myID) {
    // The counter runs 3, 5, 7, 9, 11, 1; a third of it, rounded up, picks the picture.
    frame = frame >= kLastCount ? 1 : frame + 2;
    GFX->image = images_[(frame + 2) / 3 - 1];
    fY -= speed;
    GFX->y = fY;
    speed -= Pelko::gravity;
    if (speed >= kTopSpeed) return;
    Pelko::instEffects.push_back(std::make_unique<Points>(fX + 7, fY + 130, "200"));
    Pelko::instEffects.push_back(std::make_unique<Coin_Boom>(fX - 10, fY));
    GFX->removeFromParent();
    Pelko::removeEffect(myID);
}
