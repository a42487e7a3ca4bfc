/*
 * Runs the game a frame at a time: MainGame hands the frame to start-up, logo, title, wait screen
 * or play, as `sequence` says. A play step walks the enemy, block, object and effect lists from
 * the highest index down. Entries taken out of a list wait in `retired` until the step is over, so
 * one may remove itself during its own update. Lists, layers and flags are class-wide: a newer
 * Pelko takes them over, and the older one's destructor then leaves them alone.
 */
#include "Pelko.hpp"

#include <iostream>

#include "objects/Numbers.hpp"
#include "objects/Reel.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/assets/SFX.hpp"
#include "objects/blocks/Block.hpp"
#include "objects/enemies/Enemy.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/levels/MakeLevel.hpp"
#include "objects/levels/SaveRecord.hpp"
#include "objects/player/Pipein.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Logo2.hpp"
#include "objects/screens/TitleScreen.hpp"
#include "objects/screens/TypeHud.hpp"
#include "objects/screens/WaitScreen.hpp"

Pelko::Pelko(const Services& s) {
    // The order matters: resetState leaves `sequence` at 11, which makes the MainGame call below
    // run startUp, and buildLayers and startUp both read `services`.
    resetState();
    self = this;
    services = s;
    buildLayers();
    MainGame(); // start-up happens during construction
}

Pelko::~Pelko() {
    if (self != this) return; // the class-wide state belongs to a newer game by now
    if (root) root->removeFromParent();
    // Entries are destroyed first, while the hero, the HUD and the two catalogues still exist; the
    // catalogues go last.
    retireAll(instEnemies);
    retireAll(instBlocks);
    retireAll(instObjects);
    retireAll(instEffects);
    emptyRetired();
    pause.reset();
    TScreen.reset();
    Log2.reset();
    Waiter.reset();
    Hud.reset();
    instPlayer.reset();
    classSFX.reset();
    classGFX.reset();
    self = nullptr;
}

void Pelko::resetState() {
    sequence = 11;
    stepping = true;
    instEnemies.clear();
    instBlocks.clear();
    instObjects.clear();
    instEffects.clear();
    retired.clear();
    decreaseI = 0;
    stompID = -1;
    stompDistance = 99;
    headbuttID = -1;
    headbuttDistance = 99;
    playerControllable = true;
    levelid = levelsFinished = levelGenre = musika = radishNO = 0;
    checkPoint = 1;
    level.clear();
    levelWid = levelHei = 0;
    scrollEdge = scrollX = 0;
    scrolling = true;
    keysDown.fill(false);
    keysHit.fill(0);
    sounds = music = true;
    pause.reset();
    Pipein::BG.reset();
    TitleScreen::More.reset();
    Pipein::BGon = false;
}

void Pelko::buildLayers() {
    root = scene::make<scene::Node>();
    gradient = scene::make<scene::Shape>();
    generateBackground(1);
    root->addChild(gradient);
    // The order here is the order of root's children, after the gradient; startUp later appends
    // the HUD behind them all.
    for (auto* layer : {&layerBack2, &layerBack, &layerPipe, &layerHide, &layerWall, &layerFore,
                        &layerEffects, &layerGover}) {
        *layer = scene::make<scene::Node>();
        root->addChild(*layer);
    }
    if (services.view) services.view->addChild(root);
}

void Pelko::startUp() {
    // The hero's sounds come from the sound catalogue, so the catalogues come first.
    classGFX = std::make_unique<GFX>(*services.art);
    classSFX = std::make_unique<SFX>(*services.sounds);
    self->instPlayer = std::make_unique<Player>(25, 200);
    Waiter = std::make_unique<WaitScreen>();
    Log2 = std::make_unique<Logo2>();
    Player::GFX2->alpha = 0;
    Hud = std::make_unique<TypeHud>();
    Hud->Hud()->alpha = 0;
    root->addChild(Hud->Hud());
    sequence = 3;
}

void Pelko::MainGame() {
    if (!stepping) return;
    switch (sequence) {
    case 11:
        startUp();
        break;
    case 3:
        LogoZwei();
        break;
    case 4:
        TitScreen();
        break;
    case 0:
        self->waitScreen();
        break;
    case 1:
        self->ingameStep();
        break;
    default:
        break; // 12: paused
    }
    // Removed entries are destroyed only once the step has returned, since one of them may have
    // been running its own Update when it was removed.
    emptyRetired();
}

void Pelko::ingameStep() {
    Reel::stepAll();
    Hud->Update();
    if (playerControllable) instPlayer->Update();
    walkEnemies();
    deliverStomp();
    walkBlocks();
    deliverHeadbutt();
    if (!walkObjects()) return; // the level was replaced: the rest of this frame is skipped
    walkEffects();
    keyHitReset();
    Player::Reset();
    if (playerControllable && scrolling) {
        scrollX = cameraOffset(Player::pX);
        moveScrolledLayers(scrollX);
    }
}

void Pelko::walkEnemies() {
    stompDistance = 99;
    stompID = -1;
    enemyGrid.start(instEnemies, levelWid);
    // A shell may knock out entries below itself; decreaseI says how many, so the walk goes
    // on with the highest entry not yet updated.
    for (int64_t i = int64_t(instEnemies.size()) - 1; i >= 0; --i) {
        if (i < int64_t(instEnemies.size())) {
            instEnemies[size_t(i)]->Update(uint32_t(i));
            enemyGrid.moved(size_t(i));
        }
        // Say entry 5 knocks out two entries below itself: it now sits at 3, so `i` becomes 3 and
        // the loop's own --i goes on at 2. Without this, 4 and 3 would be visited, updating
        // entries a second time.
        i -= decreaseI;
        decreaseI = 0;
    }
    enemyGrid.stop();
}

void Pelko::deliverStomp() {
    // However many enemies bid through stompSetDistance during the walk, one at most is stomped.
    // The index is checked against the size because the list may have shrunk since the bid; -1
    // means no bid.
    if (stompID > -1 && stompID < int32_t(instEnemies.size()))
        instEnemies[size_t(stompID)]->Stomp(uint32_t(stompID));
}

void Pelko::walkBlocks() {
    headbuttID = -1;
    headbuttDistance = 99;
    for (int64_t i = int64_t(instBlocks.size()) - 1; i >= 0; --i)
        if (i < int64_t(instBlocks.size())) instBlocks[size_t(i)]->Update(uint32_t(i));
}

void Pelko::deliverHeadbutt() {
    if (headbuttID > -1 && headbuttID < int32_t(instBlocks.size()))
        instBlocks[size_t(headbuttID)]->Headbutt(uint32_t(headbuttID));
}

// Walks a list downward; an entry that replaced the level sets decreaseI to 1 to end the walk.
// Returns false when the walk was ended that way.
template <class List> bool Pelko::walkUntilAborted(List& list) {
    // The list and decreaseI change only in an update, so idle entries cost a look at one flag.
    int64_t size = int64_t(list.size());
    // Read before the loop too, so that a 1 left by an earlier part of the frame ends this walk
    // after its first entry.
    bool ended = decreaseI == 1;
    // Going down, an entry that removes itself shifts only entries already visited, so none is
    // skipped.
    for (int64_t i = size - 1; i >= 0; --i) {
        if (i < size) {
            Entry& entry = *list[size_t(i)];
            if (entry.acts) {
                entry.Update(uint32_t(i));
                size = int64_t(list.size());
                ended = decreaseI == 1;
            }
        }
        if (ended) {
            decreaseI = 0;
            return false;
        }
    }
    return true;
}

bool Pelko::walkObjects() {
    return walkUntilAborted(instObjects);
}

void Pelko::walkEffects() {
    walkUntilAborted(instEffects);
}

void Pelko::retire(std::unique_ptr<Entry> entry) {
    retired.push_back(std::move(entry));
}

template <class List> void Pelko::retireAll(List& list) {
    for (auto& e : list) retire(std::move(e));
    list.clear();
}

void Pelko::emptyRetired() {
    if (retired.empty()) return; // most frames
    // Destroying an entry may retire others (it can own pictures, never entries), so swap first.
    std::vector<std::unique_ptr<Entry>> done;
    // `done` destroys its entries at the closing brace; whatever they retire meanwhile lands in
    // the emptied `retired` and waits for the next call.
    done.swap(retired);
}

template <class List> void Pelko::removeAt(List& list, uint32_t id) {
    if (id >= list.size()) return;
    retire(std::move(list[id]));
    list.erase(list.begin() + id);
}

void Pelko::removeEnemy(uint32_t enemyId) {
    if (enemyId >= instEnemies.size()) return;
    // stompID is an index, so it must follow the shift: with 4 chosen, removing 2 makes it 3, and
    // removing 4 itself withdraws the stomp.
    if (int64_t(enemyId) < stompID)
        --stompID;
    else if (int64_t(enemyId) == stompID)
        stompID = -1;
    removeAt(instEnemies, enemyId);
    enemyGrid.removed();
}

void Pelko::removeBlock(uint32_t blockId) {
    removeAt(instBlocks, blockId);
}

void Pelko::removeObject(uint32_t objectId) {
    removeAt(instObjects, objectId);
}

void Pelko::removeEffect(uint32_t effectId) {
    removeAt(instEffects, effectId);
}

void Pelko::stompSetDistance(uint32_t enemyID, double eX) {
    double d = std::abs(eX - Player::pX);
    // The nearest bid wins: 40, 25, 30 leaves 25. As the walk starts from 99, an enemy that far
    // away or farther is never chosen, and a tie keeps the earlier bidder.
    if (d < stompDistance) {
        stompID = int32_t(enemyID);
        stompDistance = num::u32(d);
    }
}

void Pelko::headbuttSetDistance(uint32_t objectID, double oX) {
    double d = std::abs(oX - Player::pX);
    if (d < headbuttDistance) {
        headbuttID = int32_t(objectID);
        headbuttDistance = num::u32(d);
    }
}

void Pelko::clearLevel(bool make) {
    if (make && onLevelBuild) onLevelBuild();
    stepping = false;
    // Retired rather than destroyed, because the call may come from inside the update of one of
    // these entries.
    retireAll(instEnemies);
    enemyGrid.removed();
    retireAll(instBlocks);
    retireAll(instObjects);
    retireAll(instEffects);
    for (auto& layer :
         {layerBack, layerFore, layerHide, layerWall, layerBack2, layerEffects, layerGover})
        layer->removeAllChildren();
    Player::starred = 0;
    Player::shield = 0;
    radishNO = 0;
    Player::elev = nullptr;
    if (!make) return; // the caller sets the next state and turns stepping back on
    // Both the save and the build use `levelid`, so callers set it before calling.
    writeSaveRecord(levelid);
    playerControllable = true;
    scrolling = true;
    scrollEdge = 0;
    MakeLevel(levelid);
}

void Pelko::nextLevel() {
    // A level that repeats itself is built again under the same id, yet still counts as finished.
    if (!LevelSource::current().repeatsItself()) levelid += 1;
    ++levelsFinished;
    clearLevel();
    decreaseI = 1; // the lists were replaced: the rest of the frame is skipped
}

void Pelko::waitScreen() {
    switch (Waiter->update()) {
    case 0:
        // Inserting at the HUD's own index puts the wait picture just before the HUD among root's
        // children.
        root->addChildAt(Waiter->GFX, root->indexOf(Hud->Hud()));
        break;
    case 2:
        Waiter->GFX->removeFromParent();
        sequence = 1;
        break;
    default:
        break;
    }
    for (auto& layer : {layerBack, layerHide, layerWall, layerFore}) layer->x = 0;
}

void Pelko::LogoZwei() {
    if (Log2->timer == 0) {
        Player::GFX2->alpha = 0;
        layerGover->addChild(Log2->GFX);
    }
    Log2->Update();
    if (Log2->timer >= 400) {
        Log2->GFX->removeFromParent();
        // A fresh logo replaces the spent one, whose timer has already reached the limit.
        Log2 = std::make_unique<Logo2>();
        sequence = 4;
    }
}

void Pelko::TitScreen() {
    if (!TScreen) TScreen = std::make_unique<TitleScreen>();
    TScreen->Update();
    keyHitReset();
    // Copied out because enterFromTitle destroys the title screen.
    uint32_t sel = TScreen->sel;
    if (sel == 10) {
        levelid = 0;
        Hud->Lives = 2;
        enterFromTitle();
    } else if (sel == 11) {
        continueAt(continueLevel(std::cerr));
    }
}

void Pelko::continueAt(uint32_t id) {
    levelid = id;
    Hud->Lives = 2;
    Hud->Coins = 0;
    Hud->Pnts = 0;
    Hud->RedrawCoins();
    Hud->RedrawPnts();
    enterFromTitle();
}

void Pelko::enterFromTitle() {
    Player::GFX2->alpha = 1;
    clearLevel();
    TScreen.reset();
    Hud->Hud()->alpha = 1;
    // Called at once, so the wait screen gets its first update in the same frame that built the
    // level.
    self->waitScreen();
}

void Pelko::backToTitle() {
    // With false nothing is saved or built, and clearLevel returns with `stepping` off; unless it
    // is turned on again below, MainGame would return early on every frame.
    clearLevel(false);
    TScreen = std::make_unique<TitleScreen>();
    sequence = 4;
    decreaseI = 1; // the lists were replaced: end this frame
    stepping = true;
}
