/*
 * Pays a coin for each head-butt and turns into a used block with the last one, after which Update
 * offers it no more.
 */
#include "objects/blocks/BrickMulti.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"

BrickMulti::BrickMulti(uint32_t Xpos, uint32_t Ypos, uint32_t coins)
    : Block(Xpos, Ypos, "bonus_brick"), coins(coins), SFXcoin(Pelko::classSFX->accessSFX("coin")),
      used(Pelko::classGFX->AccessGFX("bonus_used")) {
    Pelko::layerWall->addChild(GFX);
    setCell('x');
}

void BrickMulti::Update(uint32_t myID) {
    if (coins > 0 && headUnder()) offer(myID);
    // Runs even when empty, so that the last bounce can finish.
    bounceStep();
}

void BrickMulti::Headbutt(uint32_t myID) {
    (void)myID;
    startBounce();
    if (coins == 0) return;
    bumpAbove();
    knockCoinOut(SFXcoin);
    if (--coins == 0) GFX->image = used;
}
