#pragma once

// While one of these lives, blocks that threads take and give back by the megabyte (the
// rasteriser's drawing surfaces) stay in malloc's heaps for the next taker, instead of going back
// to the system at each free and having every page faulted in again. Once the last one goes,
// malloc's usual bounds come back and the heaps give their free pages back.
class ScratchMemory {
  public:
    ScratchMemory();
    ~ScratchMemory();
    ScratchMemory(const ScratchMemory&) = delete;
    ScratchMemory& operator=(const ScratchMemory&) = delete;
};
