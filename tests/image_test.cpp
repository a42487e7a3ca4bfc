/*
 * Checks that PixelRuns turns RGBA bytes into runs of equal colour and gives the same bytes back.
 * rowsOf flattens rows of colours, red in the highest byte and alpha in the lowest, into the byte
 * order the constructor takes; the tests then walk forEachRun to collect the run lengths.
 */
#include <gtest/gtest.h>

#include "platform/Image.hpp"

namespace {

std::vector<uint8_t> rowsOf(const std::vector<std::vector<uint32_t>>& rows) {
    std::vector<uint8_t> rgba;
    for (auto& row : rows)
        for (uint32_t c : row)
            rgba.insert(rgba.end(),
                        {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    return rgba;
}

TEST(PixelRuns, GivesBackEveryPixelRowByRow) {
    // A run may not carry on into the next row, even in the same colour.
    auto rgba = rowsOf({{0x102030FF, 0x102030FF, 0x405060FF},
                        {0x405060FF, 0x405060FF, 0x405060FF},
                        {0x00000000, 0x102030FF, 0x00000000}});
    PixelRuns runs(rgba, 3);
    EXPECT_EQ(runs.width(), 3);
    EXPECT_EQ(runs.height(), 3);
    EXPECT_EQ(runs.rgba(), rgba);
    std::vector<int> lengths;
    for (int y = 0; y < 3; ++y)
        runs.forEachRun(y, [&](uint32_t, int length) { lengths.push_back(length); });
    // The colour 0x405060FF ends row 0 and fills row 1, yet gives runs of 1 and 3, not one of 4.
    EXPECT_EQ(lengths, (std::vector<int>{2, 1, 3, 1, 1, 1}));
    EXPECT_FALSE(runs.opaque());
    EXPECT_TRUE(PixelRuns(rowsOf({{0x102030FF, 0xFFFFFFFF}}), 2).opaque());
}

TEST(PixelRuns, SplitsRunsTooLongToCount) {
    std::vector<uint32_t> row(70000, 0xAABBCCFF);
    auto rgba = rowsOf({row});
    PixelRuns runs(rgba, int(row.size()));
    std::vector<int> lengths;
    runs.forEachRun(0, [&](uint32_t, int length) { lengths.push_back(length); });
    // 65535 is the most a 16-bit count can hold, so 70000 equal pixels come out as 65535 and 4465.
    EXPECT_EQ(lengths, (std::vector<int>{65535, 70000 - 65535}));
    EXPECT_EQ(runs.rgba(), rgba);
}

TEST(PixelRuns, EmptyHasNoRows) {
    PixelRuns none;
    EXPECT_EQ(none.height(), 0);
    EXPECT_TRUE(none.rgba().empty());
}

} // namespace
