#include "objects/blocks/Bonus.hpp"

#include <memory>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/blocks/Flower.hpp"
#include "objects/blocks/KillShroom.hpp"
#include "objects/blocks/LifeShroom.hpp"
#include "objects/blocks/Shroom.hpp"
#include "objects/blocks/Star.hpp"
#include "objects/player/Player.hpp"

namespace {

constexpr uint32_t kIdleFrames = 6; // frames per picture of the waiting block's shimmer
constexpr int kIdlePictures = 3;

std::unique_ptr<Entry> makeItem(uint32_t type, int32_t x, int32_t y) {
    switch (type) {
    case Bonus::Growth:
        // Decided now, as the item comes out: a hero who grew meanwhile gets the flower.
        if (Player::pSize == 0) return std::make_unique<Shroom>(x, y);
        return std::make_unique<Flower>(x, y);
    case Bonus::Poison:
        return std::make_unique<KillShroom>(x, y);
    case Bonus::ExtraLife:
        return std::make_unique<LifeShroom>(x, y);
    case Bonus::StarPower:
        return std::make_unique<Star>(x, y);
    default:
        return nullptr;
    }
}

} // namespace

Bonus::Bonus(uint32_t Xpos, uint32_t Ypos, uint32_t typ, bool inv)
    : Block(Xpos, Ypos, typ == Used ? "bonus_used" : "bonus_bonus_1"), type(typ), invisible(inv),
      SFXsprout(Pelko::classSFX->accessSFX("sprout")), SFXcoin(Pelko::classSFX->accessSFX("coin")),
      idle_(imageSeries("bonus_bonus_", kIdlePictures)),
      used_(Pelko::classGFX->AccessGFX("bonus_used")) {
    seq = kUntouched;
    if (invisible) return; // unseen, and its cell stays as the map has it
    Pelko::layerWall->addChild(GFX);
    setCell('x');
}

bool Bonus::takesHeadbutt() const {
    return seq == kUntouched && type > Used;
}

// A hidden block is not solid, so the hero's head never bumps it: it counts when he comes up
// into it from beneath its lower edge.
bool Bonus::risingIntoHiddenBlock() const {
    return invisible && Player::gravity < 0 && Player::pY - Player::gravity > bY + 24 &&
           heroOverlapsFromBelow();
}

void Bonus::Update(uint32_t myID) {
    if (takesHeadbutt() && (headUnder() || (!Player::hitHead && risingIntoHiddenBlock())))
        offer(myID);
    bool bouncing = bounceStep();
    if (type == Used) return;
    if (seq == kUntouched)
        advanceCycle(wait, frame, kIdleFrames, idle_, *GFX); // unseen while the block hides
    else if (!bouncing)
        releaseContents(); // the frame after the bounce ended
}

void Bonus::releaseContents() {
    if (auto item = makeItem(type, num::i32(bX), num::i32(bY))) {
        Pelko::instObjects.push_back(std::move(item));
        if (Pelko::sounds) SFXsprout.play();
    }
    type = Used;
}

void Bonus::Headbutt(uint32_t myID) {
    (void)myID;
    if (type == OneCoin) knockCoinOut(SFXcoin);
    if (invisible) {
        setCell('x');
        Player::pY = num::i32(num::cut(bY / 25) * 25 + 25); // the head meets its lower edge
        invisible = false;
        Pelko::layerWall->addChild(GFX);
    }
    GFX->image = used_;
    frame = 0;
    startBounce();
    bumpAbove();
}
