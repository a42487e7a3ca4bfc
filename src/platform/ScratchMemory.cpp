#include "platform/ScratchMemory.hpp"

#include <malloc.h>

#include <mutex>

namespace {

// Every heap keeps its own free memory, so the fewer, the less stays resident afterwards.
constexpr int kHeaps = 2;
// Blocks below this stay in the heaps, and the heaps keep up to twice as much free at their
// ends. A full view's drawing surface at 2x (2.4 MB) is below it; the few at 3x and above get
// pages of their own: kept in the heaps, they leave holes between the pictures that stay, which
// held 10 to 20 MB more through play after a first start at 3x.
constexpr int kKeptBlocks = 4 << 20;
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
