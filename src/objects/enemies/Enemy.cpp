#include "objects/enemies/Enemy.hpp"

#include "Pelko.hpp"
#include "objects/screens/Points.hpp"

Enemy::Enemy() : SFXKick(Pelko::classSFX->accessSFX("kick")) {}

bool Enemy::Fire(uint32_t myID, int32_t dir) {
    (void)myID, (void)dir;
    return false;
}

void Enemy::Stomp(uint32_t myID) {
    (void)myID;
}

bool Enemy::FireballHit(uint32_t myID, int32_t dir) {
    Fire(myID, dir);
    // eX and eY as the knock-off left them; the award comes whatever Fire answered.
    Pelko::instEffects.push_back(std::make_unique<Points>(eX + 10, eY - 5, "200"));
    if (Pelko::sounds) SFXKick.play();
    return true;
}
