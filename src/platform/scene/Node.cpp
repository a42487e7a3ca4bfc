/*
 * Keeps the node tree consistent: a parent holds its children by shared pointer, a child points
 * back with a raw parent_, and both sides change together. Adding a node first detaches it from
 * its old parent, so it sits in one list at most. ChildList keeps the order in one vector whose
 * unused front slots are null.
 */
#include "platform/scene/Node.hpp"

#include <algorithm>

namespace scene {

void ChildList::insert(size_t index, NodePtr child) {
    if (index == 0 && first_ == 0) {
        // The front room grows with the list, so repeated adding at the bottom shifts the vector
        // only now and then: 10 children get 10 null slots, and first_ becomes 10.
        size_t room = std::max<size_t>(4, size());
        slots_.insert(slots_.begin(), room, nullptr);
        first_ = room;
    }
    if (index == 0)
        slots_[--first_] = std::move(child);
    else
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(first_ + index),
                      std::move(child));
}

void ChildList::erase(size_t index) {
    // The bottom slot is released and becomes front room; nothing is shifted.
    if (index == 0)
        slots_[first_++].reset();
    else
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(first_ + index));
    if (empty()) clear();
}

void ChildList::clear() {
    slots_.clear();
    first_ = 0;
}

Node::~Node() {
    for (auto& c : children_) c->parent_ = nullptr; // children may outlive us
}

void Node::addChild(const NodePtr& child) {
    addChildAt(child, children_.size());
}

void Node::addChildAt(const NodePtr& child, size_t index) {
    if (!child || child.get() == this) return;
    NodePtr keep = child; // removing from an old parent must not destroy it
    keep->removeFromParent();
    // Clamped only after the removal, which may have shortened this very list: with 3 children,
    // moving the bottom one to index 3 puts it at 2, the new top.
    index = std::min(index, children_.size());
    keep->parent_ = this;
    children_.insert(index, std::move(keep));
}

void Node::removeChild(const NodePtr& child) {
    if (child && child->parent_ == this) child->removeFromParent();
}

void Node::removeFromParent() {
    if (!parent_) return;
    // The search below needs no stop, since a set parent_ means this node is in that list.
    ChildList& siblings = parent_->children_;
    // From the end: what is taken away is most often what was added last.
    size_t index = siblings.size() - 1;
    while (siblings[index].get() != this) --index;
    parent_ = nullptr;
    siblings.erase(index); // may drop the last hold on this node: nothing follows
}

void Node::removeAllChildren() {
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

bool Node::contains(const NodePtr& child) const {
    return indexOf(child) < children_.size();
}

size_t Node::indexOf(const NodePtr& child) const {
    // The range holds no null child, so a null argument counts as absent.
    auto it = std::find(children_.begin(), children_.end(), child);
    return static_cast<size_t>(it - children_.begin());
}

void Shape::fillRect(double l, double t, double w, double h, uint32_t rgb, double a,
                     double radius) {
    kind = Kind::Rect;
    left = l, top = t, width = w, height = h, colour = rgb, fillAlpha = a;
    // At most half the shorter side: a 100 by 20 rectangle asked for radius 30 gets 10.
    cornerRadius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    stops.clear();
}

void Shape::fillLinearGradient(double l, double t, double w, double h, std::vector<Stop> s) {
    kind = Kind::LinearGradient;
    left = l, top = t, width = w, height = h;
    stops = std::move(s);
}

void Shape::fillRadialGradient(double cx, double cy, double radius, std::vector<Stop> s) {
    kind = Kind::RadialGradient;
    // Centre (50, 40) with radius 10 gives left 40, top 30 and a side of 20.
    left = cx - radius, top = cy - radius, width = height = 2 * radius;
    stops = std::move(s);
}

} // namespace scene
