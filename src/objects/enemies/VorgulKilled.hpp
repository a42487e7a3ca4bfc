#pragma once
#include <cstdint>
#include <memory>

#include "objects/LiveCount.hpp"
#include "objects/Obj.hpp"
#include "objects/assets/SFX.hpp"
#include "platform/scene/Node.hpp"

// What follows the boss's fall: in a castle the hero walks on to the goal; in the final arena
// the view fades to black and the closing scene is built.
class VorgulKilled : public Obj, public LiveCount<VorgulKilled> {
  public:
    VorgulKilled();
    void Update(uint32_t myID) override;

    static constexpr uint32_t kWait = 130; // frames from the fall to the hand-over

    uint32_t timer = 0;
    std::shared_ptr<scene::Shape> black;
    Sound SFXcomplete;

  private:
    void handOver(uint32_t myID);
    void fadeOut();
};
