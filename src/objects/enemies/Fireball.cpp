#include "objects/enemies/Fireball.hpp"

#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Fire_Boom.hpp"

Fireball::Fireball(int32_t typeX, int32_t typeY, double obDir, bool isHostile)
    : dir(num::i32(obDir * 6)), hostile(isHostile), holder(scene::make<scene::Node>()) {
    oX = typeX;
    oY = typeY;
    holder->addChild(makePicture("object_radish", -6, -6)); // spins about the ball's centre
    holder->x = oX;
    holder->y = oY;
    Pelko::layerFore->addChild(holder);
}

void Fireball::Update(uint32_t myID) {
    if (hostile ? Pelko::playerCollide(oX - 4, oY - 4, 9, 9)
                : Pelko::enemyHitFireball(num::i32(oX - 4), num::i32(oY - 4), 9, 9, dir)) {
        if (hostile) Pelko::hitPlayer();
        destroy(myID);
        return;
    }
    oX += dir;
    double ahead = oX + 4 * Pelko::Sign(dir);
    if (Pelko::levelColl(ahead, oY - 4) || Pelko::levelColl(ahead, oY + 4) ||
        oY > double(Pelko::levelHei) * 25 + 100) {
        destroy(myID);
        return;
    }
    gravity += Pelko::gravity;
    oY += gravity;
    if (Pelko::levelColl(oX - 4, oY + 4) || Pelko::levelColl(oX + 4, oY + 4)) {
        gravity = -5;
        oY = std::floor((oY + 5) / 25) * 25 - 5; // lowest row just above the tile it hit
    }
    holder->x = oX;
    holder->y = oY;
    holder->rotation += 10;
}

void Fireball::destroy(uint32_t myID) {
    holder->removeFromParent();
    Pelko::removeObject(myID);
    if (!hostile) --Pelko::radishNO;
    Pelko::instEffects.push_back(std::make_unique<Fire_Boom>(oX, oY));
}
