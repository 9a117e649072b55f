#include "resources/front/asset_list_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(AssetListPaths, ZoneToAssetList) {
    struct Case {
        const char* zone;
        bool found;
        const char* assetList;
    };
    const Case cases[] = {
        {"res/Maps/Nimbus/NS_Main.luz", true, "res\\maps\\assetlists\\nimbus\\ns_main.zal"},
        {"maps\\a.b\\zone", true, "maps\\assetlists\\a.b\\zone.zal"},
        {"levels\\Zone.zuz", false, "levels\\zone.zal"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(ZoneToAssetListPath(c.zone, out), c.found) << c.zone;
        EXPECT_EQ(out, c.assetList);
    }
}

TEST(AssetListPaths, AssetListToZone) {
    std::string out;
    EXPECT_TRUE(AssetListToZonePath("Res/Maps\\\\AssetLists/Nimbus/NS_Main.ZAL", out));
    EXPECT_EQ(out, "res\\maps\\nimbus\\ns_main.zuz");
    EXPECT_FALSE(AssetListToZonePath("maps/zone.zal", out));
    EXPECT_EQ(out, "maps\\zone.zuz");
}

TEST(AssetListPaths, RoundTrip) {
    std::string assetList;
    std::string zone;
    ASSERT_TRUE(ZoneToAssetListPath("maps\\gf\\gf_main.zuz", assetList));
    ASSERT_TRUE(AssetListToZonePath(assetList, zone));
    EXPECT_EQ(zone, "maps\\gf\\gf_main.zuz");
}

}  // namespace
