#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "objects/Entry.hpp"
#include "objects/LiveCount.hpp"
#include "objects/assets/SFX.hpp"
#include "platform/scene/Node.hpp"

// The hero walking off after the goal while the time left is counted into the score; then
// the next level is built.
class PlayerFinish : public Entry, public LiveCount<PlayerFinish> {
  public:
    PlayerFinish(int32_t iX, int32_t iY, double grav, double spd, uint32_t frm);
    void Update(uint32_t myID) override;
    // Takes the hero out of play and starts his walk from where he is now.
    static std::unique_ptr<PlayerFinish> takeOver();

    static constexpr int32_t PLAYER_SPEED = 12;

    int32_t pX, pY;
    double speed;
    double gravity;
    uint32_t frame;
    int32_t timer = 0;
    std::shared_ptr<scene::Picture> GFX;
    Sound SFXpoints;

  private:
    bool onGround() const;
    void walk();
    void countTime();
    void show(size_t picture);
    void place();
    std::array<std::shared_ptr<scene::Picture>, 4> pictures_; // the jump, then walk 1..3
};
