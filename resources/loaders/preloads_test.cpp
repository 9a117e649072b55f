// Requests the resource manager issues by itself, and the gating test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/test_interface_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/version_features.h"
#include "resources/front/resmgr_interface.h"
#include "resources/loaders/animation_loads.h"
#include "resources/loaders/asset_paths.h"
#include "resources/loaders/preloads.h"

namespace {

// Stands in slot 1: keeps a copy of every load request and answers 11023
// with a zone-file path.
class RecordingResMgr : public RecordingInterface {
public:
    explicit RecordingResMgr(std::vector<std::string>& log) : RecordingInterface(1, log) {}
    bool HandleMessage(InterfaceMessage* message) override {
        RecordingInterface::HandleMessage(message);
        if (message->m_id == ResMgrMessage11000::kId) {
            auto* request = static_cast<ResMgrMessage11000*>(message);
            loads.push_back(std::make_unique<ResMgrMessage11000>(*request));
            names.push_back(LoadRequestName(*request));
        } else if (message->m_id == ResMgrMessage11023::kId) {
            auto* request = static_cast<ResMgrMessage11023*>(message);
            zones.push_back(request->m_zone);
            request->m_name = "maps\\zone" + std::to_string(request->m_zone.mapID) + ".zuz";
        }
        return true;
    }
    std::vector<std::unique_ptr<ResMgrMessage11000>> loads;
    std::vector<std::string> names;
    std::vector<ZoneId> zones;
};

class PreloadsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&m_resmgr)); }
    void TearDown() override { ZatInterfaceManager::Get()->RemoveInterface(1); }

    std::vector<std::string> m_log;
    RecordingResMgr m_resmgr{m_log};
};

TEST(TargetZoneTest, ValueSplitsIntoMapInstanceAndSignedClone) {
    struct Case {
        std::int32_t value;
        std::uint16_t map;
        std::uint16_t instance;
        std::uint32_t clone;
    };
    const Case cases[] = {
        {1100, 1100, 0, 0},
        {0x00020457, 0x0457, 2, 0},
        {-1, 0xFFFF, 0xFFFF, 0xFFFFFFFFu},
        {static_cast<std::int32_t>(0x80000001u), 1, 0x8000, 0xFFFFFFFFu},
        {0x7FFFFFFF, 0xFFFF, 0x7FFF, 0},
    };
    for (const Case& entry : cases) {
        const ZoneId zone = TargetZoneIdOf(entry.value);
        EXPECT_EQ(zone.mapID, entry.map) << entry.value;
        EXPECT_EQ(zone.instanceID, entry.instance) << entry.value;
        EXPECT_EQ(zone.cloneID, entry.clone) << entry.value;
    }
}

TEST_F(PreloadsTest, TargetZoneRequestsItsZoneFileAsKind12AtTheObject) {
    ResMgrRequest11005 object;
    object.m_config.SetInt32(u"targetZone", 1100);
    object.m_position = NiPoint3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(PreloadTargetZone(object));
    ASSERT_EQ(m_resmgr.zones.size(), 1u);
    EXPECT_EQ(m_resmgr.zones[0], ZoneId(1100, 0, 0));
    ASSERT_EQ(m_resmgr.loads.size(), 1u);
    const ResMgrMessage11000& load = *m_resmgr.loads[0];
    EXPECT_EQ(m_resmgr.names[0], "maps\\zone1100.zuz");
    EXPECT_EQ(load.m_kind, kResourceKindTargetZoneFile);
    const RequestPlacement placement = PlacementOf(load);
    EXPECT_EQ(placement.priority, 0.0f);
    EXPECT_EQ(placement.position, NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(SameZone(placement.zone, InvalidZoneId()));
}

TEST_F(PreloadsTest, NoTargetZoneRequestsNothing) {
    ResMgrRequest11005 zero;
    zero.m_config.SetInt32(u"targetZone", 0);
    ResMgrRequest11005 none;
    EXPECT_FALSE(PreloadTargetZone(zero));
    EXPECT_FALSE(PreloadTargetZone(none));
    EXPECT_TRUE(m_resmgr.handled.empty());
}

TEST_F(PreloadsTest, LevelFilesOfAZoneFileBecomeKind13Requests) {
    ResMgrMessage11000 zoneFile;
    SetPlacement(zoneFile, RequestPlacement{0.5f, NiPoint3(4.0f, 5.0f, 6.0f), ZoneId(7, 0, 0)});
    for (const char* path : {"maps\\a.lvl", "maps\\b.LVL", "maps\\t.raw", "maps\\c.lvl"})
        zoneFile.m_loadedDependencies[path] = LoadedDependency{};
    RequestLevelDependencies(zoneFile);
    ASSERT_EQ(m_resmgr.loads.size(), 3u);
    EXPECT_EQ(m_resmgr.names, (std::vector<std::string>{"maps\\a.lvl", "maps\\b.LVL", "maps\\c.lvl"}));
    for (const auto& load : m_resmgr.loads) {
        EXPECT_EQ(load->m_kind, kResourceKindLevelAfterZone);
        EXPECT_FALSE(load->m_postProcess);
        EXPECT_TRUE(SamePlacement(PlacementOf(*load), PlacementOf(zoneFile)));
    }
}

TEST_F(PreloadsTest, StartupListIsDispatchedInOrderWithKFsOnlyForTheFrontEnd) {
    PreloadStartupAssets(false);
    EXPECT_TRUE(m_resmgr.loads.empty());
    PreloadStartupAssets(true);
    ASSERT_EQ(m_resmgr.loads.size(), kStartupPreloadCount);
    EXPECT_EQ(m_resmgr.names.front(), "animations/pawnik/pk_main_noLOD.kfm");
    EXPECT_EQ(m_resmgr.names[15], "textures/pawnik/dropshadow.dds");
    EXPECT_EQ(m_resmgr.names.back(), "animations/pawnik/unique/pk_login.kf");
    for (std::size_t row = 0; row < m_resmgr.loads.size(); ++row) {
        const ResMgrMessage11000& load = *m_resmgr.loads[row];
        EXPECT_EQ(load.m_preloadKFs, row == 14) << row;
        EXPECT_FALSE(load.m_postProcess);
        EXPECT_FALSE(load.m_clone);
        EXPECT_TRUE(load.m_cache);
        EXPECT_TRUE(load.m_reportMissing);
        EXPECT_FALSE(load.m_fetchOnly);
        EXPECT_EQ(load.m_kind, 0u);
    }
    EXPECT_EQ(m_resmgr.names[14], "animations/objects/ui_frontend_01.kfm");
}

TEST_F(PreloadsTest, FileForAZoneCarriesTheZone) {
    RequestFileForZone("maps\\a.lvl", ZoneId(3, 4, 5), true);
    ASSERT_EQ(m_resmgr.loads.size(), 1u);
    std::unique_ptr<ZoneId> zone(static_cast<ZoneId*>(m_resmgr.loads[0]->m_context));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(*zone, ZoneId(3, 4, 5));
    EXPECT_TRUE(m_resmgr.loads[0]->m_postProcess);
}

class FeatureGatingTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = VersionFeatures::Get().m_enabledFeatures; }
    void TearDown() override { VersionFeatures::Get().m_enabledFeatures = m_saved; }
    std::set<std::string> m_saved;
};

TEST_F(FeatureGatingTest, OldMajorReleaseThreeBecomesTheTestFeature) {
    VersionFeatures::Get().m_enabledFeatures.erase("test");
    NameValue config;
    config.SetInt32(u"gatingMajorReleaseID", 3);
    config.SetBool(u"gatingValidInternal", true);
    EXPECT_FALSE(PassesFeatureGating(&config));
    EXPECT_FALSE(config.Has(u"gatingMajorReleaseID"));
    EXPECT_FALSE(config.Has(u"gatingValidInternal"));
    EXPECT_EQ(config.GetWStringValue(u"gatingOnFeature"), u"test");
    VersionFeatures::Get().m_enabledFeatures.insert("test");
    NameValue again;
    again.SetInt32(u"gatingMajorReleaseID", 3);
    EXPECT_TRUE(PassesFeatureGating(&again));
}

TEST_F(FeatureGatingTest, OldKeysWithEventsOrAnotherReleaseAreOnlyRemoved) {
    NameValue withEvents;
    withEvents.SetInt32(u"gatingMajorReleaseID", 3);
    withEvents.SetWString(u"gatingEvents", u"");
    PassesFeatureGating(&withEvents);
    EXPECT_FALSE(withEvents.Has(u"gatingOnFeature"));
    EXPECT_FALSE(withEvents.Has(u"gatingMajorReleaseID"));
    NameValue otherRelease;
    otherRelease.SetInt32(u"gatingMajorReleaseID", 2);
    otherRelease.SetInt32(u"gatingGameReleaseID", 9);
    otherRelease.SetInt32(u"gatingHolidayEventID", 9);
    EXPECT_TRUE(PassesFeatureGating(&otherRelease));
    EXPECT_FALSE(otherRelease.Has(u"gatingOnFeature"));
    EXPECT_FALSE(otherRelease.Has(u"gatingGameReleaseID"));
    EXPECT_FALSE(otherRelease.Has(u"gatingHolidayEventID"));
}

TEST_F(FeatureGatingTest, NoConfigurationOrNoKeysPass) {
    EXPECT_TRUE(PassesFeatureGating(nullptr));
    NameValue empty;
    empty.SetInt32(u"other", 1);
    EXPECT_TRUE(PassesFeatureGating(&empty));
}

TEST_F(FeatureGatingTest, FeaturesAndEventsDecide) {
    std::set<std::string>& enabled = VersionFeatures::Get().m_enabledFeatures;
    enabled.insert("racing");
    enabled.insert("halloween");
    enabled.erase("pets");
    struct Case {
        const char16_t* on;
        const char16_t* off;
        bool eventsOn;
        const char16_t* events;
        bool passes;
    };
    const Case cases[] = {
        {u"racing", u"", false, u"", true},
        {u"pets", u"", false, u"", false},
        {u"", u"racing", false, u"", false},
        {u"", u"pets", false, u"", true},
        {u"racing", u"pets", false, u"", true},
        {u"", u"", true, u"xmas, halloween", true},
        {u"", u"", false, u"xmas halloween", false},
        {u"", u"", true, u"xmas", false},
        {u"", u"", false, u"xmas", true},
    };
    for (const Case& entry : cases) {
        NameValue config;
        if (*entry.on) config.SetWString(u"gatingOnFeature", entry.on);
        if (*entry.off) config.SetWString(u"gatingOffFeature", entry.off);
        config.SetBool(u"gatingEventsOn", entry.eventsOn);
        if (*entry.events) config.SetWString(u"gatingEvents", entry.events);
        EXPECT_EQ(PassesFeatureGating(&config), entry.passes);
    }
    enabled.erase("racing");
    enabled.erase("halloween");
}

}  // namespace
