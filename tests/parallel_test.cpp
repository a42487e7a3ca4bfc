// Work spread over threads: every piece runs once, progress only grows, failures come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/Parallel.hpp"

namespace {

TEST(InParallel, RunsEveryPieceOnceAndCountsThemDone) {
    // The counts cover no pieces at all, one piece for four threads, one thread, zero threads, and
    // more pieces than threads.
    struct Case {
        size_t count, threads;
    } cases[] = {{0, 4}, {1, 4}, {50, 1}, {50, 0}, {200, 8}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> runs(c.count);
        // Filled from the progress callback without a lock, so this relies on inParallel not
        // running that callback on two threads at once.
        std::vector<size_t> told;
        inParallel(
            c.count, c.threads, [&](size_t i) { ++runs[i]; },
            [&](size_t done) { told.push_back(done); });
        for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i], 1) << c.count << " piece " << i;
        // Equal neighbours would pass here; a drop fails.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end())) << c.count;
        if (c.count > 0) {
            // Fatal, because back() on an empty vector is undefined.
            ASSERT_FALSE(told.empty()) << c.count;
            EXPECT_EQ(told.back(), c.count);
        } else {
            EXPECT_TRUE(told.empty());
        }
    }
}

TEST(InParallel, AFailureIsThrownAfterTheRestHaveRun) {
    std::atomic<int> ran = 0;
    auto work = [&](size_t i) {
        // Counted before the throw, so piece 3 is among the 40.
        ++ran;
        if (i == 3) throw std::runtime_error("piece 3 broke");
    };
    try {
        inParallel(40, 4, work);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "piece 3 broke");
    }
    EXPECT_EQ(ran, 40);
}

} // namespace
