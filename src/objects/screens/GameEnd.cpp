#include "objects/screens/GameEnd.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Fire_Boom.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Random.hpp"
#include "platform/synth/SoundBank.hpp"

namespace {

constexpr int32_t kFirstTrack = 7;  // plays once while the castle rises
constexpr int32_t kSecondTrack = 8; // loops from the flash to the end
constexpr double kLiftDelay = 100;  // frames the castle stands before it rises
constexpr double kLiftGain = 135;   // the rise speeds up by 1/135 px per frame each frame
constexpr double kSceneBottom = 275;
constexpr double kClosingTop = 40;
constexpr double kTextTop = 309, kLastTextDrop = 10;
constexpr double kTextScale = 1.5, kLastTextScale = 2.5;
constexpr double kFontSize = 12;
constexpr double kPanelStep = 0.01, kLastPanelStep = 0.005;

// Line breaks and blanks are part of the layout.
constexpr std::array<const char*, 4> kPanels = {
    "Pelko Quest\n2026\nKettleowl Games",
    "Congratulations    \n Game was easy?\n Play more on fangame site ",
    "Music written for Pelko Quest\nSounds made here, public domain\n     ",
    "Thank You for Playing!",
};

double centredX(const scene::Picture& picture) {
    return 200 - picture.width() / 2.0;
}

} // namespace

GameEnd::GameEnd()
    : GFXZ(screenPicture("ending_scene")), GFXC(screenPicture("ending_castle")),
      GFXK(screenPicture("ending_closing")), castle(scene::make<scene::Node>()),
      kiss(scene::make<scene::Node>()), flash(scene::make<scene::Shape>()),
      bar(scene::make<scene::Shape>()), bar2(scene::make<scene::Shape>()),
      txt(scene::make<scene::TextLabel>()), jingle(Pelko::services.sounds->jingle()) {
    GFXZ->x = centredX(*GFXZ);
    GFXZ->y = kSceneBottom - GFXZ->height();
    cX = 200 - GFXC->width() / 2.0;
    castle->addChild(GFXC);
    castle->x = cX;
    castle->y = cY;
    flash->fillRect(0, 0, 400, 375, 0xFFFFFF);
    flash->alpha = 0;
    GFXK->x = centredX(*GFXK);
    GFXK->y = kClosingTop;
    kiss->addChild(GFXK);
    kiss->alpha = 0;
    txt->fontSize = kFontSize;
    txt->colour = 0xFFFFFF;
    txt->y = kTextTop;
    Barer();

    Pelko::playerControllable = false;
    Player::GFX2->alpha = 0;
    Pelko::Hud->Hud()->alpha = 0;
    Pelko::moveScrolledLayers(0); // the scene is seen from the level's left edge
    for (const scene::NodePtr& node :
         std::initializer_list<scene::NodePtr>{GFXZ, castle, flash, kiss, bar, txt, bar2})
        Pelko::layerGover->addChild(node);
}

void GameEnd::Barer() {
    // A soft top edge: clear at the top, fully black from 40/255 of the height down.
    bar->fillLinearGradient(0, 300, 400, 75, {{0, 0x000000, 0}, {40, 0x000000, 1}});
    bar->alpha = 0;
    bar2->fillRect(0, 315, 400, 75, 0x000000);
    bar2->alpha = 0;
}

void GameEnd::Update(uint32_t myID) {
    (void)myID;
    guardMusic();
    switch (seq) {
    case kLiftOff:
        liftOff();
        break;
    case kFlash:
        fadeFlash();
        break;
    case kClosing:
        fadeInClosing();
        break;
    case kPanel4:
        showPanel(kLastPanelStep);
        break;
    default:
        showPanel(kPanelStep);
        break;
    }
}

// Switching the music off stops the track; when it comes back on, the scene restarts the
// track that belongs to where it is.
void GameEnd::guardMusic() {
    if (!Pelko::music) {
        kifu = true;
        return;
    }
    if (!kifu) return;
    if (seq == kLiftOff)
        Pelko::classSFX->Play(kFirstTrack, 1);
    else
        Pelko::classSFX->Play(kSecondTrack);
    kifu = false;
}

void GameEnd::liftOff() {
    if (timer == 0) Pelko::classSFX->Play(kFirstTrack, 1);
    if (timer > kLiftDelay) cY -= (timer - kLiftDelay) / kLiftGain;
    Pelko::playerControllable = false;
    Player::GFX2->alpha = 0;
    Pelko::Hud->Hud()->alpha = 0;
    castle->x = cX;
    castle->y = cY;
    timer += 1;
    double base = cY + GFXC->height();
    Pelko::instEffects.push_back(
        std::make_unique<Fire_Boom>(cX + Random::next() * GFXC->width(), base));
    if (cY < -GFXC->height() - 10) {
        seq = kFlash;
        timer = 2;
        if (Pelko::sounds) jingle.play();
    }
}

void GameEnd::fadeFlash() {
    flash->alpha = Pelko::reduceFlashing ? softFlash(timer) : timer;
    timer -= 0.01;
    if (timer > 0) return;
    Pelko::classSFX->Play(kSecondTrack);
    seq = kClosing;
    timer = -0.5;
}

// With reduced flashing the white comes up over a second to half strength and goes with the
// flash's own fade.
double GameEnd::softFlash(double t) {
    constexpr double kPeak = 0.5, kRise = 0.6; // the rise takes 60 frames of the flash's 200
    return std::min(t, kPeak * std::min(1.0, (2 - t) / kRise));
}

void GameEnd::fadeInClosing() {
    timer += 0.01;
    kiss->alpha = bar->alpha = timer;
    if (timer < 1) return;
    bar2->alpha = 1;
    timer = 0;
    seq = kPanel1;
    setPanel(0);
}

// The band over the text opens for a while and closes again; the next panel is set while it
// covers the text.
void GameEnd::showPanel(double step) {
    timer += step;
    bar2->alpha = 1 - 4 * std::sin(timer);
    if (timer <= std::numbers::pi) return;
    if (seq == kPanel4) {
        Pelko::backToTitle();
        return;
    }
    timer = 0;
    ++seq;
    setPanel(seq - kPanel1);
}

void GameEnd::setPanel(uint32_t panel) {
    bool last = panel == kPanels.size() - 1;
    double scale = last ? kLastTextScale : kTextScale;
    txt->text = kPanels[panel];
    txt->scaleX = txt->scaleY = scale;
    if (last) txt->y = kTextTop + kLastTextDrop;
    // Lines centre within the label's width, so a label as wide as the view centres on x 200.
    txt->width = 400 / scale;
    txt->x = 200 - txt->width * scale / 2;
}
