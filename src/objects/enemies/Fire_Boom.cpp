/*
 * Grows and fades a burst over ten updates, then removes it.
 */
#include "objects/enemies/Fire_Boom.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"

Fire_Boom::Fire_Boom(double oX, double oY) : holder(scene::make<scene::Node>()) {
    holder->addChild(makePicture("effect_fire_boom", -12.5, -12.5));
    holder->x = oX;
    holder->y = oY;
    Pelko::layerFore->addChild(holder);
}

void Fire_Boom::Update(uint32_t myID) {
    ++timer;
    // At timer 5 it is opaque at half size; at 10, half transparent at full size.
    holder->alpha = 1.5 - timer / 10.0;
    holder->scaleX = holder->scaleY = timer / 10.0;
    if (timer >= 10) {
        holder->removeFromParent();
        Pelko::removeEffect(myID);
    }
}
