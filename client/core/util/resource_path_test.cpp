#include "client/core/util/resource_path.h"

#include <gtest/gtest.h>

#include "client/core/util/text_helpers.h"

namespace {

TEST(ResourcePath, NormalizedFormBeginsWithTheResourceRoot) {
    struct Case {
        const char* path;
        const char* key;
    };
    const Case cases[] = {
        {"Client/Res/Maps/X.ZIP", "client\\res\\maps\\x.zip"},
        {"maps\\x.zip", "client\\res\\maps\\x.zip"},
        {"C:\\Game\\CLIENT\\RES\\a\\\\b.dds", "client\\res\\a\\b.dds"},
        {"a//b///c", "client\\res\\a\\b\\c"},
        // A pair at the very start (a network path) stays; longer runs shrink to it.
        {"\\\\server\\share", "client\\res\\\\\\server\\share"},
        {"///x", "client\\res\\\\\\x"},
        {"", "client\\res\\"},
        {"textures\\client\\res\\y.dds", "client\\res\\y.dds"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeResourcePath(c.path), c.key) << c.path;
    std::string out = "old";
    NormalizeResourcePath(nullptr, out);
    EXPECT_EQ(out, "client\\res\\");
    EXPECT_EQ(kResourceRoot.size(), kResourceRootLength);
}

TEST(ResourcePath, StripResourceRootKeepsCase) {
    EXPECT_EQ(StripResourceRoot("x\\client\\res\\Maps\\A.zip"), "Maps\\A.zip");
    EXPECT_EQ(StripResourceRoot("maps\\a.zip"), "maps\\a.zip");
    EXPECT_EQ(StripResourceRoot("Client\\Res\\a"), "Client\\Res\\a");
}

TEST(ResourcePath, PathUnderFolderAndExtension) {
    EXPECT_EQ(IsPathUnder("client\\res\\textures\\a.dds", "client\\res\\textures\\"), 2);
    EXPECT_EQ(IsPathUnder("client\\res\\textures\\sub\\b.dds", "client\\res\\textures\\"), 1);
    EXPECT_EQ(IsPathUnder("client\\res\\textures\\", "client\\res\\textures\\"), 0);
    EXPECT_EQ(IsPathUnder("client\\res\\other\\a.dds", "client\\res\\textures\\"), 0);

    EXPECT_TRUE(HasExtension("a\\b.DDS", "dds"));
    EXPECT_TRUE(HasExtension("a.b\\c.tar.gz", "gz"));
    EXPECT_FALSE(HasExtension("a\\b", "dds"));
    EXPECT_FALSE(HasExtension("a\\b.dds", "DDS"));  // the extension is given in lower case
    EXPECT_TRUE(HasExtension("a\\b.", ""));

    EXPECT_EQ(ToLowerAscii(std::string("AbC\xC4Z")), std::string("abc\xC4z"));
}

}  // namespace
