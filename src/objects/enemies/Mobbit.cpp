/*
 * Waits until the view comes near, then on each update walks, falls, meets the hero and advances
 * the picture, in that order. A stomp leaves a Mobbit_Stomped in its place, while Fire hands the
 * picture to knockOff.
 */
#include "objects/enemies/Mobbit.hpp"

#include "Pelko.hpp"
#include "objects/enemies/Mobbit_Stomped.hpp"
#include "objects/player/Player.hpp"

Mobbit::Mobbit(uint32_t Xpos, uint32_t Ypos)
    : GFX({"enemy_mobbit"}), SFXstomp(Pelko::classSFX->accessSFX("stomp")) {
    eX = Xpos, eY = Ypos;
    eWid = eHei = 21;
    faceHero();
    GFX.place(eX - 2, eY - 4);
    Pelko::layerFore->addChild(GFX.picture);
}

void Mobbit::Update(uint32_t myID) {
    if (!waitingForHero(Pelko::scrollEdge + 400 > eX)) {
        walkStep(myID, LeftProbe::AtEdge);
        fallStep(1, 4); // it keeps its direction after a fall
        meetHero(myID);
        walkCycle();
    }
    fellOut(myID);
}

void Mobbit::walkCycle() {
    // Frames 0 to 15 are drawn plain and 16 to 29 mirrored, with a shift of 25 px to keep the
    // picture over the box.
    frame = (frame + 1) % 30;
    GFX.place(eX - 2, eY - 4, frame > 15, 25);
}

void Mobbit::Stomp(uint32_t myID) {
    award("100");
    Player::Bounce(eY);
    GFX.picture->removeFromParent();
    Pelko::removeEnemy(myID);
    // eX and eY are read after the removal, so removeEnemy must not destroy this object at once.
    Pelko::instEffects.push_back(std::make_unique<Mobbit_Stomped>(eX, eY));
    if (Pelko::sounds) SFXstomp.play();
}

bool Mobbit::Fire(uint32_t myID, int32_t dir) {
    return knockOff(myID, dir, GFX.picture, eX - 2, eY - 4, "enemy_mobbit");
}
