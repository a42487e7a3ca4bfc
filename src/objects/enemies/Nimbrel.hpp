#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// The cloud rider: it keeps to its height, chases the hero along it and drops spiked shells
// on him. It never hurts by touch, and a stomp or a blow only sends it far to the right, from
// where it flies back.
class Nimbrel : public Enemy {
  public:
    Nimbrel(uint32_t Xpos, uint32_t Ypos);
    void Update(uint32_t myID) override;
    void Stomp(uint32_t myID) override;
    bool Fire(uint32_t myID, int32_t dir) override;

    static constexpr uint32_t kThrowAt = 250; // updates between throws
    static constexpr double kSentAway = 3000; // px to the right after a stomp or a blow

    double moveX = 0;
    uint32_t wait = 0; // the throw timer
    Frames GFX;
    Sound SFXstomp, SFXthrow;

  private:
    void chase();
    void throwStep();
    bool inFreeSpace() const;
    uint32_t restartedTimer() const;
    void offerStomp(uint32_t myID) const;
};
