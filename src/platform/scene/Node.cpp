/*
 * Keeps both directions of the tree in step: a parent owns its children through shared pointers,
 * and a child's plain pointer back is cleared when it leaves the list. Insertion goes through
 * addChildAt, which detaches the child from its old parent first, so a node sits in at most one
 * list.
 */
#include "platform/scene/Node.hpp"

#include <algorithm>

namespace scene {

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
    // Clamped after the removal, which may have shortened this same list: re-adding one of three
    // children with index 3 puts it at index 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = this;
}

void Node::removeChild(const NodePtr& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    children_.erase(it);
}

void Node::removeFromParent() {
    // A set parent_ means that a shared pointer to this node exists, as shared_from_this requires.
    if (parent_) parent_->removeChild(shared_from_this());
}

void Node::removeAllChildren() {
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

bool Node::contains(const NodePtr& child) const {
    return indexOf(child) < children_.size();
}

size_t Node::indexOf(const NodePtr& child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return static_cast<size_t>(it - children_.begin());
}

void Shape::fillRect(double l, double t, double w, double h, uint32_t rgb, double a,
                     double radius) {
    kind = Kind::Rect;
    left = l, top = t, width = w, height = h, colour = rgb, fillAlpha = a;
    // A 100 by 20 rectangle with radius 50 gets 10. Neither side may be negative, as clamp needs
    // an upper bound of at least 0.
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
    left = cx - radius, top = cy - radius, width = height = 2 * radius;
    stops = std::move(s);
}

} // namespace scene
