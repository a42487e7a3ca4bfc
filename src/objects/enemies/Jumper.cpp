/*
 * Flies a single arc without any tile checks, hurting the hero on touch, and removes itself far
 * below the level.
 */
#include "objects/enemies/Jumper.hpp"

#include "Pelko.hpp"

Jumper::Jumper(uint32_t x, uint32_t y, double hor, int32_t grav)
    : horimov(hor), frames({"enemy_jumper_1", "enemy_jumper_2", "enemy_jumper_3"}) {
    eX = x;
    eY = y;
    eWid = 19;
    eHei = 21;
    gravity = grav;
    frames.place(eX + 1, eY + 2);
    Pelko::layerFore->addChild(frames.picture);
}

void Jumper::Update(uint32_t myID) {
    // Moves by the old speed before the pull is added: from -10 it climbs 10, 9.8, 9.6 and so on,
    // about 255 px in 50 updates.
    eY += gravity;
    eX += horimov;
    gravity += 0.2;
    if (++wait == 4) {
        wait = 0;
        frames.show((frames.shown() + 1) % frames.count());
    }
    place();
    hurtHeroOnTouch();
    if (eY > double(Pelko::levelHei) * 25 + 200) {
        frames.picture->removeFromParent();
        Pelko::removeEnemy(myID);
    }
}

// Head first on the way up, upside down on the way back.
void Jumper::place() {
    bool falling = gravity >= 0;
    // The flip is about the picture's top edge, so a falling one is placed 20 px lower.
    frames.picture->scaleY = falling ? -1 : 1;
    frames.place(eX + 1, eY + (falling ? 22 : 2));
}
