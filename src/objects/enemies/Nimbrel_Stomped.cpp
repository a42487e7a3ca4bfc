/*
 * Falls with growing speed, without tile checks, and removes itself 80 px below the level.
 */
#include "objects/enemies/Nimbrel_Stomped.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"

Nimbrel_Stomped::Nimbrel_Stomped(double oX, double oY)
    : fY(oY + 37), GFX(makePicture("enemy_nimbrel_1", oX, oY + 37)) {
    // Flipped about its top edge, the picture reaches upwards, hence the start 37 px lower.
    GFX->scaleY = -1;
    Pelko::layerFore->addChild(GFX);
}

void Nimbrel_Stomped::Update(uint32_t myID) {
    gravity += Pelko::gravity;
    fY += gravity;
    GFX->y = fY;
    if (fY > double(Pelko::levelHei) * 25 + 80) {
        GFX->removeFromParent();
        Pelko::removeEffect(myID);
    }
}
