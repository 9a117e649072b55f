#include "platform/net/connection_password.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionPassword, DefaultsToTheGamesValueAndTakesOnlyEightBytes) {
    EXPECT_EQ(net::GetConnectionPassword(), "6.08 QW7");
    EXPECT_EQ(net::GetConnectionPassword().size(), 8u);
    EXPECT_FALSE(net::SetConnectionPassword("short"));
    EXPECT_FALSE(net::SetConnectionPassword("far too long"));
    EXPECT_EQ(net::GetConnectionPassword(), "6.08 QW7");
    EXPECT_TRUE(net::SetConnectionPassword("ABCDEFGH"));
    EXPECT_EQ(net::GetConnectionPassword(), "ABCDEFGH");
    EXPECT_TRUE(net::SetConnectionPassword(net::kDefaultConnectionPassword));
}

}  // namespace
