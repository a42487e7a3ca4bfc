#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"

// A plant that lives in a pipe: it hides, waits until the hero is off its pipe, comes out,
// stays a while and goes back in. `dir` is +1 for a plant standing in a pipe that opens
// upwards and -1 for one hanging from a pipe that opens downwards.
class PipePlant : public Enemy {
  public:
    // The stages, by `timer`: below kWaiting it hides and counts up.
    static constexpr uint32_t kWaiting = 100;
    static constexpr uint32_t kRising = 101;
    static constexpr uint32_t kOut = 102;

    void Update(uint32_t myID) override;
    bool Fire(uint32_t myID, int32_t dir) override;

    bool hanging() const { return dir == -1; }

    uint32_t timer = 0;
    uint32_t wait = 0;
    Frames frames;

  protected:
    PipePlant(uint32_t Xpos, uint32_t Ypos, int32_t d, const char* art1, const char* art2);

    // The value of `timer` at which the plant starts to sink.
    virtual uint32_t sinkStage() const = 0;
    // One update in the open, before sinkStage.
    virtual void outStep() {}
    // The picture has just changed.
    virtual void pictureChanged() {}

  private:
    void stageStep();
    void rise();
    void sink();
    void place();
};
