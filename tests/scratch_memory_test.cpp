// Big blocks stay in malloc's heaps only while scratch memory is asked for.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>

#include "platform/ScratchMemory.hpp"

namespace {

// Whether a block of 2 MB (about a full view's drawing surface at 2x), taken and given back at
// once, got pages of its own.
bool aBigBlockIsMappedApart() {
    static void* volatile block; // kept in sight, so that the compiler leaves malloc in place
    const size_t before = mallinfo2().hblks;
    block = std::malloc(2 << 20);
    const bool mapped = mallinfo2().hblks > before;
    std::free(block);
    return mapped;
}

// GCC says so with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(ScratchMemory, BigBlocksStayInTheHeapsOnlyWhileOneLives) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer brings an allocator of its own";
    { const ScratchMemory before; } // glibc's own bound would have moved with the test's blocks
    EXPECT_TRUE(aBigBlockIsMappedApart());
    {
        const ScratchMemory outer;
        EXPECT_FALSE(aBigBlockIsMappedApart());
        { const ScratchMemory inner; }
        EXPECT_FALSE(aBigBlockIsMappedApart()) << "the outer one still lives";
    }
    EXPECT_TRUE(aBigBlockIsMappedApart());
}

} // namespace
