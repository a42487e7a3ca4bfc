#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "objects/Numbers.hpp"
#include "objects/enemies/Enemy.hpp"

// Which enemies a box may touch, filed by columns of the level 32 px wide, so that a walker
// meeting others looks at its neighbours rather than at every enemy. It answers during the enemy
// walk, the one time many contacts are asked for in a frame: the walk tells it which enemy was
// updated, and new entries are filed as they come. What happened to the list in between (moves,
// removals, other entries in a slot) is caught up at the first question of a walk, or the first
// after a removal, by checking every slot against its filed place; most have not moved, so the
// filing lasts from frame to frame. Candidates come highest list index first, as the walks over
// the whole list go.
class EnemyGrid {
  public:
    using List = std::vector<std::unique_ptr<Enemy>>;
    static constexpr int64_t kColumn = 32;

    // Answers about the enemies of `list`, which is `levelWid` tiles wide, until stop().
    void start(const List& list, uint32_t levelWid);
    void stop();
    // The enemy at `slot` may stand elsewhere or have another size now.
    void moved(size_t slot);
    // An enemy left the list: every index above it moved down.
    void removed();

    // Calls visit(i) for each enemy i whose box may meet the columns x .. x + wid − 1 (at any
    // height), from the highest index down, until visit returns true; returns whether one did.
    // The enemy being updated stands where it stood before its update.
    // Empty when the grid cannot tell (not started, a box too wide or too far out for columns):
    // then the caller walks the whole list.
    template <class Visit> std::optional<bool> anyFromTop(int32_t x, uint32_t wid, Visit visit);

  private:
    // Where an enemy is filed, with the level x its box covers, so that those beside a box
    // are passed over without looking at the enemy.
    struct Span {
        int32_t first = 0, last = -1; // columns filed in; none when first > last
        int64_t from = 0, to = -1;    // the level x those columns cover
        int64_t left = 0, right = -1; // the level x the box covered when last told
        uint64_t xBits = 0;           // the enemy's x and width when last told, bit for bit:
        uint32_t wid = 0;             // one that has not moved is passed over at a glance
        bool far = false;             // too far out to file: no question is answered
    };
    static constexpr size_t kMostColumns = 8; // a wider question walks the whole list
    static constexpr int64_t kMargin = 1024;  // filed columns reach this far beyond the level
    static constexpr int64_t kFar = int64_t(1) << 30;

    bool ready();
    void bringUp();
    void catchUp();
    void check(size_t slot); // the filed slot against the enemy in it
    static bool same(const Span& s, const Enemy& e);
    static uint64_t bitsOf(double v);
    static bool slid(Span& s, const Enemy& e);
    void clear();
    void file(size_t slot);
    void unfile(size_t slot);
    void refile(size_t slot);
    static void note(Span& s, const Enemy& e, int64_t left, int64_t right);
    static std::pair<int64_t, int64_t> coverOf(int64_t x, uint64_t wid);
    static bool tooFar(int64_t x, uint64_t wid);
    Span spanOf(int64_t x, uint64_t wid) const;
    int32_t columnOf(int64_t x) const;
    int32_t lastColumn() const;

    const List* list_ = nullptr;
    int64_t levelRight_ = 0;
    int32_t lastColumn_ = 0;
    std::vector<std::vector<uint32_t>> columns_; // list indices, rising
    std::vector<Span> spans_;                    // by list index, for the filed ones
    size_t farOnes_ = 0;
    bool stale_ = true; // the slots are checked against the list at the next question
};

// Asked after every update of the walk: most enemies stand still, so this much is inline.
inline void EnemyGrid::moved(size_t slot) {
    if (list_ && !stale_ && slot < spans_.size()) check(slot);
}

// Asked at every question: between changes of the list it costs a few tests.
inline bool EnemyGrid::ready() {
    if (!list_) return false;
    if (stale_ || spans_.size() < list_->size()) bringUp();
    return farOnes_ == 0;
}

inline void EnemyGrid::check(size_t slot) {
    Span& s = spans_[slot];
    const Enemy& e = *(*list_)[slot];
    if (!same(s, e) && !slid(s, e)) refile(slot);
}

// Copied, as the web build's library has no bit_cast.
inline uint64_t EnemyGrid::bitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Equal bits give the same box; a far one is always looked at again.
inline bool EnemyGrid::same(const Span& s, const Enemy& e) {
    return bitsOf(e.eX) == s.xBits && e.eWid == s.wid && !s.far;
}

// What a walker does most frames: it moved and is still inside the columns it is filed in.
// Those may be more than it needs now, which only adds a candidate that the overlap test
// turns down.
inline bool EnemyGrid::slid(Span& s, const Enemy& e) {
    if (e.eWid != s.wid || s.far) return false;
    auto [left, right] = coverOf(num::cut(e.eX), s.wid);
    if (left < s.from || right > s.to) return false;
    note(s, e, left, right);
    return true;
}

inline void EnemyGrid::note(Span& s, const Enemy& e, int64_t left, int64_t right) {
    s.left = left, s.right = right;
    s.xBits = bitsOf(e.eX), s.wid = e.eWid;
}

// The level x a box covers: x .. x + wid − 1, or x itself for a box of no width.
inline std::pair<int64_t, int64_t> EnemyGrid::coverOf(int64_t x, uint64_t wid) {
    return {x, x + int64_t(std::max<uint64_t>(std::min<uint64_t>(wid, uint64_t(kFar)), 1)) - 1};
}

// Beyond this the overlap test's 32-bit differences could wrap round.
inline bool EnemyGrid::tooFar(int64_t x, uint64_t wid) {
    return x <= -kFar || x >= kFar || wid >= uint64_t(kFar);
}

// Columns run from kMargin left of the level to kMargin beyond its right end; whatever lies
// further out is filed in the outermost column, where it is still found.
inline int32_t EnemyGrid::columnOf(int64_t x) const {
    int64_t c = std::max<int64_t>(x + kMargin, 0) / kColumn;
    return int32_t(std::min<int64_t>(c, lastColumn()));
}

inline int32_t EnemyGrid::lastColumn() const {
    return lastColumn_;
}

template <class Visit>
std::optional<bool> EnemyGrid::anyFromTop(int32_t x, uint32_t wid, Visit visit) {
    if (!ready() || tooFar(x, wid)) return std::nullopt;
    auto [from, to] = coverOf(x, wid);
    int32_t first = columnOf(from);
    size_t count = size_t(columnOf(to) - first + 1);
    if (count > kMostColumns) return std::nullopt;
    // Copied, as not every compiler lets a lambda take a structured binding by reference.
    auto beside = [from = from, to = to](const Span& s) { return s.right < from || s.left > to; };
    const std::vector<uint32_t>* column = &columns_[size_t(first)];
    if (count == 1) { // most questions: a walker's probe is 2 px wide
        for (size_t k = column->size(); k-- > 0;) {
            uint32_t i = (*column)[k];
            if (!beside(spans_[i]) && visit(i)) return true;
        }
        return false;
    }
    // A merge of the columns' lists, downward; an enemy filed in two columns comes once.
    std::array<size_t, kMostColumns> left{};
    for (size_t k = 0; k < count; ++k) left[k] = column[k].size();
    for (;;) {
        int64_t top = -1;
        for (size_t k = 0; k < count; ++k)
            if (left[k] > 0) top = std::max<int64_t>(top, column[k][left[k] - 1]);
        if (top < 0) return false;
        for (size_t k = 0; k < count; ++k)
            if (left[k] > 0 && column[k][left[k] - 1] == top) --left[k];
        if (!beside(spans_[size_t(top)]) && visit(uint32_t(top))) return true;
    }
}
