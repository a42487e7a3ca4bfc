#include "objects/enemies/EnemyGrid.hpp"

#include "objects/Numbers.hpp"
#include "objects/enemies/Enemy.hpp"

void EnemyGrid::start(const List& list, uint32_t levelWid) {
    list_ = &list;
    int64_t right = int64_t(levelWid) * 25;
    if (right != levelRight_ || columns_.empty()) {
        levelRight_ = right;
        columns_.resize(size_t(lastColumn()) + 1);
    }
    stale_ = true;
    questions_ = 0;
}

void EnemyGrid::stop() {
    list_ = nullptr;
}

void EnemyGrid::moved(size_t slot) {
    if (!list_ || stale_ || slot >= spans_.size()) return;
    const Enemy& e = *(*list_)[slot];
    // Still inside the columns it is filed in: those may be more than it needs now, which
    // only adds a candidate that the overlap test turns down.
    int64_t x = num::cut(e.eX), w = std::max<int64_t>(e.eWid, 1);
    const Span& was = spans_[slot];
    if (!was.far && x >= was.left && x + w - 1 <= was.right) return;
    unfile(slot);
    file(slot);
}

void EnemyGrid::removed() {
    stale_ = true;
}

bool EnemyGrid::ready() {
    if (!list_) return false;
    // Filing every enemy costs about what a few walks over the list do: a frame that asks
    // little is answered by walking.
    if (stale_ && ++questions_ <= kWalkedQuestions) return false;
    if (stale_) rebuild();
    while (spans_.size() < list_->size()) file(spans_.size()); // new entries, highest yet
    return farOnes_ == 0;
}

void EnemyGrid::rebuild() {
    for (auto& column : columns_) column.clear();
    spans_.clear();
    farOnes_ = 0;
    stale_ = false;
}

// Overlap is open (boxes that share an edge do not touch), so a box of width w covers the
// columns of x .. x + w − 1; a box of no width is a point that touches only what holds it.
EnemyGrid::Span EnemyGrid::spanOf(int64_t x, uint64_t wid) const {
    Span s;
    // Beyond this the overlap test's 32-bit differences could wrap round.
    if (x <= -kFar || x >= kFar || wid >= uint64_t(kFar)) {
        s.far = true;
        return s;
    }
    s.first = columnOf(x);
    s.last = columnOf(x + int64_t(std::max<uint64_t>(wid, 1)) - 1);
    s.left = s.first == 0 ? 1 - kFar : s.first * kColumn - kMargin;
    s.right = s.last == lastColumn() ? kFar - 1 : (s.last + 1) * kColumn - kMargin - 1;
    return s;
}

// Columns run from kMargin left of the level to kMargin beyond its right end; whatever lies
// further out is filed in the outermost column, where it is still found.
int32_t EnemyGrid::columnOf(int64_t x) const {
    int64_t c = std::max<int64_t>(x + kMargin, 0) / kColumn;
    return int32_t(std::min<int64_t>(c, lastColumn()));
}

int32_t EnemyGrid::lastColumn() const {
    return int32_t((levelRight_ + 2 * kMargin) / kColumn);
}

void EnemyGrid::file(size_t slot) {
    const Enemy& e = *(*list_)[slot];
    Span s = spanOf(num::cut(e.eX), e.eWid);
    if (slot == spans_.size())
        spans_.push_back(s);
    else
        spans_[slot] = s;
    farOnes_ += s.far;
    for (int32_t c = s.first; c <= s.last; ++c) {
        auto& column = columns_[size_t(c)];
        column.insert(std::lower_bound(column.begin(), column.end(), uint32_t(slot)),
                      uint32_t(slot));
    }
}

void EnemyGrid::unfile(size_t slot) {
    Span s = spans_[slot];
    farOnes_ -= s.far;
    for (int32_t c = s.first; c <= s.last; ++c) {
        auto& column = columns_[size_t(c)];
        column.erase(std::lower_bound(column.begin(), column.end(), uint32_t(slot)));
    }
}
