/*
 * Keeps clickable rectangles in a list ordered bottom to top and tracks the one under the pointer
 * by its id. Pointer events enter through handle(), topmostAt() picks the region, and setHovered()
 * shows that region's shade and hides the rest. The shade is shared with the caller's scene, so
 * removing a region also detaches it there.
 */
#include "platform/ClickRegions.hpp"

#include <algorithm>

namespace {

constexpr double kHighlightAlpha = 0.2;

// Right and bottom edges are outside, so a region at x 0 of width 10 and its neighbour at x 10
// never both claim x 10.
bool inside(const ClickRegions::Region& r, double x, double y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

} // namespace

ClickRegions::Id ClickRegions::add(Region region) {
    std::shared_ptr<scene::Shape> shade;
    if (region.highlight) {
        shade = scene::make<scene::Shape>();
        shade->fillRect(region.x, region.y, region.width, region.height, 0xFFFFFF, kHighlightAlpha,
                        region.cornerRadius);
        shade->visible = false;
    }
    Id id = nextId_++;
    entries_.push_back({id, std::move(region), std::move(shade)});
    return id;
}

void ClickRegions::remove(Id id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](auto& e) { return e.id == id; });
    if (it == entries_.end()) return;
    if (it->shade) it->shade->removeFromParent();
    // Forgotten here so that the next pointer move can light up whatever lay underneath.
    if (hovered_ == id) hovered_ = kNone;
    entries_.erase(it);
}

void ClickRegions::clear() {
    while (!entries_.empty()) remove(entries_.back().id);
}

std::shared_ptr<scene::Shape> ClickRegions::highlight(Id id) const {
    const Entry* e = find(id);
    return e ? e->shade : nullptr;
}

const ClickRegions::Entry* ClickRegions::find(Id id) const {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const ClickRegions::Entry* ClickRegions::topmostAt(double x, double y) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (inside(it->region, x, y)) return &*it;
    return nullptr;
}

void ClickRegions::setHovered(Id id) {
    // Moves within one region stop here, leaving the shades alone.
    if (id == hovered_) return;
    for (auto& e : entries_)
        if (e.shade) e.shade->visible = e.id == id;
    hovered_ = id;
}

void ClickRegions::pointerMove(double x, double y) {
    const Entry* e = topmostAt(x, y);
    setHovered(e ? e->id : kNone);
}

void ClickRegions::pointerDown(double x, double y) {
    // A press may arrive without a move before it, so hover is brought up to date first.
    pointerMove(x, y);
    const Entry* e = topmostAt(x, y);
    if (!e || !e->region.onClick) return;
    // Run from a copy, since erasing the entry would destroy the function while it executes.
    auto action = e->region.onClick; // the action may remove its own region, or all of us
    action();
}

bool ClickRegions::handle(const InputEvent& e) {
    if (e.kind == InputEvent::PointerMove)
        pointerMove(e.x, e.y);
    else if (e.kind == InputEvent::PointerDown)
        pointerDown(e.x, e.y);
    else
        return false;
    return true;
}

bool ClickRegions::wantsHandCursor() const {
    // With nothing hovered the id is kNone, which find() does not match, so the answer is false.
    const Entry* e = find(hovered_);
    return e && e->region.handCursor;
}
