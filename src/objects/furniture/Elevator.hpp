#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "objects/Obj.hpp"
#include "platform/scene/Node.hpp"

// A lift: a platform the hero can land on from above only. While he stands on it the lift,
// not gravity, decides his height. It is not part of the tile map, so nothing else stands on
// it and it never blocks from below or the sides. (oX, oY) is the surface's left end.
class Elevator : public Obj {
  public:
    Elevator(uint32_t x, uint32_t y, uint32_t wid, const std::string& graph);

    void Update(uint32_t myID) final;
    // The lift's own motion, run every frame after the carrying rule.
    virtual void Act() {}
    // Lets the hero go: he jumped or walked off, or the lift left the view.
    virtual void free();

    double grav = 0; // vertical speed, pixels a frame, positive downward
    uint32_t wid;
    bool holds = false;
    std::shared_ptr<scene::Picture> GFX;

  private:
    bool landsFromAbove() const;
    void carry();
};
