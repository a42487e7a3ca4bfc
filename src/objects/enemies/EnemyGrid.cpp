#include "objects/enemies/EnemyGrid.hpp"

#include "objects/Numbers.hpp"
#include "objects/enemies/Enemy.hpp"

void EnemyGrid::start(const List& list, uint32_t levelWid) {
    list_ = &list;
    int64_t right = int64_t(levelWid) * 25;
    if (right != levelRight_ || columns_.empty()) {
        clear();
        levelRight_ = right;
        lastColumn_ = int32_t((levelRight_ + 2 * kMargin) / kColumn);
        columns_.resize(size_t(lastColumn()) + 1);
    }
    stale_ = true;
}

void EnemyGrid::stop() {
    list_ = nullptr;
}

// Out of its columns, far out or of another width.
void EnemyGrid::refile(size_t slot) {
    unfile(slot);
    file(slot);
}

void EnemyGrid::removed() {
    stale_ = true;
}

void EnemyGrid::bringUp() {
    if (stale_) catchUp();
    while (spans_.size() < list_->size()) file(spans_.size()); // new entries, highest yet
}

// Brings every filed slot up to the enemy that holds it now, wherever it went since.
void EnemyGrid::catchUp() {
    while (spans_.size() > list_->size()) {
        unfile(spans_.size() - 1);
        spans_.pop_back();
    }
    stale_ = false;
    for (size_t slot = 0, n = spans_.size(); slot < n; ++slot) check(slot);
}

void EnemyGrid::clear() {
    for (auto& column : columns_) column.clear();
    spans_.clear();
    farOnes_ = 0;
}

// Overlap is open (boxes that share an edge do not touch), so a box of width w covers the
// columns of x .. x + w − 1; a box of no width is a point that touches only what holds it.
EnemyGrid::Span EnemyGrid::spanOf(int64_t x, uint64_t wid) const {
    Span s;
    if (tooFar(x, wid)) {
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
    auto [left, right] = coverOf(x, e.eWid);
    note(spans_[slot], e, left, right);
    for (int32_t c = s.first; c <= s.last; ++c) {
        auto& column = columns_[size_t(c)];
        if (newest)
            column.push_back(uint32_t(slot));
        else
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
