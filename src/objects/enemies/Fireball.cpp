/*
 * Each update tests for a victim, then walls, then the floor, so a ball that hits something
 * sideways bursts while one that comes down on a tile bounces.
 */
#include "objects/enemies/Fireball.hpp"

#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"

// A obDir of 0.5 gives 3 px an update.
Fireball::Fireball(int32_t typeX, int32_t typeY, double obDir, bool isHostile)
    : dir(num::i32(obDir * 6)), hostile(isHostile), picture(typeX, typeY) {
    oX = typeX;
    oY = typeY;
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
        // At oY 98 the ball's foot is in the row starting at 100, so oY becomes 95.
        oY = std::floor((oY + 5) / 25) * 25 - 5; // lowest row just above the tile it hit
    }
    picture.spin(oX, oY);
}

void Fireball::destroy(uint32_t myID) {
    picture.burst(oX, oY);
    Pelko::removeObject(myID);
    // Only the hero's balls give back their place in this count.
    if (!hostile) --Pelko::radishNO;
}
