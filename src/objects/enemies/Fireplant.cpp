#include "objects/enemies/Fireplant.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Fire_Boom.hpp"

Fireplant::Fireplant(int32_t typeX, int32_t typeY, double obDir, double grav)
    : dir(obDir), gravity(grav), holder(scene::make<scene::Node>()),
      SFXbump(Pelko::classSFX->accessSFX("bump")) {
    oX = typeX;
    oY = typeY;
    holder->addChild(makePicture("object_radish", -6, -6)); // spins about the ball's centre
    holder->x = oX;
    holder->y = oY;
    Pelko::layerFore->addChild(holder);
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
    if (Pelko::levelColl(oX, oY)) {
        if (Pelko::sounds) SFXbump.play();
        destroy(myID);
        return;
    }
    if (oY > double(Pelko::levelHei) * 25 + 100) {
        destroy(myID);
        return;
    }
    holder->x = oX;
    holder->y = oY;
    holder->rotation += 10;
}

void Fireplant::destroy(uint32_t myID) {
    holder->removeFromParent();
    Pelko::removeObject(myID);
    Pelko::instEffects.push_back(std::make_unique<Fire_Boom>(oX, oY));
}
