#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/Reel.hpp"
#include "platform/scene/Node.hpp"

// A small animation at one spot that runs by itself: pictures `stem` + 1 ... `stem` + count,
// shown in the given order, each for `period` frames of play, then round again. Its holder on
// the layer keeps one picture whose image changes, so the layer itself is never touched.
class Flipbook {
  public:
    // `order`: the picture (0 is the first) of each phase; empty: every picture once in turn.
    Flipbook(const scene::NodePtr& layer, const std::string& stem, uint32_t count, double x,
             double y, uint32_t period, std::vector<uint32_t> order = {});

    uint32_t frame() const { return order_[seat_.phase()]; } // the picture shown now
    const scene::NodePtr& holder() const { return holder_; }

  private:
    scene::NodePtr holder_;
    std::vector<uint32_t> order_;
    std::vector<ImagePtr> looks_; // the image of each phase
    std::shared_ptr<scene::Picture> picture_;
    Reel::Seat seat_;
};
