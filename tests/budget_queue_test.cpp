#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/BudgetQueue.hpp"

namespace {

// Jobs taken one after another with nothing finished in between, as far as the budget lets.
std::vector<size_t> takenAtOnce(BudgetQueue& queue, size_t count) {
    std::vector<size_t> taken;
    for (size_t i = 0; i < count; ++i) taken.push_back(*queue.take());
    return taken;
}

TEST(BudgetQueue, TakesTheCostliestJobThatStillFits) {
    struct Case {
        std::vector<int64_t> costs;
        int64_t budget;
        std::vector<size_t> firstTaken;
    };
    for (const Case& c : {
             Case{{5, 1, 8, 3}, 10, {2, 1}},    // 8, then only 1 fits beside it
             Case{{4, 4, 2, 4}, 10, {0, 1, 2}}, // equal costs in their order
             Case{{30, 2, 3}, 10, {0}},         // dearer than the budget: alone
             Case{{0, 0, 9}, 9, {2, 0, 1}},     // free jobs always fit
         }) {
        BudgetQueue queue(c.costs, c.budget);
        EXPECT_EQ(takenAtOnce(queue, c.firstTaken.size()), c.firstTaken) << c.budget;
    }
}

TEST(BudgetQueue, AJobThatDoesNotFitWaitsForAFinish) {
    BudgetQueue queue({6, 5}, 10);
    ASSERT_EQ(queue.take(), 0u);
    auto next = std::async(std::launch::async, [&] { return queue.take(); });
    EXPECT_EQ(next.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    queue.finish(0);
    EXPECT_EQ(next.get(), 1u);
    queue.finish(1);
    EXPECT_EQ(queue.take(), std::nullopt);
}

// Many workers at once: every job runs exactly once, and what runs together stays within the
// budget unless a job runs alone.
TEST(BudgetQueue, WorkersTogetherKeepWithinTheBudget) {
    std::vector<int64_t> costs;
    for (int i = 0; i < 400; ++i) costs.push_back(i % 7 == 0 ? 40 : i % 13);
    constexpr int64_t kBudget = 30;
    BudgetQueue queue(costs, kBudget);
    std::mutex mutex;
    int64_t running = 0, jobsRunning = 0;
    bool overBudget = false;
    std::vector<int> runs(costs.size());
    auto work = [&] {
        while (std::optional<size_t> job = queue.take()) {
            {
                std::lock_guard lock(mutex);
                running += costs[*job], ++jobsRunning, ++runs[*job];
                overBudget = overBudget || (jobsRunning > 1 && running > kBudget);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            {
                std::lock_guard lock(mutex);
                running -= costs[*job], --jobsRunning;
            }
            queue.finish(*job);
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < 8; ++t) workers.emplace_back(work);
    }
    EXPECT_FALSE(overBudget);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), std::ssize(runs));
}

} // namespace
