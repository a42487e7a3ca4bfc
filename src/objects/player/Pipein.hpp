#pragma once
#include <cstdint>
#include <memory>

#include "objects/Entry.hpp"
#include "objects/assets/SFX.hpp"
#include "objects/player/PlayerPiper.hpp"
#include "platform/scene/Node.hpp"

// A pipe mouth: the hero holding the pipe's direction there slides in, stays hidden for a
// while and slides out at the exit, or goes on to the next level.
class Pipein : public Entry {
  public:
    Pipein(int32_t obX, int32_t obY, int32_t eX, int32_t eY, int32_t dri, int32_t dro,
           uint32_t Bid = 0, bool scroll = true, uint32_t lX = 0);
    void Update(uint32_t myID) override;
    void Enter();
    void Leave();

    static constexpr int32_t kNextLevel = 4; // the exit direction that leaves the level

    int32_t oX, oY;
    int32_t endX, endY;
    int32_t dirin, dirout;
    uint32_t backid;
    bool scroll;
    uint32_t lockX;
    int32_t seq = 0;
    std::unique_ptr<PlayerPiper> obje;
    Sound SFXpowerdown;

    // The picture behind the area a pipe leads to; it outlives levels until a pipe changes it.
    static inline std::shared_ptr<scene::Picture> BG;
    static inline bool BGon = false;

  private:
    void waitForHero();
    void goIn();
    void comeOut();
    void showPipeArea();
    void placeCamera();
    std::shared_ptr<scene::Picture> back_; // this pipe's area picture, if it has one
};
