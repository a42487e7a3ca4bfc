/*
 * Turns a phase order into a list of images and shows them through one picture under its own
 * holder node.
 */
#include "objects/furniture/Flipbook.hpp"

#include <numeric>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"

namespace {

std::vector<uint32_t> inTurn(uint32_t count) {
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    return order;
}

// Order entries count from 0 but picture names from 1, so {2, 1, 0, 1} loads stem 3, 2, 1, 2.
std::vector<ImagePtr> looksOf(const std::string& stem, const std::vector<uint32_t>& order) {
    std::vector<ImagePtr> looks;
    for (uint32_t i : order)
        looks.push_back(Pelko::classGFX->AccessGFX(stem + std::to_string(i + 1)));
    return looks;
}

} // namespace

// Members initialise in declared order: order_, then looks_, then the picture and seat that use
// it. A given order overrides count.
Flipbook::Flipbook(const scene::NodePtr& layer, const std::string& stem, uint32_t count, double x,
                   double y, uint32_t period, std::vector<uint32_t> order)
    : holder_(scene::make<scene::Node>()), order_(order.empty() ? inTurn(count) : std::move(order)),
      looks_(looksOf(stem, order_)), picture_(makePicture(looks_.front(), x, y)),
      seat_(period, uint32_t(order_.size()), *picture_, looks_.data()) {
    holder_->addChild(picture_);
    layer->addChild(holder_);
}
