#pragma once
#include <cstdint>

// How many objects of the kind `T` exist right now. A search of the lists for one of them
// costs a type test per entry; when none exists, it need not be made.
template <class T> class LiveCount {
  public:
    static uint32_t live() { return count_; }

  protected:
    LiveCount() { ++count_; }
    LiveCount(const LiveCount&) { ++count_; }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --count_; }

  private:
    static inline uint32_t count_ = 0;
};
