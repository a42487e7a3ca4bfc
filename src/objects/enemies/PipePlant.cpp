#include "objects/enemies/PipePlant.hpp"

#include "Pelko.hpp"
#include "objects/player/Player.hpp"

PipePlant::PipePlant(uint32_t Xpos, uint32_t Ypos, int32_t d, const char* art1, const char* art2)
    : frames({art1, art2}) {
    bounce = false;
    eX = double(Xpos) + 14;
    eY = Ypos;
    eWid = 20;
    eHei = 32;
    dir = d;
    frames.picture->scaleY = hanging() ? -1 : 1;
    place();
    Pelko::layerHide->addChild(frames.picture); // behind the tiles, so the pipe hides it
}

void PipePlant::Update(uint32_t myID) {
    (void)myID;
    if (waitingForHero()) {
        if (active) timer = kWaiting; // ready to rise at once
        return;
    }
    stageStep();
    hurtHeroOnTouch();
    if (frames.flip(wait, 15)) pictureChanged();
    place();
}

void PipePlant::stageStep() {
    if (timer < kWaiting) {
        ++timer;
    } else if (timer == kWaiting) {
        double dx = Player::pX - eX;
        if (dx < -72 || dx > 50) timer = kRising; // the hero is off the pipe
    } else if (timer == kRising) {
        rise();
    } else if (timer == sinkStage()) {
        sink();
    } else {
        outStep();
    }
}

// Out of the pipe's mouth, one pixel an update, until its far end is clear of the pipe.
void PipePlant::rise() {
    eY -= dir;
    double farEnd = hanging() ? eY : eY + eHei - 1;
    if (!Pelko::levelColl(eX, farEnd)) timer = kOut;
}

// Back in until a point just beyond its near end lies inside the pipe.
void PipePlant::sink() {
    eY += dir;
    double beyond = hanging() ? eY + eHei + 3 : eY - 3;
    if (Pelko::levelColl(eX, beyond)) timer = 0;
}

void PipePlant::place() {
    // Hanging, the picture is flipped upside down about its top, so it is drawn 38 lower.
    frames.place(eX - 2, eY - 2 + (hanging() ? 38 : 0));
}

// Knocked off by a star, a shell, a fireball or a bump: gone at once, with no falling picture.
bool PipePlant::Fire(uint32_t myID, int32_t) {
    frames.picture->removeFromParent();
    Pelko::removeEnemy(myID);
    return true;
}
