#include "objects/player/Finish.hpp"

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/player/Player.hpp"
#include "objects/player/PlayerFinish.hpp"
#include "objects/screens/Points.hpp"

namespace {
constexpr int32_t kBarWid = 37, kBarHei = 12;
constexpr int32_t kBarSpin = 3;   // sideways speed of the knocked-off bar
constexpr uint32_t kPayRanks = 6; // the top of the bar pays the sixth award of the chain
} // namespace

Finish::Finish(int32_t obX, int32_t obY)
    : fX(obX), fY(obY), bX(obX + 114), GFX1(makePicture("finish_1", obX + 100, obY - 200)),
      GFX2(makePicture("finish_2", obX + 150, obY - 200)),
      GFX3(makePicture("finish_3", bX + 2, obY)), GFX4(makePicture("finish_4", obX, obY)),
      SFXcomplete(Pelko::classSFX->accessSFX("level_complete")) {
    Pelko::layerEffects->addChild(GFX4);
    Pelko::layerEffects->addChild(GFX2);
    Pelko::layerWall->addChild(GFX1);
    Pelko::layerFore->addChild(GFX3);
}

void Finish::Update(uint32_t myID) {
    (void)myID;
    if (collected) return;
    moveBar();
    if (Pelko::playerCollide(bX, fY - bY, kBarWid, kBarHei)) {
        collectBar();
    } else if (Pelko::playerCollide(fX + 20, fY + 20, 500, 5)) {
        collected = true; // walked beneath the bar: no award, the bar stays put
        Swap();
    }
}

void Finish::moveBar() {
    bY += dir;
    if (bY == kBarTop) dir = -2;
    if (bY == 0) dir = 2;
    GFX3->x = bX + 2;
    GFX3->y = fY - bY;
}

void Finish::collectBar() {
    collected = true;
    int32_t barY = fY - bY;
    Pelko::instEffects.push_back(std::make_unique<Enemy_Fire>(bX, barY, kBarSpin, "finish_3"));
    GFX3->removeFromParent();
    uint32_t rank = num::u32(num::roundHalfUp(double(bY) * kPayRanks / kBarTop));
    Pelko::instEffects.push_back(std::make_unique<Points>(bX, barY, Pelko::givePointShell(rank)));
    Swap();
}

void Finish::Swap() {
    // At the front, so the walk is updated last, already in this frame's effect walk.
    Pelko::instEffects.insert(Pelko::instEffects.begin(), PlayerFinish::takeOver());
    Pelko::classSFX->Play(-1);
    if (Pelko::music) SFXcomplete.play(); // the jingle counts as music, not as an effect
}
