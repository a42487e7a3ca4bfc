/*
 * The holder node sits at the ball's centre with the picture offset inside it, so spin only moves
 * and turns the holder. After burst the holder is off its layer and a Fire_Boom takes over.
 */
#include "objects/enemies/BallPicture.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Fire_Boom.hpp"

BallPicture::BallPicture(double x, double y) : holder(scene::make<scene::Node>()) {
    holder->addChild(makePicture("object_radish", -6, -6)); // spins about the ball's centre
    holder->x = x;
    holder->y = y;
    Pelko::layerFore->addChild(holder);
}

void BallPicture::spin(double x, double y) {
    holder->x = x;
    holder->y = y;
    holder->rotation += 10;
}

void BallPicture::burst(double x, double y) {
    holder->removeFromParent();
    Pelko::instEffects.push_back(std::make_unique<Fire_Boom>(x, y));
}
