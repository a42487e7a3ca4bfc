// Big blocks stay in malloc's heaps only while scratch memory is asked for.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>

#include "platform/ScratchMemory.hpp"

namespace {

// Whether a block of a few MB, taken and given back at once, got pages of its own.
bool aBigBlockIsMappedApart() {
    static void* volatile block; // kept in sight, so that the compiler leaves malloc in place
    const size_t before = mallinfo2().hblks;
    block = std::malloc(4 << 20);
    const bool mapped = mallinfo2().hblks > before;
    std::free(block);
    return mapped;
}

TEST(ScratchMemory, BigBlocksStayInTheHeapsOnlyWhileOneLives) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings an allocator of its own";
#endif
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
