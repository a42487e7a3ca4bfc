/*
 * Throws a fresh picture up at 6 px an update and lets the world's gravity bring it down, drifting
 * and turning by moveX, until it is 20 px below the level.
 */
#include "objects/enemies/Enemy_Fire.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"

Enemy_Fire::Enemy_Fire(double oX, double oY, int32_t dir, const std::string& art)
    : moveX(dir), moveY(-6), holder(scene::make<scene::Node>()) {
    auto picture = makePicture(art);
    double w = picture->width(), h = picture->height();
    // Centring the picture in the holder makes it spin about its middle.
    picture->x = -w / 2;
    picture->y = -h / 2;
    holder->addChild(picture);
    fX = oX + w / 2;
    fY = oY + h / 2;
    holder->x = fX;
    holder->y = fY;
    Pelko::layerFore->addChild(holder);
}

void Enemy_Fire::Update(uint32_t myID) {
    fX += moveX;
    moveY += Pelko::gravity;
    fY += moveY;
    holder->x = fX;
    holder->y = fY;
    holder->rotation += moveX * 4;
    if (fY > double(Pelko::levelHei) * 25 + 20) {
        holder->removeFromParent();
        Pelko::removeEffect(myID);
    }
}
