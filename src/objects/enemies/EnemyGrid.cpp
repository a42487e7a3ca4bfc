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
    auto [from, to] = coverOf(num::cut(e.eX), e.eWid);
    const Span& was = spans_[slot];
    if (was.far || e.eWid >= kFar || from < was.from || to > was.to) {
        unfile(slot);
        file(slot);
        return;
    }
    // Still inside the columns it is filed in: those may be more than it needs now, which
    // only adds a candidate that the overlap test turns down.
    for (int32_t c = was.first; c <= was.last; ++c) {
        Filed& f = entry(c, slot);
        f.left = int32_t(from), f.right = int32_t(to);
    }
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
    auto [from, to] = coverOf(x, wid);
    s.first = columnOf(from);
    s.last = columnOf(to);
    s.from = s.first == 0 ? 1 - kFar : s.first * kColumn - kMargin;
    s.to = s.last == lastColumn() ? kFar - 1 : (s.last + 1) * kColumn - kMargin - 1;
    return s;
}

// The level x a box covers: x .. x + wid − 1, or x itself for a box of no width.
std::pair<int64_t, int64_t> EnemyGrid::coverOf(int64_t x, uint64_t wid) {
    return {x, x + int64_t(std::max<uint64_t>(std::min<uint64_t>(wid, uint64_t(kFar)), 1)) - 1};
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

// Files the enemy at `slot` anew; one beyond the filed ones goes at the ends of its columns.
void EnemyGrid::file(size_t slot) {
    const Enemy& e = *(*list_)[slot];
    int64_t x = num::cut(e.eX);
    Span s = spanOf(x, e.eWid);
    bool newest = slot == spans_.size();
    if (newest)
        spans_.push_back(s);
    else
        spans_[slot] = s;
    farOnes_ += s.far;
    auto [from, to] = coverOf(x, e.eWid);
    Filed f{uint32_t(slot), int32_t(from), int32_t(to)};
    for (int32_t c = s.first; c <= s.last; ++c) {
        auto& column = columns_[size_t(c)];
        if (newest) {
            column.push_back(f);
            continue;
        }
        auto at = std::lower_bound(column.begin(), column.end(), f.slot,
                                   [](const Filed& g, uint32_t k) { return g.slot < k; });
        column.insert(at, f);
    }
}

EnemyGrid::Filed& EnemyGrid::entry(int32_t column, size_t slot) {
    auto& list = columns_[size_t(column)];
    return *std::lower_bound(list.begin(), list.end(), uint32_t(slot),
                             [](const Filed& g, uint32_t k) { return g.slot < k; });
}

void EnemyGrid::unfile(size_t slot) {
    Span s = spans_[slot];
    farOnes_ -= s.far;
    for (int32_t c = s.first; c <= s.last; ++c)
        columns_[size_t(c)].erase(columns_[size_t(c)].begin() +
                                  (&entry(c, slot) - columns_[size_t(c)].data()));
}
