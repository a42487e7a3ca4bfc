#include "objects/enemies/Cannon.hpp"

#include <cmath>
#include <cstdlib>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Bullet.hpp"
#include "objects/player/Player.hpp"
#include "platform/Random.hpp"

namespace {

uint32_t reloadTime() {
    return 60 + uint32_t(std::floor(Random::next() * 100)); // 60 to 159 frames
}

} // namespace

Cannon::Cannon(uint32_t x, uint32_t y) : wait(reloadTime()) {
    oX = x;
    oY = y;
    Pelko::layerEffects->addChild(makePicture("Wall_T", oX, oY));
    // Solid, so that the hero can stand on it and walkers turn at it.
    Pelko::changeLevel(x / 25, y / 25, 'x');
}

void Cannon::Update(uint32_t myID) {
    (void)myID;
    if (--wait != 0) return;
    if (heroInLine())
        Pelko::instEnemies.push_back(std::make_unique<Bullet>(uint32_t(oX + 2), uint32_t(oY + 3)));
    wait = reloadTime();
}

// Any hero more than 100 px to its left; to its right only from 100 up to 300 px away.
bool Cannon::heroInLine() const {
    double dx = Player::pX - oX;
    return dx < -100 || (dx > 100 && std::abs(dx) < 300);
}
