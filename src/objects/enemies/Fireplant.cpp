/*
 * Moves a spat ball with a fixed sideways speed and a steady downward pull, ending it at the first
 * hero, tile or depth it meets; every ending goes through destroy.
 */
#include "objects/enemies/Fireplant.hpp"

#include "Pelko.hpp"

Fireplant::Fireplant(int32_t typeX, int32_t typeY, double obDir, double grav)
    : dir(obDir), gravity(grav), picture(typeX, typeY),
      SFXbump(Pelko::classSFX->accessSFX("bump")) {
    oX = typeX;
    oY = typeY;
}

void Fireplant::Update(uint32_t myID) {
    if (Pelko::playerCollide(oX - 4, oY - 4, 9, 9)) {
        Pelko::hitPlayer();
        destroy(myID);
        return;
    }
    oX += dir;
    oY += gravity;
    gravity += 0.2;
    // Tiles are tested at the centre point alone, unlike the 9 x 9 box used for the hero.
    if (Pelko::levelColl(oX, oY)) {
        if (Pelko::sounds) SFXbump.play();
        destroy(myID);
        return;
    }
    if (oY > double(Pelko::levelHei) * 25 + 100) {
        destroy(myID);
        return;
    }
    picture.spin(oX, oY);
}

void Fireplant::destroy(uint32_t myID) {
    picture.burst(oX, oY);
    Pelko::removeObject(myID);
}
