/*
 * Falls by whole pixels with its own speed, rests on tiles and removes itself after 50 updates.
 */
#include "objects/enemies/Mobbit_Stomped.hpp"

#include <cmath>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"

Mobbit_Stomped::Mobbit_Stomped(double oX, double oY)
    : fX(oX), fY(oY), GFX(makePicture("effect_mobbit_stomped", oX - 2, oY - 4)) {
    timer = 50;
    Pelko::layerFore->addChild(GFX);
}

void Mobbit_Stomped::Update(uint32_t myID) {
    --timer;
    GFX->alpha = timer / 25.0; // opaque until its last 25 frames
    gravity += Pelko::gravity;
    fY += std::floor(gravity);
    if (Pelko::levelColl(fX, fY + 20) || Pelko::levelColl(fX + 20, fY + 20)) {
        gravity = 0;
        // With fY at 108 the feet, at 128, are inside the row that starts at 125, so fY becomes
        // 104 and the feet 124, just above it.
        fY = std::floor(fY / 25) * 25 + 4;
    }
    GFX->x = fX - 2;
    GFX->y = fY - 4;
    if (timer == 0) {
        GFX->removeFromParent();
        Pelko::removeEffect(myID);
    }
}
