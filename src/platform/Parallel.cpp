/*
 * Workers take indexes from one shared counter, so a slow piece of work holds up only its own
 * thread, while the calling thread waits and reports progress. One mutex guards both the finished
 * count and the first failure.
 */
#include "platform/Parallel.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void inParallel(size_t count, size_t maxThreads, const std::function<void(size_t index)>& work,
                const std::function<void(size_t done)>& progress) {
    std::atomic<size_t> next = 0;
    size_t done = 0;
    std::exception_ptr error;
    std::mutex mutex;
    std::condition_variable changed;
    auto worker = [&] {
        // Each worker draws one index too many before it stops: with 3 pieces and 2 workers,
        // `next` ends at 5.
        for (size_t i; (i = next++) < count;) {
            std::exception_ptr failure;
            try {
                work(i);
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard lock(mutex);
            if (failure && !error) error = failure;
            ++done;
            changed.notify_one();
        }
    };
    const size_t cores = std::max<size_t>(std::thread::hardware_concurrency(), 1);
    // Declared after the state the workers refer to, so that if `progress` throws they are joined
    // before that state goes.
    std::vector<std::jthread> workers;
    for (size_t t = 0; t < std::min({cores, std::max<size_t>(maxThreads, 1), count}); ++t)
        workers.emplace_back(worker);
    std::unique_lock lock(mutex);
    for (size_t told = 0; told < count;) {
        changed.wait(lock, [&] { return done > told; });
        told = done;
        if (progress) {
            // Workers can finish pieces while `progress` runs; those are told together in the next
            // call.
            lock.unlock();
            progress(told);
            lock.lock();
        }
    }
    lock.unlock();
    workers.clear();
    if (error) std::rethrow_exception(error);
}
