/*
 * Builds an animation's pictures once, then swaps the shown one inside a holder node.
 */
#include "objects/furniture/Flipbook.hpp"

#include "objects/assets/GFX.hpp"

Flipbook::Flipbook(const scene::NodePtr& layer, const std::string& stem, uint32_t count, double x,
                   double y)
    : holder_(scene::make<scene::Node>()) {
    for (uint32_t i = 1; i <= count; ++i)
        pictures_.push_back(makePicture(stem + std::to_string(i), x, y));
    // Needs a count of at least 1.
    holder_->addChild(pictures_[0]);
    layer->addChild(holder_);
}

void Flipbook::show(uint32_t index) {
    if (index == frame_) return;
    holder_->removeChild(pictures_[frame_]);
    frame_ = index;
    holder_->addChild(pictures_[frame_]);
}

void Flipbook::advanceEvery(uint32_t& timer, uint32_t period) {
    // The caller owns the timer: with period 20, the 20th call resets it and swaps, wrapping after
    // the last picture.
    if (++timer < period) return;
    timer = 0;
    show((frame_ + 1) % uint32_t(pictures_.size()));
}
