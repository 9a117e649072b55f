#include "platform/win/host_address.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::uint32_t FromBytes(unsigned char a, unsigned char b, unsigned char c, unsigned char d) {
    const unsigned char bytes[4] = {a, b, c, d};
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return value;
}

TEST(WinHostAddress, ReadsDottedTexts) {
    EXPECT_EQ(win::inet_addr("127.0.0.1"), FromBytes(0x7F, 0, 0, 1));
    EXPECT_EQ(win::inet_addr("10.1.2.3"), FromBytes(10, 1, 2, 3));
    EXPECT_EQ(win::inet_addr("2ndhost"), 0xFFFFFFFFu);
    EXPECT_EQ(win::inet_addr("256.0.0.1"), 0xFFFFFFFFu);
    EXPECT_EQ(win::inet_addr(nullptr), 0xFFFFFFFFu);
}

TEST(WinHostAddress, LooksNamesUp) {
    std::uint32_t address = 0;
    ASSERT_TRUE(win::LookupHostIPv4("localhost", &address));
    EXPECT_EQ(address, FromBytes(127, 0, 0, 1));
    EXPECT_FALSE(win::LookupHostIPv4("", &address));
    EXPECT_FALSE(win::LookupHostIPv4(nullptr, &address));
}

}  // namespace
