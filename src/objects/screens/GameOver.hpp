#pragma once
#include <cstdint>
#include <memory>

#include "objects/Obj.hpp"
#include "objects/assets/SFX.hpp"
#include "platform/scene/Node.hpp"

// Drawn over the still-running level when the last life is lost: continue or quit.
class GameOver : public Obj {
  public:
    GameOver();
    void Update(uint32_t myID) override;

    uint32_t timer = 0;
    uint32_t sel = 0;
    std::shared_ptr<scene::Picture> gameover, entryContinue, entryQuit;
    Sound SFXgameover;

  private:
    void confirmContinue();
    void confirmQuit();
};
