/*
 * Runs the life shared by winged enemies. Once awake, one flies by its kind's own rule, is redrawn
 * and then tested against the hero; a stomp swaps it for the walker its kind supplies, and a
 * fireball knocks it off.
 */
#include "objects/enemies/WingedShellkin.hpp"

#include "Pelko.hpp"
#include "objects/player/Player.hpp"

WingedShellkin::WingedShellkin(uint32_t Xpos, uint32_t Ypos, const char* art1, const char* art2)
    : GFX({art1, art2}), SFXstompduck(Pelko::classSFX->accessSFX("stompduck")), knockOffArt(art1) {
    eX = Xpos, eY = Ypos;
    eWid = eHei = 21;
    faceHero();
    GFX.place(eX - 3, eY - 5);
    Pelko::layerFore->addChild(GFX.picture);
}

void WingedShellkin::Update(uint32_t myID) {
    if (!waitingForHero(wakesAnyway())) {
        fly(myID);
        GFX.flip(wait, 15);
        GFX.place(eX - 2, eY - 16, dir < 0, 24);
        meetHero(myID, kFromAbove);
    }
    // Runs for a waiting enemy too, not just for one in flight.
    fellOut(myID);
}

void WingedShellkin::Stomp(uint32_t myID) {
    GFX.picture->removeFromParent();
    Pelko::removeEnemy(myID);
    alive = false;
    Pelko::instEnemies.push_back(wingless());
    Player::Bounce(eY);
    if (Pelko::sounds) SFXstompduck.play();
}

bool WingedShellkin::Fire(uint32_t myID, int32_t dir) {
    return knockOff(myID, dir, GFX.picture, eX - 2, eY - 1, knockOffArt);
}
