/*
 * Waiting jobs are indices sorted by cost; take() moves one out under the mutex and adds its cost
 * to running_, and finish() subtracts it again and wakes the waiting workers, so a taken job needs
 * exactly one finish().
 */
#include "platform/BudgetQueue.hpp"

#include <algorithm>
#include <numeric>

BudgetQueue::BudgetQueue(std::vector<int64_t> costs, int64_t budget)
    : costs_(std::move(costs)), waiting_(costs_.size()), budget_(budget) {
    std::iota(waiting_.begin(), waiting_.end(), size_t(0));
    // Equal costs keep their given order.
    std::stable_sort(waiting_.begin(), waiting_.end(),
                     [this](size_t a, size_t b) { return costs_[a] > costs_[b]; });
}

std::optional<size_t> BudgetQueue::take() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (waiting_.empty()) return std::nullopt;
        // With budget 10 and 6 running, waiting costs 8, 5, 4 give the 4.
        auto fits = std::find_if(waiting_.begin(), waiting_.end(), [this](size_t job) {
            return running_ == 0 || running_ + costs_[job] <= budget_;
        });
        if (fits != waiting_.end()) {
            size_t job = *fits;
            waiting_.erase(fits);
            running_ += costs_[job];
            return job;
        }
        // Reached only while something runs, so a finish() is still to come.
        freed_.wait(lock);
    }
}

void BudgetQueue::finish(size_t job) {
    {
        std::lock_guard lock(mutex_);
        running_ -= costs_[job];
    }
    freed_.notify_all();
}
