#include <gtest/gtest.h>

#include <map>

#include "resources/front/resource_locator.h"

namespace resource_ref_test {

TEST(ResourceRefTest, NullHandles) {
    ResourceRef none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetType(), 0u);
    std::uint64_t id = 9;
    std::uint32_t kind = 9;
    EXPECT_FALSE(none.GetUgcKey(id, kind));
    EXPECT_EQ(none.GetName(), "");
    EXPECT_EQ(none.GetDownloadName({}, nullptr, 0), "");
    EXPECT_TRUE(none.Equals(ResourceRef()));
    EXPECT_TRUE(none.Less(ResourceRef("a")));
    EXPECT_FALSE(ResourceRef("a").Less(none));
    EXPECT_FALSE(ResourceRef("").IsValid());
    EXPECT_FALSE(ResourceRef(0, 1).IsValid());
}

TEST(ResourceRefTest, FilesSortBeforeUserMadeItems) {
    const ResourceRef file("a.nif");
    const ResourceRef ugc(5, 1);
    EXPECT_TRUE(file.Less(ugc));
    EXPECT_FALSE(ugc.Less(file));
    EXPECT_FALSE(file.Equals(ugc));
    EXPECT_TRUE(ResourceRef(5, 1).Less(ResourceRef(5, 2)));
    EXPECT_TRUE(ResourceRef(5, 0xFFFFFFFFu).Less(ResourceRef(5, 0)));  // kinds compare signed
    EXPECT_TRUE(ResourceRef(4294967295ull, 0).Less(ResourceRef(4294967296ull, 0)));
    EXPECT_FALSE(ResourceRef(4294967296ull, 0).Less(ResourceRef(4294967295ull, 0)));
    EXPECT_TRUE(ResourceRef("a.nif").Less(ResourceRef("b.nif")));

    // Two locators with one path are one key.
    const ResourceRef again("a.nif");
    EXPECT_NE(again.GetLocator(), file.GetLocator());
    EXPECT_TRUE(again.Equals(file));
    EXPECT_FALSE(again.Less(file));
    EXPECT_FALSE(file.Less(again));
    std::map<ResourceRef, int, ResourceRefLess> map;
    map[file] = 1;
    map[again] = 2;
    map[ugc] = 3;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->second, 2);
}

TEST(ResourceRefTest, NamesOfUserMadeItems) {
    const ResourceRef texture(1234567, 3);
    EXPECT_EQ(texture.GetName(), "BrickModels\\UserMade\\567\\00000000000001234567.dds");
    EXPECT_EQ(texture.GetDownloadName({}, nullptr, kUgcNameCompressed),
              "BrickModels/UserMade/567/00000000000001234567.dds.sd0");
    EXPECT_EQ(ResourceRef(123, 1).GetName(), "BrickModels\\UserMade\\123\\00000000000000000123.nif");
    std::uint64_t id = 0;
    std::uint32_t kind = 0;
    EXPECT_TRUE(texture.GetUgcKey(id, kind));
    EXPECT_EQ(id, 1234567u);
    EXPECT_EQ(kind, 3u);

    const UgcNameSettings services{true, 42};
    struct Case {
        std::uint32_t kind, options;
        const char* name;
    } cases[] = {
        {0, 0, "4212.kbml"},
        {1, kUgcNameCompressed, "3DOPTIMIZED/4212.nif.gz"},
        {2, kUgcNameCompressed | kUgcNameChecksum, "3DOPTIMIZED/4212.hkx.gz.checksum"},
        {3, kUgcNameChecksum, "IMAGE128DDS/4212.dds.checksum"},
        {9, kUgcNameCompressed, "4212.???"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceRef(12, c.kind).GetDownloadName(services, nullptr, c.options), c.name) << c.kind;
    }
}

TEST(ResourceRefTest, FileDownloadNamesComeFromTheContentKey) {
    const DownloadRecord record{"ab12"};
    EXPECT_EQ(ResourceRef("whatever\\x.nif").GetDownloadName({}, &record, 3), "a/b/ab12.sd0");
    EXPECT_EQ(FileDownloadName("a"), "");
    EXPECT_EQ(ResourceRef("x.nif").GetDownloadName({}, nullptr, 0), "");
}

}  // namespace resource_ref_test
