#pragma once
#include <cstddef>
#include <functional>

// Runs work(0) to work(count - 1) on up to `maxThreads` threads, fewer on a smaller machine, and
// returns when all are done. `progress` is told how many have finished so far, on the calling
// thread. The first exception a piece of work throws is thrown again here once all are done.
void inParallel(size_t count, size_t maxThreads, const std::function<void(size_t index)>& work,
                const std::function<void(size_t done)>& progress = {});
