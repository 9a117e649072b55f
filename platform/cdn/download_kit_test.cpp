#include "platform/cdn/download_kit.h"

#include <gtest/gtest.h>

namespace {

TEST(DownloadKitTest, HandlesOpenAndCloseOnce) {
    const cdn::DownloadKitHandle handle = cdn::DownloadKitStartup();
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(cdn::IsDownloadKitOpen(handle));
    EXPECT_TRUE(cdn::DownloadKitShutdown(handle));
    EXPECT_FALSE(cdn::IsDownloadKitOpen(handle));
    EXPECT_FALSE(cdn::DownloadKitShutdown(handle));
    EXPECT_FALSE(cdn::DownloadKitShutdown(0));
}

TEST(DownloadKitTest, TokensDependOnEveryInputAndRefuseBadOnes) {
    std::string token;
    ASSERT_EQ(cdn::GenerateDownloadToken("/a/b.sd0?id=t", 1000, 86400, "secret", "10.0.0.1", token), 0);
    EXPECT_EQ(token.rfind("st=1000~exp=87400~acl=/a/b.sd0?id=t~ip=10.0.0.1~hmac=", 0), 0u);
    EXPECT_EQ(token.size(), std::string("st=1000~exp=87400~acl=/a/b.sd0?id=t~ip=10.0.0.1~hmac=").size() + 64);
    std::string other;
    ASSERT_EQ(cdn::GenerateDownloadToken("/a/b.sd0?id=t", 1000, 86400, "secreT", "10.0.0.1", other), 0);
    EXPECT_NE(token.substr(token.size() - 64), other.substr(other.size() - 64));
    ASSERT_EQ(cdn::GenerateDownloadToken("/a", 1, 2, "s", "", other), 0);
    EXPECT_EQ(other.find("~ip="), std::string::npos);

    std::string untouched = "x";
    EXPECT_NE(cdn::GenerateDownloadToken("", 1, 2, "s", "", untouched), 0);
    EXPECT_NE(cdn::GenerateDownloadToken("/a", 1, 2, "", "", untouched), 0);
    EXPECT_NE(cdn::GenerateDownloadToken("/a", 1, 0, "s", "", untouched), 0);
    EXPECT_NE(cdn::GenerateDownloadToken("/a~st=0", 1, 2, "s", "", untouched), 0);
    EXPECT_EQ(untouched, "x");
}

}  // namespace
