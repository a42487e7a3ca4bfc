#include "objects/screens/GameOver.hpp"

#include <algorithm>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {

constexpr uint32_t kEntriesAt = 180; // frames before the two entries appear
constexpr uint32_t kDown = 1, kUp = 3, kSpace = 5;

// A picture centred horizontally in the view with its top at `y`.
std::shared_ptr<scene::Picture> centred(const std::string& name, double y) {
    auto picture = makePicture(name);
    picture->x = 200 - picture->width() / 2.0;
    picture->y = y;
    return picture;
}

} // namespace

GameOver::GameOver()
    : gameover(makePicture("gameover")), entryContinue(centred("continue", 230)),
      entryQuit(centred("quit", 250)), SFXgameover(Pelko::classSFX->accessSFX("gameover")) {
    gameover->x = 200 - gameover->width() / 2.0;
    gameover->y = 187.5 - gameover->height() / 2.0;
    Pelko::layerGover->addChild(gameover);
    Pelko::checkPoint = 0;
    SFXgameover.play(); // heard even with effects switched off
}

void GameOver::Update(uint32_t myID) {
    (void)myID;
    ++timer;
    if (timer == kEntriesAt) {
        Pelko::layerGover->addChild(entryContinue);
        Pelko::layerGover->addChild(entryQuit);
    }
    bool choosing = timer > kEntriesAt;
    if (choosing && (Pelko::isKeyPressed(kDown) || Pelko::isKeyPressed(kUp))) sel = 1 - sel;
    entryContinue->alpha = sel == 0 ? 1 : 0.5;
    entryQuit->alpha = sel == 1 ? 1 : 0.5;
    if (!choosing || !Pelko::isKeyPressed(kSpace)) return;
    if (sel == 0)
        confirmContinue();
    else
        confirmQuit();
}

void GameOver::confirmContinue() {
    TypeHud& hud = *Pelko::Hud;
    hud.Lives = 2;
    hud.Pnts = 0;
    hud.RedrawPnts();
    Pelko::checkPoint = 0;
    // One level back, but never before the first level of the world.
    int64_t id = Pelko::levelid;
    Pelko::levelid = uint32_t(std::max(id - 1, 4 * (id / 4)));
    Pelko::clearLevel();
    Pelko::decreaseI = 1; // the lists were replaced: end this frame
}

void GameOver::confirmQuit() {
    gameover->removeFromParent();
    Pelko::backToTitle();
}
