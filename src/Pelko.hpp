#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/Effect.hpp"
#include "objects/Entry.hpp"
#include "objects/Numbers.hpp"
#include "objects/Pauser.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/assets/SFX.hpp"
#include "objects/blocks/Block.hpp"
#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/EnemyGrid.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Logo2.hpp"
#include "objects/screens/TitleScreen.hpp"
#include "objects/screens/TypeHud.hpp"
#include "objects/screens/WaitScreen.hpp"
#include "platform/scene/Node.hpp"

class AudioOut;
class Store;
class Browser;
class ArtLibrary;
namespace synth {
class SoundBank;
}
struct LevelSource;

// What the game needs from the outside world; owned by the caller and outliving the game.
struct Services {
    scene::NodePtr view;        // the view root; the game adds its layers to it
    AudioOut* audio = nullptr;  // sound output
    Store* store = nullptr;     // the save record lives here
    Browser* browser = nullptr; // opens the publisher's web site
    const ArtLibrary* art = nullptr;
    const synth::SoundBank* sounds = nullptr;
    // Where levels come from: the shipped catalogue unless a user's level file is played.
    const LevelSource* levels = nullptr;
};

// The game's spine: the top-level state machine, the four live lists, the tile world and the
// key tables. Its state is class-wide so that every game object can reach it.
class Pelko {
  public:
    explicit Pelko(const Services& services);
    ~Pelko();
    Pelko(const Pelko&) = delete;
    Pelko& operator=(const Pelko&) = delete;

    // Frame loop and lists.
    static void MainGame();
    void ingameStep();
    static void clearLevel(bool make = true);
    static void nextLevel(); // a goal, a pipe onward or the boss's fall: build what comes next
    static void removeEnemy(uint32_t enemyId);
    static void removeBlock(uint32_t blockId);
    static void removeObject(uint32_t objectId);
    static void removeEffect(uint32_t effectId);
    static void stompSetDistance(uint32_t enemyID, double eX);
    static void headbuttSetDistance(uint32_t objectID, double oX);
    void waitScreen();
    static void LogoZwei();
    static void TitScreen();
    static void backToTitle(); // drops the level and opens a new title screen
    // Leaves the title for level `id` as Continue does: two lives, no coins, no score.
    static void continueAt(uint32_t id);

    // Tile world.
    static void drawLevel();
    static bool solidTile(char c); // a map character the hero cannot pass
    static void changeLevel(uint32_t xPosition, uint32_t yPosition, char newChar);
    static bool levelColl(double iX, double iY);
    static bool Collide(double x1, double y1, double wid1, double hei1, double x2, double y2,
                        double wid2, double hei2);
    // Collide on boxes already cut to whole numbers.
    static bool overlap(int64_t x1, int64_t y1, int64_t wid1, int64_t hei1, int64_t x2, int64_t y2,
                        int64_t wid2, int64_t hei2);
    static bool playerCollide(double x1, double y1, double wid1, double hei1);
    // playerCollide on a box already cut to whole numbers.
    static bool playerTouches(int64_t x1, int64_t y1, int64_t wid1, int64_t hei1);
    static void centerScreen(int32_t kX);
    static void generateBackground(uint32_t dako);
    static int32_t Sign(double variable);
    static int32_t cameraOffset(int32_t x); // the scrollX the camera rule gives for hero x
    static void moveScrolledLayers(int32_t offset);

    // Input and switches.
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    static bool isKeyDown(uint32_t kCode);
    static bool isKeyPressed(uint32_t kCode);
    static void keyHitReset();
    static void togglePause();
    static void toggleSound();
    static void toggleMusic();
    static void quitToTitle(); // from the pause: the level is given up

    // List-wide hits on enemies.
    static bool enemyBounce(uint32_t myID, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei);
    static void enemyStarHit(int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei, int32_t dir);
    static bool enemyHitFireball(int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei, int32_t dir);
    static int32_t enemyShellHit(int32_t myID, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei,
                                 int32_t dir);
    static std::string givePointShell(uint32_t numb);

    // The hero's power and damage.
    static void playerBonus(uint32_t type);
    static void hitPlayer(bool permaDeath = false);

    // Frees what was removed from the lists during the step that just ended.
    static void emptyRetired();

    // Told as a level build begins, before the old level is dropped (the run timer notes
    // what the new level starts from).
    static inline std::function<void()> onLevelBuild;

    static inline Pelko* self = nullptr;
    static inline Services services;

    // Top-level state.
    static inline uint32_t sequence = 11;
    static inline bool stepping = true;
    static inline std::vector<std::unique_ptr<Enemy>> instEnemies;
    static inline EnemyGrid enemyGrid; // where the enemies stand, during the enemy walk
    static inline std::vector<std::unique_ptr<Block>> instBlocks;
    static inline std::vector<std::unique_ptr<Entry>> instObjects;
    static inline std::vector<std::unique_ptr<Entry>> instEffects;
    static inline uint32_t decreaseI = 0;
    static inline int32_t stompID = -1;
    static inline uint32_t stompDistance = 99;
    static inline int32_t headbuttID = -1;
    static inline uint32_t headbuttDistance = 99;
    static inline bool playerControllable = true;
    static inline uint32_t levelid = 0;
    static inline uint32_t levelsFinished = 0; // counts every nextLevel, for tools that play
    static inline uint32_t levelGenre = 0;
    static inline uint32_t musika = 0;
    static inline uint32_t checkPoint = 1;
    static inline uint32_t radishNO = 0;
    static inline std::unique_ptr<GFX> classGFX;
    static inline std::unique_ptr<SFX> classSFX;
    static inline std::unique_ptr<TypeHud> Hud;
    static inline std::unique_ptr<WaitScreen> Waiter;
    static inline std::unique_ptr<Logo2> Log2;
    static inline std::unique_ptr<TitleScreen> TScreen;

    // Tile world.
    static inline std::vector<std::string> level;
    static inline uint32_t levelWid = 0;
    static inline uint32_t levelHei = 0;
    static constexpr double gravity = 0.4;
    static inline int32_t scrollEdge = 0;
    static inline int32_t scrollX = 0;
    static inline bool scrolling = true;

    // Input.
    static inline std::array<bool, 8> keysDown{};
    static inline std::array<uint8_t, 8> keysHit{};
    static inline bool sounds = true;
    static inline bool music = true;
    static inline std::unique_ptr<Pauser> pause;
    // The player's wish for slow fades instead of flashes and flicker; it changes only how
    // things are drawn, never what happens.
    static inline bool reduceFlashing = false;

    // Draw layers, bottom to top.
    static inline std::shared_ptr<scene::Shape> gradient;
    static inline scene::NodePtr layerBack2, layerBack, layerPipe, layerHide, layerWall, layerFore,
        layerEffects, layerGover;
    static inline scene::NodePtr root; // holds the layers and the HUD; added to the view

    std::unique_ptr<Player> instPlayer;

  private:
    static void resetState();
    static void buildLayers();
    static void startUp();
    static void enterFromTitle();
    static void retire(std::unique_ptr<Entry> entry);
    template <class List> static void retireAll(List& list);
    template <class List> static void removeAt(List& list, uint32_t id);
    template <class List> static bool walkUntilAborted(List& list);
    static void walkEnemies();
    static void walkBlocks();
    static bool walkObjects();
    static void walkEffects();
    static void deliverStomp();
    static void deliverHeadbutt();
    static inline std::vector<std::unique_ptr<Entry>> retired;
};

// The tests every moving thing asks many times a frame, inline.

inline bool Pelko::levelColl(double iX, double iY) {
    if (iX < scrollEdge) return true; // everything left of the camera's limit is a wall
    // The tile is the floor of the quotient; the quotient itself tells whether it lies on the
    // map, and cut to a whole number it is that floor.
    double tx = iX / 25, ty = iY / 25;
    if (!(tx >= 0 && ty >= 0 && tx < levelWid && ty < levelHei)) return false;
    // Below the map's 32-bit sizes, so cut through 32 bits, which costs less than to size_t.
    const std::string& row = level[uint32_t(ty)];
    return uint32_t(tx) < row.size() && row[uint32_t(tx)] == 'x';
}

inline bool Pelko::playerCollide(double x1, double y1, double wid1, double hei1) {
    return playerTouches(num::cut(x1), num::cut(y1), num::cut(wid1), num::cut(hei1));
}

inline bool Pelko::playerTouches(int64_t x1, int64_t y1, int64_t wid1, int64_t hei1) {
    if (!playerControllable) return false;
    return overlap(x1, y1, wid1, hei1, Player::pX, Player::pY, Player::pWid, Player::pHei);
}

inline bool Pelko::Collide(double x1, double y1, double wid1, double hei1, double x2, double y2,
                           double wid2, double hei2) {
    return overlap(num::cut(x1), num::cut(y1), num::cut(wid1), num::cut(hei1), num::cut(x2),
                   num::cut(y2), num::cut(wid2), num::cut(hei2));
}

inline bool Pelko::overlap(int64_t x1, int64_t y1, int64_t wid1, int64_t hei1, int64_t x2,
                           int64_t y2, int64_t wid2, int64_t hei2) {
    int32_t dx = int32_t(uint32_t(x2 - x1));
    int32_t dy = int32_t(uint32_t(y2 - y1));
    return dx < wid1 && dx > -wid2 && dy < hei1 && dy > -hei2;
}
