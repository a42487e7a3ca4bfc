#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AppTypes.hpp"
#include "platform/scene/Node.hpp"

// Rectangles of the view that answer the pointer: a click runs the region's action, and while
// the pointer is over a region its highlight shows and the pointer may turn into a hand.
// Where regions overlap, the one added last is on top and alone receives the pointer.
class ClickRegions {
  public:
    using Id = uint32_t;

    struct Region {
        double x = 0, y = 0, width = 0, height = 0; // view pixels
        std::function<void()> onClick;
        bool highlight = true; // a white veil at 20% over the region while hovered
        bool handCursor = true;
        double cornerRadius = 0; // of the veil, to match a rounded panel under it
    };

    Id add(Region region);
    // Takes the region away, its highlight out of the scene included. Unknown ids are ignored.
    void remove(Id id);
    void clear();

    // The region's highlight (hidden until hovered), for the caller to put into its scene at
    // the region's place; nullptr for a region without one.
    std::shared_ptr<scene::Shape> highlight(Id id) const;

    // Pointer positions in view pixels. A click may add or remove regions, or destroy this
    // object: nothing here touches it after the action ran.
    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    // Passes the pointer events on to the two above; returns whether the event was one.
    bool handle(const InputEvent& e);

    bool wantsHandCursor() const;
    bool hovering(Id id) const { return hovered_ == id && hovered_ != kNone; }

  private:
    struct Entry {
        Id id;
        Region region;
        std::shared_ptr<scene::Shape> shade;
    };
    static constexpr Id kNone = 0;

    const Entry* find(Id id) const;
    const Entry* topmostAt(double x, double y) const;
    void setHovered(Id id);

    std::vector<Entry> entries_; // bottom to top
    Id nextId_ = 1;
    Id hovered_ = kNone;
};
