#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

// One picture and the few images it takes turns showing, all fetched when the owner is made,
// so that animating only swaps an image and never loads one during play.
class Frames {
  public:
    Frames(std::initializer_list<const char*> names, size_t first = 0);

    void show(size_t index);
    // Counts `wait` up and, at `every`, shows the other of two pictures and starts again.
    // Returns whether it changed the picture.
    bool flip(uint32_t& wait, uint32_t every);
    // Three pictures shown back and forth, `hold` updates each: the third, second, first,
    // second, and round again; `wait` counts the updates of one round.
    // The hold is fixed per kind, so the counting costs no division.
    template <uint32_t hold> void swing(uint32_t& wait);
    size_t shown() const { return shown_; }
    size_t count() const { return images_.size(); }
    // Puts the picture's top-left corner at (x, y); mirrored, it is flipped about its left
    // edge and moved `shift` to the right, so that it covers about the same place.
    void place(double x, double y, bool mirrored = false, double shift = 0);

    std::shared_ptr<scene::Picture> picture;

  private:
    std::vector<ImagePtr> images_;
    size_t shown_;
};

template <uint32_t hold> void Frames::swing(uint32_t& wait) {
    ++wait;
    if (wait % hold == 0) {
        int32_t step = int32_t(wait / hold);
        show(size_t(step > 2 ? step - 2 : 2 - step));
    }
    if (wait == 4 * hold) wait = 0;
}
