/*
 * Drops a picture handed over by its former owner, speeding up from rest until it is 20 px below
 * the level, then removes both picture and effect.
 */
#include "objects/enemies/Enemy_Fall.hpp"

#include "Pelko.hpp"

Enemy_Fall::Enemy_Fall(double oX, double oY, int32_t dir, std::shared_ptr<scene::Picture> picture)
    : GFX(std::move(picture)) {
    // Upside down over the box where the upright picture stood.
    GFX->scaleY = -1;
    GFX->scaleX = dir == -1 ? -1 : 1;
    // A negative scale draws back from the origin, so the origin moves to the opposite edge.
    fX = oX + (dir == -1 ? GFX->width() : 0);
    fY = oY + GFX->height();
    GFX->x = fX;
    GFX->y = fY;
    Pelko::layerFore->addChild(GFX);
}

void Enemy_Fall::Update(uint32_t myID) {
    moveY += Pelko::gravity;
    fY += moveY;
    GFX->y = fY;
    if (fY > double(Pelko::levelHei) * 25 + 20) {
        GFX->removeFromParent();
        Pelko::removeEffect(myID);
    }
}
