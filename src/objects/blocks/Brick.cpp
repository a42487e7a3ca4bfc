/*
 * Offers itself when a head meets it; the head-butt bumps whatever stands above, then bounces the
 * brick for a small hero or, for a grown one, swaps it for a flying piece.
 */
#include "objects/blocks/Brick.hpp"

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/player/Player.hpp"

Brick::Brick(uint32_t Xpos, uint32_t Ypos)
    : Block(Xpos, Ypos, "bonus_brick"), SFXbrick(Pelko::classSFX->accessSFX("brick")) {
    Pelko::layerWall->addChild(GFX);
    setCell('x');
}

void Brick::Update(uint32_t myID) {
    if (headUnder()) offer(myID);
    bounceStep();
}

void Brick::Headbutt(uint32_t myID) {
    bumpAbove();
    if (Player::pSize > 0)
        breakApart(myID);
    else
        startBounce();
}

void Brick::breakApart(uint32_t myID) {
    GFX->removeFromParent();
    Pelko::removeBlock(myID);
    // Without this the cell would stay solid after the picture is gone.
    setCell(' ');
    // The piece flies the way the hero runs; below one pixel a frame it goes straight up.
    Pelko::instEffects.push_back(
        std::make_unique<Enemy_Fire>(bX, bY, num::i32(Player::speed / 100), "bonus_brick"));
    if (Pelko::sounds) SFXbrick.play();
}
