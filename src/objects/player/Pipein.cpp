#include "objects/player/Pipein.hpp"

#include <string>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/player/Player.hpp"

namespace {

constexpr int32_t kHiddenEnd = 30; // the steps 2..29 keep the hero out of sight
constexpr int32_t kComingOut = 31;

struct Step {
    int32_t x, y;
};

// The figure's step per frame for a direction 0 right, 1 down, 2 left, 3 up.
Step stepFor(int32_t direction) {
    static constexpr Step steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // The mask keeps the index within the four entries; 4 would read as 0.
    return steps[direction & 3];
}

bool vertical(int32_t direction) {
    return direction == 1 || direction == 3;
}

int32_t heroHeight() {
    return int32_t(Player::pHei);
}

} // namespace

Pipein::Pipein(int32_t obX, int32_t obY, int32_t eX, int32_t eY, int32_t dri, int32_t dro,
               uint32_t Bid, bool scroll, uint32_t lX)
    : oX(obX), oY(obY), endX(eX), endY(eY), dirin(dri), dirout(dro), backid(Bid), scroll(scroll),
      lockX(lX), SFXpowerdown(Pelko::classSFX->accessSFX("powerdown")) {
    if (backid != 0) back_ = makePicture("back_" + std::to_string(backid));
}

void Pipein::Update(uint32_t myID) {
    (void)myID;
    if (seq == 0)
        waitForHero();
    else if (seq == 1)
        goIn();
    else if (seq < kHiddenEnd)
        ++seq;
    else if (seq == kHiddenEnd)
        Leave();
    else if (seq == kComingOut)
        comeOut();
}

void Pipein::waitForHero() {
    // Direction numbers double as key numbers, so `dirin` is also the key to hold.
    if (!Pelko::playerCollide(oX - 2, oY - 2, 6, 6) || !Pelko::isKeyDown(uint32_t(dirin))) return;
    // A crouched hero stands up first, since Enter() places the figure by pHei. Going from 24 to
    // 45 pixels while moving up 21 leaves the feet where they were.
    if (Player::crouch != 0) {
        Player::pHei = 45;
        Player::pY -= 21;
        Player::crouch = 0;
    }
    Enter();
}

void Pipein::Enter() {
    Pelko::playerControllable = false;
    Player::GFX2->removeFromParent();
    if (Pelko::sounds) SFXpowerdown.play();
    if (vertical(dirin)) Player::pX = oX - 12;
    Step step = stepFor(dirin);
    obje = std::make_unique<PlayerPiper>(oX - 12, oY - heroHeight(), step.x, step.y, true);
    if (Pelko::scrolling) Pelko::centerScreen(Player::pX);
    seq = 1;
}

void Pipein::goIn() {
    if (!obje->completed) {
        obje->Update();
        return;
    }
    obje->GFX->removeFromParent();
    seq = 2;
}

void Pipein::Leave() {
    if (Pelko::sounds) SFXpowerdown.play();
    if (dirout == kNextLevel) {
        Pelko::playerControllable = true;
        Pelko::nextLevel();
    } else {
        // Downward exits start a body's height above the exit point, the others at it.
        int32_t figX = vertical(dirout) ? endX - 12 : endX;
        int32_t figY = dirout == 1 ? endY - heroHeight() : endY;
        // Set before placeCamera(), which centres a scrolling view on Player::pX.
        Player::pX = figX;
        Step step = stepFor(dirout);
        obje = std::make_unique<PlayerPiper>(figX, figY, step.x, step.y, false, scroll);
    }
    showPipeArea();
    placeCamera();
    seq = kComingOut;
}

void Pipein::comeOut() {
    if (!obje->completed) {
        obje->Update();
        return;
    }
    seq = 0;
    // The hero takes over exactly where the figure stopped.
    Player::ResetPlayer(obje->pX, obje->pY);
    Pelko::playerControllable = true;
    obje->GFX->removeFromParent();
}

void Pipein::showPipeArea() {
    // BG is shared by all pipes, so the picture removed here may come from another one.
    if (BGon) BG->removeFromParent();
    BGon = backid != 0;
    if (!BGon) return;
    BG = back_;
    Pelko::layerPipe->addChild(BG);
}

void Pipein::placeCamera() {
    Pelko::scrolling = scroll;
    if (scroll) {
        Pelko::centerScreen(Player::pX);
        return;
    }
    // A fixed view shifts these four layers by `lockX`; layerPipe is left where it is.
    for (auto& layer : {Pelko::layerHide, Pelko::layerWall, Pelko::layerFore, Pelko::layerEffects})
        layer->x = -double(lockX);
}
