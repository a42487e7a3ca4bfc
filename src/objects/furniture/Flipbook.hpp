#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.hpp"

// The frames of a small animation at one spot, all made up front. A holder of its own on the
// layer keeps the one shown, so animating only swaps a picture in a one-child group and never
// searches a busy layer.
class Flipbook {
  public:
    // Pictures `stem` + 1 ... `stem` + count at (x, y) in `layer`, showing the first.
    Flipbook(const scene::NodePtr& layer, const std::string& stem, uint32_t count, double x,
             double y);

    void show(uint32_t index);
    // Counts `timer` up; each time it reaches `period` the next frame shows and it restarts.
    void advanceEvery(uint32_t& timer, uint32_t period);

    uint32_t frame() const { return frame_; }
    const scene::NodePtr& holder() const { return holder_; }
    const std::shared_ptr<scene::Picture>& picture(uint32_t index) const {
        return pictures_[index];
    }

  private:
    scene::NodePtr holder_;
    std::vector<std::shared_ptr<scene::Picture>> pictures_;
    uint32_t frame_ = 0;
};
