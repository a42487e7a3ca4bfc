#include "platform/ScratchMemory.hpp"

#include <malloc.h>

#include <mutex>

namespace {

// Every heap keeps its own free memory, so the fewer, the less stays resident afterwards.
constexpr int kHeaps = 2;
// Blocks below this stay in the heaps (glibc's largest such bound), and the heaps keep up to
// twice as much free at their ends.
constexpr int kKeptBlocks = 32 << 20;
constexpr int kKeptFree = 2 * kKeptBlocks;
constexpr int kUsualBound = 128 * 1024; // glibc's starting value of both

std::mutex mutex;
int users = 0;

} // namespace

ScratchMemory::ScratchMemory() {
    std::lock_guard lock(mutex);
    if (users++ > 0) return;
    mallopt(M_ARENA_MAX, kHeaps);
    mallopt(M_MMAP_THRESHOLD, kKeptBlocks);
    mallopt(M_TRIM_THRESHOLD, kKeptFree);
}

ScratchMemory::~ScratchMemory() {
    std::lock_guard lock(mutex);
    if (--users > 0) return;
    mallopt(M_MMAP_THRESHOLD, kUsualBound);
    mallopt(M_TRIM_THRESHOLD, kUsualBound);
    malloc_trim(0);
}
