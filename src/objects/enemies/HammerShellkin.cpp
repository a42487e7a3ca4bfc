#include "objects/enemies/HammerShellkin.hpp"

#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/enemies/Enemy_Fall.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/Hammer.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "platform/Random.hpp"

HammerShellkin::HammerShellkin(uint32_t Xpos, uint32_t Ypos, bool radish)
    : startx(Xpos), gotox(Xpos), radisher(radish), GFX({"enemy_hammer_1", "enemy_hammer_2"}),
      SFXstomp(Pelko::classSFX->accessSFX("stomp")),
      handle(std::make_shared<const HammerShellkin*>(this)) {
    eX = Xpos, eY = Ypos;
    eWid = 21, eHei = 35;
    dir = 1;
    GFX.place(eX - 2, eY - 4);
    Pelko::layerFore->addChild(GFX.picture);
}

HammerShellkin::~HammerShellkin() {
    *handle = nullptr;
}

void HammerShellkin::Update(uint32_t myID) {
    if (!waitingForHero(Pelko::scrollEdge + 400 > eX)) {
        jumpStep();
        patrolStep();
        hammerStep();
        eX += Pelko::Sign(double(gotox) - eX);
        fallStep();
        meetHero(myID, {.orLevel = true, .ownGravity = true}); // feet level with its top count
        pictureStep();
        GFX.place(eX - 4, eY - 3, dir < 0, 25);
    }
    fellOut(myID);
}

// Standing, it now and then hops off its floor to drop to the one below (not from the lowest
// floors), or jumps high through the floor above.
void HammerShellkin::jumpStep() {
    if (jump != 0 || gravity != 0) return;
    double r = std::floor(Random::next() * 50);
    if (r == 0) {
        gravity = -2;
        if (eY < 275) jump = 40;
    } else if (r == 25) {
        gravity = -6;
    }
}

// At its target, now and then a new one within 75 px of where it was placed.
void HammerShellkin::patrolStep() {
    if (eX != gotox || std::floor(Random::next() * 20) != 0) return;
    gotox = num::u32(num::roundHalfUp(startx + 150 * (Random::next() - 0.5)));
}

void HammerShellkin::hammerStep() {
    if (attacking > 0) {
        --attacking;
    } else if (!radisher && Random::next() < 0.03) {
        attacking = 40;
        Pelko::instObjects.push_back(std::make_unique<Hammer>(*this));
    }
}

void HammerShellkin::fallStep() {
    dropStep(1.0 / 3);
    if (jump > 0) --jump;
    double feet = eY + 34;
    if (gravity > 0 && jump == 0 &&
        (Pelko::levelColl(eX, feet) || Pelko::levelColl(eX + 20, feet))) {
        gravity = 0;
        eY = std::floor(feet / 25) * 25 - 35; // feet on that tile's top
    }
}

// Every 15 updates the other picture, facing the hero; the fire variant may then spit.
void HammerShellkin::pictureStep() {
    if (!GFX.flip(wait, 15)) return;
    faceHero();
    if (radisher && frame() == 0 && attacking == 0 && Random::next() < 0.4) {
        attacking = 20;
        Pelko::instObjects.push_back(std::make_unique<Fireball>(
            num::i32(eX + 10), num::i32(eY + 10), dir / 2.0, true)); // 3 px a frame
    }
}

void HammerShellkin::Stomp(uint32_t myID) {
    Pelko::instEffects.push_back(std::make_unique<Points>(eX + 10, eY - 5, "100"));
    dead = true;
    Player::Bounce(eY);
    GFX.picture->removeFromParent();
    Pelko::removeEnemy(myID);
    Pelko::instEffects.push_back(std::make_unique<Enemy_Fall>(eX - 4, eY - 3, dir, GFX.picture));
    if (Pelko::sounds) SFXstomp.play();
}

bool HammerShellkin::Fire(uint32_t myID, int32_t blowDir) {
    dead = true;
    return knockOff(myID, blowDir, GFX.picture, eX - 2, eY - 4, "enemy_hammer_1");
}
