#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Enemy;

// Which enemies a box may touch, filed by columns of the level 32 px wide, so that a walker
// meeting others looks at its neighbours rather than at every enemy. It is kept up to date
// during the enemy walk, the one time many contacts are asked for in a frame: the walk tells it
// which enemy was updated, and removals and new entries are seen at the next question. A walk
// with only a few questions is answered by walking the list, which costs less than filing.
// Candidates come highest list index first, as the walks over the whole list go.
class EnemyGrid {
  public:
    using List = std::vector<std::unique_ptr<Enemy>>;
    static constexpr int64_t kColumn = 32;

    // Files every enemy of `list`, which is `levelWid` tiles wide; answers until stop().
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
    struct Span {
        int32_t first = 0, last = -1; // columns filed in; none when first > last
        int64_t from = 0, to = -1;    // the level x those columns cover
        bool far = false;             // too far out to file: no question is answered
    };
    // An enemy in a column, with the level x its box covers, so that those beside a box are
    // passed over without looking at the enemy.
    struct Filed {
        uint32_t slot;
        int32_t left, right;
    };
    static constexpr size_t kMostColumns = 8; // a wider question walks the whole list
    static constexpr int64_t kMargin = 1024;  // filed columns reach this far beyond the level
    static constexpr int64_t kFar = int64_t(1) << 30;
    static constexpr uint32_t kWalkedQuestions = 4;

    bool ready();
    void rebuild();
    void file(size_t slot);
    void unfile(size_t slot);
    Filed& entry(int32_t column, size_t slot);
    static std::pair<int64_t, int64_t> coverOf(int64_t x, uint64_t wid);
    Span spanOf(int64_t x, uint64_t wid) const;
    int32_t columnOf(int64_t x) const;
    int32_t lastColumn() const;

    const List* list_ = nullptr;
    int64_t levelRight_ = 0;
    std::vector<std::vector<Filed>> columns_; // by list index, rising
    std::vector<Span> spans_;                 // by list index, for the filed ones
    size_t farOnes_ = 0;
    bool stale_ = true;      // filed anew at the next question that is not walked
    uint32_t questions_ = 0; // asked in this enemy walk while stale
};

template <class Visit>
std::optional<bool> EnemyGrid::anyFromTop(int32_t x, uint32_t wid, Visit visit) {
    if (!ready()) return std::nullopt;
    Span span = spanOf(x, wid);
    size_t count = size_t(span.last - span.first + 1);
    if (span.far || count > kMostColumns) return std::nullopt;
    auto [from, to] = coverOf(x, wid);
    // Copied, as not every compiler lets a lambda take a structured binding by reference.
    auto beside = [from = from, to = to](const Filed& f) { return f.right < from || f.left > to; };
    // A merge of the columns' lists, downward; an enemy filed in two columns comes once.
    const std::vector<Filed>* column = &columns_[size_t(span.first)];
    std::array<size_t, kMostColumns> left{};
    for (size_t k = 0; k < count; ++k) left[k] = column[k].size();
    for (;;) {
        int64_t top = -1;
        for (size_t k = 0; k < count; ++k)
            if (left[k] > 0) top = std::max<int64_t>(top, column[k][left[k] - 1].slot);
        if (top < 0) return false;
        const Filed* found = nullptr;
        for (size_t k = 0; k < count; ++k)
            if (left[k] > 0 && column[k][left[k] - 1].slot == top) found = &column[k][--left[k]];
        if (!beside(*found) && visit(uint32_t(top))) return true;
    }
}
