/*
 * Checks CopyBytes against a target too short for its source, against a full target and against a
 * negative position.
 */
#include <gtest/gtest.h>

#include "common/common.h"

using namespace common;

TEST(CopyBytes, CutsAtTheEndOfTheTarget) {
    ByteArray src(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
    ByteArray target(std::vector<std::uint8_t>(4, 0));
    // Starting at 2, only two of the five bytes fit in four slots, so 1 and 2 land in slots 2 and
    // 3 and pos moves on to 4.
    std::int16_t pos = 2;
    ByteArray copy = CopyBytes(src, target, pos);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(target.bytes, (std::vector<std::uint8_t>{0, 0, 1, 2}));
    EXPECT_EQ(copy, target);
    std::int16_t full = 4;
    CopyBytes(src, target, full);
    EXPECT_EQ(full, 4);  // nothing written, position unchanged
    std::int16_t below = -1;
    EXPECT_THROW(CopyBytes(src, target, below), std::out_of_range);
}
