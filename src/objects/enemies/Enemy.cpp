/*
 * Supplies the shared steps from which a kind builds its own Update: waking, walking, falling,
 * meeting the hero and leaving the level. The steps work on the same eX, eY, dir and gravity, so
 * their order within an update matters: contact tests see the position and speed the motion steps
 * left. Knock-offs pass through the virtual Fire, which fireball hits and falls out of the level
 * also use.
 */
#include "objects/enemies/Enemy.hpp"

#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/player/Player.hpp"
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
    award("200");
    if (Pelko::sounds) SFXKick.play();
    return true;
}

bool Enemy::waitingForHero(bool orWhen) {
    if (active) return false;
    if (heroWithin250() || orWhen) active = true;
    return true;
}

bool Enemy::heroWithin250() const {
    return Player::pX + 250 > eX && Player::pX - 250 < eX;
}

bool Enemy::heroToTheRight() const {
    return Player::pX > eX;
}

void Enemy::walkStep(uint32_t myID, LeftProbe probe) {
    eX += dir;
    // The leading column of the box: at eX 100 and eWid 21 it is 120 going right, and 100 or 99
    // going left.
    double probeX = dir > 0 ? eX + eWid - 1 : probe == LeftProbe::AtEdge ? eX : eX - 1;
    if (Pelko::enemyBounce(myID, num::i32(probeX), num::i32(eY), 2, eHei) || blockedAhead()) {
        // Turning first makes the next line take back the step, so the walker ends where it began,
        // facing the other way.
        dir = -dir;
        eX += dir;
    }
}

bool Enemy::wallAhead() const {
    double edge = dir > 0 ? eX + eWid - 1 : eX;
    return Pelko::levelColl(edge, eY) || Pelko::levelColl(edge, eY + eHei - 1);
}

void Enemy::dropStep(double factor, double cap) {
    gravity += Pelko::gravity * factor;
    if (gravity > cap) gravity = cap;
    eY += num::roundHalfUp(gravity);
}

bool Enemy::landStep(double landing) {
    double feet = eY + eHei - 1;
    // A rising box never lands, so a hop can start from the floor and pass up through tiles.
    if (gravity <= 0 || !(Pelko::levelColl(eX, feet) || Pelko::levelColl(eX + eWid - 1, feet)))
        return false;
    gravity = 0;
    // The row comes from the box's top, not its feet: eY 107 with landing 4 gives 4 * 25 + 4 =
    // 104.
    eY = std::floor(eY / 25) * 25 + landing;
    return true;
}

bool Enemy::fallStep(double factor, double landing, double cap) {
    dropStep(factor, cap);
    return landStep(landing);
}

void Enemy::fallFacingHero(bool& fall, double landing) {
    dropStep(1);
    // Pull also builds up on the floor until landStep clears it, so only a speed above 1 is
    // remembered as a real fall.
    if (gravity > 1) fall = true;
    if (landStep(landing) && fall) {
        faceHero();
        fall = false;
    }
}

bool Enemy::heroFromAbove(FromAbove test) const {
    // The hero's own move is undone. For a resting enemy at eY 200 the limit is 205: feet at 204
    // pass, feet at exactly 205 pass only with orLevel.
    double feetBefore = Player::pY - Player::gravity + Player::pHei;
    double topBefore = eY - (test.ownGravity ? gravity : 0) + 5;
    return test.orLevel ? feetBefore <= topBefore : feetBefore < topBefore;
}

void Enemy::meetHero(uint32_t myID, FromAbove test) {
    meetHero(myID, eWid, eHei, test);
}

void Enemy::meetHero(uint32_t myID, uint32_t w, uint32_t h, FromAbove test) {
    if (!Pelko::playerCollide(eX, eY, w, h)) return;
    // From above, a hero with hitStomp set is neither hurt nor offered a stomp.
    if (!heroFromAbove(test))
        Pelko::hitPlayer();
    else if (!Player::hitStomp)
        Pelko::stompSetDistance(myID, eX);
}

void Enemy::hurtHeroOnTouch() const {
    if (touchesHero()) Pelko::hitPlayer();
}

bool Enemy::touchesHero() const {
    return Pelko::playerCollide(eX, eY, eWid, eHei);
}

void Enemy::award(const std::string& key) const {
    Pelko::instEffects.push_back(std::make_unique<Points>(eX + 10, eY - 5, key));
}

bool Enemy::fellOut(uint32_t myID) {
    if (eY <= double(Pelko::levelHei) * 25 + 250) return false;
    Fire(myID, 1);
    return true;
}

bool Enemy::knockOff(uint32_t myID, int32_t blowDir, const scene::NodePtr& picture, double x,
                     double y, const char* art) {
    picture->removeFromParent();
    Pelko::removeEnemy(myID);
    alive = false;
    // Only the sign of the blow counts: a blowDir of 6 still throws the art at 3 px an update.
    Pelko::instEffects.push_back(std::make_unique<Enemy_Fire>(x, y, Pelko::Sign(blowDir) * 3, art));
    return true;
}
