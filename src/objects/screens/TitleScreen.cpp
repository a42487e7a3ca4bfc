/*
 * Plays the title scene as a timed intro followed by a two-entry menu, all driven by one Update
 * per frame. The scenery, the hero and the logo move by fixed steps, while timer decides whether
 * keys skip the intro or work the menu. A confirmed choice is reported only through sel, which the
 * owner has to read.
 */
#include "objects/screens/TitleScreen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/assets/SFX.hpp"
#include "objects/screens/TypeHud.hpp"

namespace {

constexpr uint32_t kDown = 1, kUp = 3, kSpace = 5, kEnter = 7;
constexpr uint32_t kMenuAt = 400;   // the intro ends and the menu takes keys
constexpr uint32_t kFadeFrom = 350; // keys and entries fade in after this frame
constexpr uint32_t kHeroStop = 190;
constexpr double kHeroY = 228;
constexpr int32_t kTitleTrack = 6;
constexpr int kColumns = 18;

void fadeUp(scene::Node& node, double step, double top) {
    node.alpha = std::min(top, node.alpha + step);
}

double centredX(const scene::Picture& picture) {
    return 200 - picture.width() / 2.0;
}

} // namespace

TitleScreen::TitleScreen()
    : GFX(scene::make<scene::Node>()), GFXfloor(scene::make<scene::Node>()),
      hill(makePicture("back_hill_big_22", -50, 0)), cloud(makePicture("back_clouds_8", -200, 200)),
      logo(screenPicture("Logo")), start(screenPicture("Start")), keys(screenPicture("Keys")),
      text1(screenPicture("Text1")), text2(screenPicture("Text2")) {
    for (size_t i = 0; i < walk.size(); ++i)
        walk[i] = makePicture("object_pelko0_walk_" + std::to_string(i + 1), pX, kHeroY);
    hero = walk[0];
    start->x = centredX(*start);
    start->y = 200;
    // Starts just right of the 400-pixel view; Update slides it in by 10 pixels a frame until it
    // is centred.
    logo->x = 420;
    keys->x = 400 - keys->width();
    keys->y = 375 - keys->height();
    text1->y = 280;
    text2->y = 320;
    keys->alpha = text1->alpha = text2->alpha = 0;
    // Made on the first construction only; later screens add the same picture to their own tree.
    if (!More) More = screenPicture("More");
    buildGround();
    Pelko::generateBackground(0);
    for (const scene::NodePtr& node : std::initializer_list<scene::NodePtr>{
             hill, cloud, GFXfloor, logo, keys, text1, text2, hero, More, start})
        GFX->addChild(node);
    Pelko::layerGover->addChild(GFX);
    Pelko::classSFX->Play(kTitleTrack);
}

// The scene hangs on layerGover, so it has to be detached here or it would outlive the screen.
TitleScreen::~TitleScreen() {
    GFX->removeFromParent();
}

void TitleScreen::buildGround() {
    // 18 columns of 25 pixels make 450. The scrolled row's x stays above -50, so its right end
    // never comes inside the 400-pixel view.
    for (int i = 0; i < kColumns; ++i) {
        double x = 25 * i;
        GFXfloor->addChild(makePicture("Wall_d", x, 275));
        for (double y : {300, 325, 350}) GFXfloor->addChild(makePicture("Wall_g", x, y));
    }
}

void TitleScreen::Update() {
    pulseStart();
    scrollScenery();
    ++timer;
    walkHero();
    logo->x = std::max(centredX(*logo), logo->x - 10);
    if (timer > kFadeFrom && timer < kMenuAt) fadeInMenu();
    // Returning here keeps the press that skips the intro from also confirming an entry in the
    // same update.
    if (timer < kMenuAt) {
        if (Pelko::isKeyPressed(kSpace)) skipIntro();
        return;
    }
    runMenu();
}

void TitleScreen::pulseStart() {
    tix += 0.1;
    // The sum runs from 0 to 2 and is capped at 1, so the prompt stays fully lit for half of each
    // pulse and dips to 0 in the other half.
    start->alpha = std::min(1.0, std::sin(tix) + 1);
}

void TitleScreen::scrollScenery() {
    // Three pixels left a frame, wrapping by whole tiles so the columns always fill the view.
    GFXfloor->x = std::fmod(GFXfloor->x + 22, 25) - 25;
    hill->x -= 0.68;
    cloud->x -= 0.12;
    // The hill comes back about 400 pixels beyond the view's right edge, which leaves a stretch
    // without it; the cloud comes back right at the edge.
    if (hill->x < -hill->width()) hill->x += hill->width() + 800;
    if (cloud->x < -cloud->width()) cloud->x += cloud->width() + 400;
}

void TitleScreen::walkHero() {
    if (timer % 4 == 0) {
        frame = (frame + 1) % walk.size();
        hero->removeFromParent();
        hero = walk[frame];
        GFX->addChild(hero);
    }
    hero->x = pX;
    hero->y = kHeroY;
    // From 600 down to 190 takes 410 updates, so without a skip the hero is still walking when the
    // menu opens at 400.
    pX = std::max(kHeroStop, pX - 1);
}

void TitleScreen::fadeInMenu() {
    fadeUp(*keys, 0.05, 1);
    auto& selected = sel == 0 ? text1 : text2;
    auto& other = sel == 0 ? text2 : text1;
    // Half the step towards half the top: both entries are done after 20 updates.
    fadeUp(*other, 0.025, 0.5);
    fadeUp(*selected, 0.05, 1);
}

void TitleScreen::skipIntro() {
    pX = kHeroStop;
    hero->x = pX;
    logo->x = centredX(*logo);
    keys->alpha = 1;
    // These values match sel == 1, which still holds because the menu has taken no keys yet.
    text1->alpha = 0.5;
    text2->alpha = 1;
    timer = kMenuAt;
}

void TitleScreen::runMenu() {
    if (Pelko::isKeyPressed(kDown) || Pelko::isKeyPressed(kUp)) {
        sel = 1 - sel;
        text1->alpha = sel == 0 ? 1 : 0.5;
        text2->alpha = sel == 1 ? 1 : 0.5;
    }
    if (!Pelko::isKeyPressed(kSpace) && !Pelko::isKeyPressed(kEnter)) return;
    // Done for both entries, so continuing also starts with no score and no checkpoint.
    Pelko::Hud->Pnts = 0;
    Pelko::Hud->RedrawPnts();
    Pelko::checkPoint = 0;
    sel += 10; // 10: new game, 11: continue
}
