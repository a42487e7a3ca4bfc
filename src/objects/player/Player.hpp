#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/assets/SFX.hpp"
#include "platform/scene/Node.hpp"

class Elevator;

// The hero. Its state is class-wide so that every object can read where it is; the one
// instance holds the buffered jump and the hero's sounds.
class Player {
  public:
    Player(int32_t iX, int32_t iY);

    void Update();
    static void Reset();
    static void Bounce(double enemyY);
    static void CeilPull();
    static void ResetGraphic();
    static void ResetPlayer(int32_t xX, int32_t xY);
    static void starMe();

    // The walk cycle: the next phase (1..1367) at `speed`, and the walk picture (1..3) of a
    // phase; phase 0, of a hero that never walked, shows the first.
    static uint32_t nextWalkPhase(uint32_t phase, double speed);
    static uint32_t walkPicture(uint32_t phase);
    // The art of every picture the hero shows in play: the poses of each size, then the throw.
    static std::vector<std::string> pictureNames();

    static constexpr int32_t PLAYER_SPEED = 16;
    static constexpr int32_t PLAYER_MAXSPEED = 356;
    static constexpr double kMostFall = 10; // the fastest he falls, pixels a frame

    static inline int32_t pX = 0, pY = 0;
    static inline uint32_t pWid = 22;
    static inline uint32_t pHei = 24;
    static inline uint32_t pSize = 0;
    static inline int32_t dir = 1;
    static inline double speed = 0;
    static inline double gravity = 0;
    static inline uint32_t jumper = 0;
    static inline uint32_t maxJumper = 0;
    static inline uint32_t crouch = 0;
    static inline Elevator* elev = nullptr;
    static inline bool hitStomp = false;
    static inline bool hitHead = false;
    static inline uint32_t frame = 0;
    static inline uint32_t seq = 0;
    static inline uint32_t fired = 0;
    // Power change, blinking and star.
    static inline int32_t sequence = 0;
    static inline uint32_t sequenceFrame = 0;
    static inline uint32_t shield = 0;
    static inline uint32_t starred = 0;
    static inline scene::ColorOffset trans;

    static inline std::shared_ptr<scene::Picture> GFX;
    static inline scene::NodePtr GFX2;

    bool JUMP = false;
    Sound SFXjump, SFXradish, SFXbump;
    static inline Sound SFXpowerup, SFXpowerdown, SFXdeath;

  private:
    struct Shown {
        uint32_t size;
        bool hidden;
    };
    static bool groundUnderFeet();
    static bool canTakeOff();
    static bool headInTile();
    void crouchStep();
    static void runStep();
    void jumpStep();
    void moveStep();
    static void unstickStep();
    static Shown powerChangeStep();
    std::shared_ptr<scene::Picture> poseStep(uint32_t shownSize);
    static void starStep();
    static scene::ColorOffset starGlow();
    static void showPicture(const std::shared_ptr<scene::Picture>& next, bool hidden);
    static void placePicture(bool hidden = false);

    // Every picture the hero can show, made once: each pose of each size, and the throw.
    enum Pose { Walk1, Walk2, Walk3, Jump, Brake, Crouch, kPoseCount };
    static constexpr uint32_t kSizes = 3;
    static inline std::array<std::array<std::shared_ptr<scene::Picture>, kPoseCount>, kSizes> poses;
    static inline std::shared_ptr<scene::Picture> throwing;
};
