/*
 * Sleeps until the view is near, then walks, falls and hurts the hero; it calls hurtHeroOnTouch
 * where Mobbit calls meetHero.
 */
#include "objects/enemies/Prickel.hpp"

#include "Pelko.hpp"

Prickel::Prickel(uint32_t Xpos, int32_t Ypos) : GFX({"enemy_prickel_1", "enemy_prickel_2"}) {
    eX = Xpos, eY = Ypos;
    eWid = eHei = 21;
    faceHero();
    GFX.place(eX - 3, eY - 4);
    Pelko::layerFore->addChild(GFX.picture);
}

void Prickel::Update(uint32_t myID) {
    if (!waitingForHero(Pelko::scrollEdge + 400 > eX)) {
        walkStep(myID, LeftProbe::OneBeyond);
        fallFacingHero(fall, 4);
        hurtHeroOnTouch();
        GFX.flip(wait, 15);
        GFX.place(eX - 2, eY - 4, dir < 0, 25);
    }
    // Outside the test above, so a walker that is still waiting is checked too.
    fellOut(myID);
}

bool Prickel::Fire(uint32_t myID, int32_t dir) {
    return knockOff(myID, dir, GFX.picture, eX - 2, eY - 4, "enemy_prickel_1");
}
