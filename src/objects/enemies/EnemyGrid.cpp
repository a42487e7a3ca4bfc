#include "objects/enemies/EnemyGrid.hpp"


#include "Pelko.hpp"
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

// Only whether one meets counts, so the columns are looked at one after another.
std::optional<bool> EnemyGrid::bouncerMeets(uint32_t asking, int32_t x, int32_t y, uint32_t wid,
                                            uint32_t hei) {
    if (!ready() || tooFar(x, wid)) return std::nullopt;
    auto [from, to] = coverOf(x, wid);
    int32_t first = columnOf(from), last = columnOf(to);
    if (size_t(last - first + 1) > kMostColumns) return std::nullopt;
    const Span* spans = spans_.data();
    for (int32_t c = first; c <= last; ++c)
        for (uint32_t i : columns_[size_t(c)]) {
            const Span& s = spans[i];
            if (s.bounce && i != asking &&
                Pelko::overlap(x, y, wid, hei, s.left, s.top, s.wid, s.hei))
                return true;
        }
    return false;
}

void EnemyGrid::refile(size_t slot) {
    const Enemy& e = *(*list_)[slot];
    Span& was = spans_[slot];
    int64_t x = num::cut(e.eX), y = num::cut(e.eY);
    auto [from, to] = coverOf(x, e.eWid);
    if (was.far || tooFar(x, e.eWid) || tooFar(y, e.eHei) || from < was.from || to > was.to) {
        unfile(slot);
        file(slot);
        return;
    }
    // Still inside the columns it is filed in: those may be more than it needs now, which
    // only adds a candidate that the overlap test turns down.
    note(was, e, from, to, y);
}

// The box in 32 bits: a span that is not far lies well inside them.
void EnemyGrid::note(Span& s, const Enemy& e, int64_t left, int64_t right, int64_t y) {
    s.left = int32_t(left), s.right = int32_t(right), s.top = int32_t(y);
    s.wid = e.eWid, s.hei = e.eHei, s.bounce = e.bounce;
    s.xBits = std::bit_cast<uint64_t>(e.eX), s.yBits = std::bit_cast<uint64_t>(e.eY);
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
    // Most have not changed: those are passed over in a tight loop.
    const std::unique_ptr<Enemy>* enemies = list_->data();
    for (size_t slot = 0, n = spans_.size(); slot < n; ++slot)
        if (!same(spans_[slot], *enemies[slot])) refile(slot);
}

void EnemyGrid::clear() {
    for (auto& column : columns_) column.clear();
    spans_.clear();
    farOnes_ = 0;
}

// Overlap is open (boxes that share an edge do not touch), so a box of width w covers the
// columns of x .. x + w − 1; a box of no width is a point that touches only what holds it.
// Far out also upwards or downwards, where the overlap test's differences could wrap round.
EnemyGrid::Span EnemyGrid::spanOf(const Enemy& e) const {
    Span s;
    int64_t x = num::cut(e.eX);
    if (tooFar(x, e.eWid) || tooFar(num::cut(e.eY), e.eHei)) {
        s.far = true;
        return s;
    }
    auto [from, to] = coverOf(x, e.eWid);
    s.first = columnOf(from);
    s.last = columnOf(to);
    s.from = int32_t(s.first == 0 ? 1 - kFar : s.first * kColumn - kMargin);
    s.to = int32_t(s.last == lastColumn() ? kFar - 1 : (s.last + 1) * kColumn - kMargin - 1);
    return s;
}

// Files the enemy at `slot` anew; one beyond the filed ones goes at the ends of its columns.
void EnemyGrid::file(size_t slot) {
    const Enemy& e = *(*list_)[slot];
    Span s = spanOf(e);
    bool newest = slot == spans_.size();
    if (newest)
        spans_.push_back(s);
    else
        spans_[slot] = s;
    farOnes_ += s.far;
    int64_t x = num::cut(e.eX);
    auto [left, right] = coverOf(x, e.eWid);
    note(spans_[slot], e, left, right, num::cut(e.eY));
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
