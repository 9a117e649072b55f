#include "zone/zone_loader/zone_file_names.h"

#include <gtest/gtest.h>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/log/global_log_capture_testutil.h"

namespace {

TEST(ZoneFileNames, EnvironmentFileName) {
    EXPECT_EQ(GetEnvironmentFileName("maps/zone/zone.zuz"), "maps/zone/zone.evc");
    EXPECT_EQ(GetEnvironmentFileName("maps/zone.d/zone"), "maps/zone.d/zone.evc");
    EXPECT_EQ(GetEnvironmentFileName(""), "");
}

TEST(ZoneFileNames, AssetListFileName) {
    EXPECT_EQ(ZoneAssetListFileName("Maps/Nimbus//Zone.ZUZ"), "maps\\assetlists\\nimbus\\zone.zal");
    EXPECT_EQ(ZoneAssetListFileName("res\\maps\\a.b\\zone"), "res\\maps\\assetlists\\a.b\\zone.zal");
    EXPECT_EQ(ZoneAssetListFileName("levels/zone.zuz"), "");
    EXPECT_EQ(ZoneAssetListFileName(""), "");
}

TEST(ZoneFileNames, ZoneTableLookups) {
    FakeGameObjDatabase database;
    FakeDBTable& table = database.AddTable("ZoneTable", {"zoneID", "zoneName"});
    FakeDBTable::SetText(table.AddRow(1000), "zoneName", "nimbus/zone.zuz");
    FakeDBTable::SetText(table.AddRow(1200), "zoneName", "");

    EXPECT_EQ(ZoneFileNameFromZoneTable(ZatZoneID(1000, 4, 2), true), "maps/nimbus/zone.zuz");
    EXPECT_EQ(ZoneFileNameFromZoneTable(ZatZoneID(1000, 0, 0), false), "nimbus/zone.zuz");

    GlobalLogCapture::Clear();
    EXPECT_EQ(ZoneFileNameFromZoneTable(ZatZoneID(1100, 0, 0), true), "");
    EXPECT_EQ(ZoneFileNameFromZoneTable(ZatZoneID(1200, 0, 0), true), "");
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(5),
                  (std::vector<std::u16string>{u"Unable to find Zone (ID 1100) in Database!",
                                               u"Zone (ID 1200) has invalid name in Database!"}));
    }

    ResMgrLoadZoneRequest request;
    request.m_zone = ZatZoneID(1000, 0, 0);
    request.m_fileName = "ignored.zuz";
    EXPECT_EQ(ZoneFileNameForRequest(request), "maps/nimbus/zone.zuz");
    request.m_zone = ZatZoneID();
    EXPECT_EQ(ZoneFileNameForRequest(request), "ignored.zuz");
    request.m_zone = ZatZoneID(0, 0, 1);  // a clone of map 0 is not zone 0
    EXPECT_EQ(ZoneFileNameForRequest(request), "");
}

TEST(ZoneFileNames, NoDatabaseGivesNoName) {
    EXPECT_EQ(ZoneFileNameFromZoneTable(ZatZoneID(1100, 0, 0), true), "");
}

}  // namespace
