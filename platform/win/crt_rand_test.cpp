#include "platform/win/crt_rand.h"

#include <gtest/gtest.h>

namespace {

TEST(CrtRandTest, SequenceOfTheOriginalRuntime) {
    win::srand(1);
    EXPECT_EQ(win::rand(), 41);
    EXPECT_EQ(win::rand(), 18467);
    EXPECT_EQ(win::rand(), 6334);
    win::srand(1);
    EXPECT_EQ(win::rand(), 41);
    for (int i = 0; i < 1000; ++i) {
        const int value = win::rand();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, win::kRandMax);
    }
}

}  // namespace
