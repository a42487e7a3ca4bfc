#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// Hands jobs of known cost to worker threads so that the cost of the jobs running at once stays
// within a budget: a worker takes the costliest waiting job that still fits, and waits when
// none does. A job dearer than the whole budget runs once nothing else does.
class BudgetQueue {
  public:
    BudgetQueue(std::vector<int64_t> costs, int64_t budget);

    // The next job's index, once one fits; nullopt when every job has been taken.
    std::optional<size_t> take();
    // Gives the job's share of the budget back.
    void finish(size_t job);

  private:
    std::vector<int64_t> costs_;
    std::vector<size_t> waiting_; // costliest first
    int64_t budget_;
    int64_t running_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
};
