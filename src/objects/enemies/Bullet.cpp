/*
 * Flies a shot level in a direction fixed at creation. Each update moves it, tests it against the
 * hero, then drops it if out of range; a stomp ends it sooner and hands its picture to a falling
 * effect.
 */
#include "objects/enemies/Bullet.hpp"

#include "Pelko.hpp"
#include "objects/enemies/Enemy_Fall.hpp"
#include "objects/player/Player.hpp"

Bullet::Bullet(uint32_t x, uint32_t y)
    : frames({"enemy_bullet_1", "enemy_bullet_2", "enemy_bullet_3"}, 2),
      SFXstomp(Pelko::classSFX->accessSFX("stomp")) {
    eX = x;
    eY = y;
    // Heading and speed in one; Stomp passes on only its sign.
    dir = heroToTheRight() ? 3 : -3;
    // The shot is heard only near the hero; this sound ignores the sound switch.
    if (!outOfRange()) Pelko::classSFX->accessSFX("cannon").play();
    place();
    Pelko::layerFore->addChild(frames.picture);
}

void Bullet::Update(uint32_t myID) {
    frames.swing<8>(wait);
    eX += dir;
    place();
    meetHero(myID, 21, 21, kStandardTest); // its own gravity stays 0
    if (outOfRange()) {
        frames.picture->removeFromParent();
        Pelko::removeEnemy(myID);
    }
}

void Bullet::place() {
    frames.place(eX - 2, eY - 2, dir < 0, 25);
}

bool Bullet::outOfRange() const {
    // Sideways distance only, from where the hero is now: with him at 1000, a bullet at 1300 stays
    // and one at 1303 goes.
    return eX > Player::pX + 300 || eX < Player::pX - 300;
}

void Bullet::Stomp(uint32_t myID) {
    frames.picture->removeFromParent();
    Pelko::removeEnemy(myID);
    alive = false;
    Player::Bounce(eY);
    Pelko::instEffects.push_back(
        std::make_unique<Enemy_Fall>(eX, eY, Pelko::Sign(dir), frames.picture));
    if (Pelko::sounds) SFXstomp.play();
}

bool Bullet::FireballHit(uint32_t myID, int32_t dir) {
    (void)myID, (void)dir;
    return false;
}
