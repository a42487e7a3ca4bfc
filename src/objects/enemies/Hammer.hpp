#pragma once
#include <cstdint>
#include <memory>

#include "objects/Obj.hpp"
#include "platform/scene/Node.hpp"

class HammerShellkin;

// A hammer: held up in its thrower's hand for 30 updates, then thrown in an arc toward where
// the thrower faces. Nothing the hero does touches it. It vanishes with its thrower unless it
// has been flying for 70 updates.
class Hammer : public Obj {
  public:
    explicit Hammer(const HammerShellkin& thrower);
    void Update(uint32_t myID) override;

    std::shared_ptr<const HammerShellkin*> Shellkin;
    uint32_t waiter = 0;
    double movX = 0, movY = 0;
    scene::NodePtr holder;

  private:
    void hold(const HammerShellkin& thrower);
    void fly();
    bool gone() const;
};
