#include "zone/zone_loader/zone_loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/requests/requests_14000.h"
#include "zone/level_scene.h"
#include "zone/zone_file/zone_file_testutil.h"

namespace {

LevelScene* LoadedScene(const SetZoneMessage& message, std::uint32_t number) {
    const auto found = message.m_scenes.find(number);
    return found == message.m_scenes.end() ? nullptr : dynamic_cast<LevelScene*>(found->second.Get());
}

std::u16string LayerName(const LevelScene& scene, std::uint32_t layer, std::uint32_t kind) {
    const LevelSceneLayer* record = scene.GetLayer(layer);
    return record ? record->m_names[kind] : u"(no layer)";
}

ZoneTransition TransitionOf(std::vector<std::pair<ZatSceneID, NiPoint3>> points) {
    ZoneTransition transition;
    for (const auto& [scene, point] : points) {
        transition.m_sceneIds.push_back(scene);
        transition.m_points.push_back(point);
    }
    transition.m_pointCount = static_cast<std::uint32_t>(points.size());
    return transition;
}

// Runs step 2 over the written file for zone 1100, folder "maps\zone\".
struct ParsedZone {
    explicit ParsedZone(const ZoneFileImage& image, std::uint8_t requestFlag = 0,
                        const std::string& name = "maps/zone/zone.zuz") {
        loader.m_zoneFolder = u"maps\\zone\\";
        loader.m_zoneRequestFlag = requestFlag;
        const auto bytes = WriteZoneFileImage(image);
        const ZatZoneID zone(1100, 3, 0);
        parsed = loader.LoadPart2_ParseZoneFileData(bytes.data(), bytes.size(), &zone, name, files);
    }
    const SetZoneMessage& Message() const { return *loader.m_zoneData; }

    ZoneLoader loader;
    ZoneFileMap files;
    bool parsed = false;
};

TEST(ZoneLoader, ParsedFileFillsTheZoneDataMessage) {
    ZoneFileImage image;
    image.version = 41;
    image.revisionWord = 12;
    image.worldId = 1100;
    image.spawnPosition = NiPoint3(1.0f, 2.0f, 3.0f);
    image.spawnRotation = NiQuaternion(0.0f, 0.0f, 1.0f, 0.0f);
    image.scenes = {MakeSceneRecord(1, 0, "one.lvl", "One")};
    ZoneBoundary boundary;
    boundary.m_normal = NiPoint3(0.0f, 1.0f, 0.0f);
    boundary.m_point = NiPoint3(4.0f, 5.0f, 6.0f);
    boundary.m_destinationZone = ZatZoneID(1200, 1, 0);
    boundary.m_destinationScene = ZatSceneID(2, 0);
    boundary.m_spawnPosition = NiPoint3(7.0f, 8.0f, 9.0f);
    image.boundaries = {boundary};
    image.terrainFileName = "zone.raw";
    image.zoneText1 = "first \xE9";
    image.zoneText2 = "second";
    image.pathData = {1, 2, 3};

    ParsedZone zone(image);
    ASSERT_TRUE(zone.parsed);
    const SetZoneMessage& message = zone.Message();
    EXPECT_EQ(zone.loader.m_zoneVersion, 41u);
    EXPECT_EQ(zone.loader.m_blankZone, 0);
    EXPECT_EQ(message.m_zoneId, ZatZoneID(1100, 3, 0));  // the requested id, not the file's
    EXPECT_EQ(zone.loader.m_zoneId, ZatZoneID(1100, 3, 0));
    EXPECT_EQ(message.m_terrainFilePath, "maps\\zone\\zone.raw");
    EXPECT_EQ(zone.loader.m_terrainFilePath, "maps\\zone\\zone.raw");
    EXPECT_EQ(message.m_zoneFolder, u"maps\\zone\\");
    EXPECT_EQ(message.m_zoneText1, u"first \u00E9");
    EXPECT_EQ(message.m_zoneText2, u"second");
    EXPECT_EQ(message.m_revisionWord, 12u);
    EXPECT_EQ(message.m_spawnPosition, NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(message.m_spawnRotation, NiQuaternion(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(message.m_pathData, (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_EQ(message.m_boundaries.size(), 1u);
    const ZoneBoundaryPlane& plane = message.m_boundaries.front();
    EXPECT_EQ(plane.m_plane.GetNormal(), NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(plane.m_plane.GetConstant(), 5.0f);
    EXPECT_EQ(plane.m_destinationZone, ZatZoneID(1200, 1, 0));
    EXPECT_EQ(plane.m_destinationScene, ZatSceneID(2, 0));
    EXPECT_EQ(plane.m_spawnPosition, NiPoint3(7.0f, 8.0f, 9.0f));
    const LevelScene* scene = LoadedScene(message, 1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetSceneID(), ZatSceneID(1, 0));
    EXPECT_EQ(LayerName(*scene, 0, 0), u"one.lvl");
    EXPECT_EQ(LayerName(*scene, 0, 1), u"One");
}

TEST(ZoneLoader, OlderFilesKeepTheMessageDefaults) {
    ZoneFileImage image;
    image.version = 30;
    image.revisionWord = 12;
    image.zoneText1 = "not stored";
    image.pathData = {1};
    ParsedZone zone(image);
    EXPECT_EQ(zone.Message().m_revisionWord, 0xFFFFFFFFu);
    EXPECT_TRUE(zone.Message().m_zoneText1.empty());
    EXPECT_TRUE(zone.Message().m_pathData.empty());
    EXPECT_EQ(zone.Message().m_spawnRotation, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(ZoneLoader, ASceneWithoutLayerZeroIsNotCreated) {
    ZoneFileImage image;
    image.scenes = {MakeSceneRecord(5, 1, "a.lvl", "A"), MakeSceneRecord(5, 2, "b.lvl", "B"),
                    MakeSceneRecord(6, 0, "c.lvl", "C")};
    ParsedZone zone(image);
    EXPECT_EQ(LoadedScene(zone.Message(), 5), nullptr);
    EXPECT_NE(LoadedScene(zone.Message(), 6), nullptr);
    EXPECT_EQ(zone.Message().m_scenes.size(), 1u);
}

TEST(ZoneLoader, OtherLayersJoinTheirSceneFromVersionFortyOne) {
    for (std::uint32_t version : {40u, 41u}) {
        SCOPED_TRACE(version);
        ZoneFileImage image;
        image.version = version;
        image.scenes = {MakeSceneRecord(5, 2, "two.lvl", "Two"), MakeSceneRecord(5, 0, "zero.lvl", "Zero"),
                        MakeSceneRecord(5, 1, "one.lvl", "One")};
        ParsedZone zone(image);
        const LevelScene* scene = LoadedScene(zone.Message(), 5);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetLayers().size(), version >= 41 ? 3u : 1u);
        EXPECT_EQ(LayerName(*scene, 0, 0), u"zero.lvl");
        if (version >= 41) {
            EXPECT_EQ(LayerName(*scene, 1, 0), u"one.lvl");
            EXPECT_EQ(LayerName(*scene, 2, 1), u"Two");
            EXPECT_EQ(scene->GetLayer(2)->m_levelKey, 5u | (2ull << 32));
        }
    }
}

TEST(ZoneLoader, FivePointTransitionsUseTheirFirstAndFifthPoint) {
    ZoneFileImage image;
    image.version = 36;
    image.worldId = 0x00021200;  // map 0x1200, instance 2
    image.scenes = {MakeSceneRecord(1, 0, "a.lvl", "A"), MakeSceneRecord(2, 0, "b.lvl", "B")};
    const NiPoint3 a(1.0f, 0.0f, 0.0f);
    const NiPoint3 b(5.0f, 0.0f, 0.0f);
    image.transitions = {TransitionOf({{ZatSceneID(1, 0), a},
                                       {ZatSceneID(9, 0), NiPoint3(2.0f, 0.0f, 0.0f)},
                                       {ZatSceneID(9, 0), NiPoint3(3.0f, 0.0f, 0.0f)},
                                       {ZatSceneID(9, 0), NiPoint3(4.0f, 0.0f, 0.0f)},
                                       {ZatSceneID(2, 0), b}})};
    ParsedZone zone(image);
    ASSERT_EQ(zone.Message().m_transitions.size(), 1u);
    const SceneTransitionEnds& ends = zone.Message().m_transitions.front();
    EXPECT_EQ(ends.m_firstPosition, a);
    EXPECT_EQ(ends.m_lastPosition, b);
    EXPECT_EQ(ends.m_firstScene, ZatSceneID(1, 0));
    EXPECT_EQ(ends.m_lastScene, ZatSceneID(2, 0));

    // Portals both ways, in the zone the file names (replaced in the message
    // only after the scenes were built).
    const LevelScene* first = LoadedScene(zone.Message(), 1);
    const LevelScene* last = LoadedScene(zone.Message(), 2);
    ASSERT_EQ(first->GetSceneTransitions().size(), 1u);
    ASSERT_EQ(last->GetSceneTransitions().size(), 1u);
    const LevelSceneTransition& forward = first->GetSceneTransitions()[0];
    EXPECT_EQ(forward.m_destination, ZatSceneID(2, 0));
    EXPECT_EQ(forward.m_corners, (std::array<NiPoint3, 4>{a, b, b, a}));
    EXPECT_EQ(forward.m_zoneId, ZatZoneID(0x1200, 2, 0));
    const LevelSceneTransition& back = last->GetSceneTransitions()[0];
    EXPECT_EQ(back.m_destination, ZatSceneID(1, 0));
    EXPECT_EQ(back.m_corners, (std::array<NiPoint3, 4>{b, a, a, b}));
    EXPECT_EQ(back.m_zoneId, ZatZoneID(0x1200, 2, 0));
    EXPECT_EQ(zone.Message().m_zoneId, ZatZoneID(1100, 3, 0));
}

TEST(ZoneLoader, TransitionsWithoutTwoCreatedScenesGetNoPortals) {
    ZoneFileImage image;
    image.scenes = {MakeSceneRecord(0, 0, "g.lvl", "G"), MakeSceneRecord(3, 0, "c.lvl", "C"),
                    MakeSceneRecord(4, 0, "d.lvl", "D")};
    const NiPoint3 p(1.0f, 2.0f, 3.0f);
    image.transitions = {
        TransitionOf({{ZatSceneID(0, 0), p}, {ZatSceneID(3, 0), p}}),  // from the global scene
        TransitionOf({{ZatSceneID(3, 0), p}, {ZatSceneID(3, 0), p}}),  // within one scene
        TransitionOf({{ZatSceneID(3, 0), p}, {ZatSceneID(), p}}),      // to the invalid scene
        TransitionOf({{ZatSceneID(3, 0), p}, {ZatSceneID(8, 0), p}}),  // to a scene not created
    };
    ParsedZone zone(image);
    EXPECT_EQ(zone.Message().m_transitions.size(), 4u);
    for (std::uint32_t number : {0u, 3u, 4u})
        EXPECT_TRUE(LoadedScene(zone.Message(), number)->GetSceneTransitions().empty());
}

TEST(ZoneLoader, FileListNamesEveryFileOfTheZone) {
    ZoneFileImage image;
    image.scenes = {MakeSceneRecord(1, 0, "one.lvl", "One"), MakeSceneRecord(1, 1, "one_b.lvl", "B"),
                    MakeSceneRecord(2, 0, "two.lvl", "Two")};
    image.terrainFileName = "zone.raw";
    ParsedZone zone(image, 0, "Maps/Zone//Zone.zuz");
    using Flags = std::array<std::uint8_t, 3>;
    const std::map<std::string, Flags> expected = {
        {"maps\\assetlists\\zone\\zone.zal", {1, 0, 1}},
        {"maps\\zone\\one.lvl", {1, 1, 1}},
        {"maps\\zone\\one_b.lvl", {1, 1, 1}},
        {"maps\\zone\\one.aud", {1, 1, 0}},
        {"maps\\zone\\two.lvl", {1, 1, 1}},
        {"maps\\zone\\two.aud", {1, 1, 0}},
        {"maps\\zone\\zone.raw", {1, 1, 1}},
        {"Maps/Zone//Zone.evc", {1, 1, 1}},
    };
    std::map<std::string, Flags> listed;
    for (const auto& [path, entry] : zone.files) {
        listed[path] = entry.m_flags;
        EXPECT_TRUE(entry.m_requests.empty());
    }
    EXPECT_EQ(listed, expected);
}

TEST(ZoneLoader, AnExistingEntryTakesTheNewFlags) {
    ZoneFileImage image;
    image.terrainFileName = "zone.raw";
    ZoneLoader loader;
    ZoneFileMap files;
    files["zone.raw"].m_flags = {0, 0, 0};
    files["zone.raw"].m_requests.push_back(7);
    const auto bytes = WriteZoneFileImage(image);
    loader.LoadPart2_ParseZoneFileData(bytes.data(), bytes.size(), nullptr, "", files);
    EXPECT_EQ(files["zone.raw"].m_flags, (std::array<std::uint8_t, 3>{1, 1, 1}));
    EXPECT_EQ(files["zone.raw"].m_requests.size(), 1u);
    EXPECT_EQ(files.size(), 1u);  // no name: no asset list, no environment file
}

TEST(ZoneLoader, NoAssetListWithTheRequestFlagOrOutsideTheMapsFolder) {
    ZoneFileImage image;
    const auto hasAssetList = [](const ZoneFileMap& files) {
        for (const auto& entry : files) {
            if (entry.first.find(".zal") != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(hasAssetList(ParsedZone(image, 0, "maps/zone/zone.zuz").files));
    EXPECT_FALSE(hasAssetList(ParsedZone(image, 1, "maps/zone/zone.zuz").files));
    EXPECT_FALSE(hasAssetList(ParsedZone(image, 0, "levels/zone/zone.zuz").files));
    EXPECT_EQ(ParsedZone(image, 1).Message().m_zoneRequestFlag, 1);
}

TEST(ZoneLoader, MissingZoneFileGivesABlankZoneAndTellsThePlayer) {
    std::vector<std::pair<std::u16string, std::u16string>> dialogs;
    ScopedAnsweringInterface ui(ZAT_MAIN_INTERFACE_UI, [&](InterfaceMessage* message) {
        if (message->m_id == UIMessage14083::kId) {
            auto* dialog = static_cast<UIMessage14083*>(message);
            dialogs.emplace_back(dialog->m_text, dialog->m_buttonLabel);
        }
        return true;
    });
    GlobalLogCapture::Clear();
    ZoneLoader loader;
    loader.m_zoneFolder = u"maps\\foo\\";
    loader.m_zoneFileName = "maps/foo/foo.zuz";
    loader.m_requestPosition = NiPoint3(1.0f, 2.0f, 3.0f);
    ZoneFileMap files;
    const ZatZoneID zone(1100, 0, 0);
    EXPECT_FALSE(loader.LoadPart2_ParseZoneFileData(nullptr, 0, &zone, "maps/foo/foo.zuz", files));

    EXPECT_EQ(loader.m_blankZone, 1);
    EXPECT_TRUE(files.empty());
    const SetZoneMessage& message = *loader.m_zoneData;
    EXPECT_EQ(message.m_zoneId, zone);
    EXPECT_EQ(message.m_terrainFilePath, "maps\\foo\\foo.raw");
    EXPECT_EQ(loader.m_terrainFilePath, "maps\\foo\\foo.raw");
    EXPECT_EQ(message.m_requestPosition, NiPoint3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(message.m_scenes.size(), 1u);
    const LevelScene* scene = LoadedScene(message, 0);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetSceneID(), ZatSceneID(0, 0));
    EXPECT_EQ(LayerName(*scene, 0, LevelSceneLayer::kLevelFileName), u"foo.lvl");
    EXPECT_EQ(LayerName(*scene, 0, LevelSceneLayer::kLayerName), u"");

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].first,
              u"You had no zone file so an empty one was created.  You may need to /pullmap to get this map "
              u"from the "
              u"server.");
    EXPECT_EQ(dialogs[0].second, u"Ok");
    if (GlobalLogCapture::Available()) {
        const auto lines = GlobalLogCapture::AtLevel(2);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0],
                  u"Unable to load Zone file (file maps/foo/foo.zuz) - Creating Blank Replacement!");
    }

    // An empty file counts as missing too.
    const std::uint8_t none[1] = {0};
    ZoneLoader empty;
    EXPECT_FALSE(empty.LoadPart2_ParseZoneFileData(none, 0, nullptr, "", files));
    EXPECT_EQ(empty.m_blankZone, 1);
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST(ZoneLoader, AnUnpostedMessageIsReplacedWithALogLine) {
    ZoneFileImage image;
    image.scenes = {MakeSceneRecord(1, 0, "a.lvl", "A")};
    const auto bytes = WriteZoneFileImage(image);
    const std::uint32_t before = NiRefObject::GetTotalObjectCount();
    {
        ZoneLoader loader;
        ZoneFileMap files;
        const ZatZoneID first(1, 0, 0);
        const ZatZoneID second(2, 0, 5);
        loader.LoadPart2_ParseZoneFileData(bytes.data(), bytes.size(), &first, "", files);
        GlobalLogCapture::Clear();
        loader.LoadPart2_ParseZoneFileData(bytes.data(), bytes.size(), &second, "", files);
        EXPECT_EQ(loader.m_zoneData->m_zoneId, second);
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), before + 1);  // the first message's scene is gone
        if (GlobalLogCapture::Available()) {
            const auto lines = GlobalLogCapture::AtLevel(3);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0],
                      u"ZoneLoader::LoadPart2_ParseZoneFileData - m_setZoneData was not NULL! (prev zone 1, "
                      u"new zone "
                      u"21474836482)");
        }
    }
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), before);
}

TEST(ZoneLoader, ACutFileKeepsWhatWasReadAndSaysSo) {
    ZoneFileImage image;
    image.scenes = {MakeSceneRecord(1, 0, "a.lvl", "A"), MakeSceneRecord(2, 0, "b.lvl", "B")};
    image.terrainFileName = "zone.raw";
    auto bytes = WriteZoneFileImage(image);
    bytes.resize(bytes.size() - 12);  // into the terrain name
    GlobalLogCapture::Clear();
    ZoneLoader loader;
    ZoneFileMap files;
    EXPECT_TRUE(loader.LoadPart2_ParseZoneFileData(bytes.data(), bytes.size(), nullptr, "maps/x.zuz", files));
    EXPECT_EQ(loader.m_zoneData->m_scenes.size(), 2u);
    EXPECT_EQ(loader.m_zoneData->m_terrainFilePath, "");
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(3).size(), 1u);
    }
}

// Before version 30 the scenes come from the client database's scene table,
// numbered in order.
TEST(ZoneLoader, OldFilesTakeTheirScenesFromTheSceneTable) {
    FakeGameObjDatabase database;
    FakeDBTable& table = database.AddTable("SceneTable", {"id", "sceneName"});
    FakeDBTable::SetText(table.AddRow(3), "sceneName", "Harbour");
    FakeDBTable::SetText(table.AddRow(7), "sceneName", "Tower");
    ZoneFileImage image;
    image.version = 25;
    image.scenes = {MakeSceneRecord(7, 0, "", ""), MakeSceneRecord(5, 0, "", ""),
                    MakeSceneRecord(3, 0, "", "")};
    ParsedZone zone(image);
    ASSERT_EQ(zone.Message().m_scenes.size(), 2u);
    const LevelScene* harbour = LoadedScene(zone.Message(), 0);
    const LevelScene* tower = LoadedScene(zone.Message(), 1);
    ASSERT_NE(harbour, nullptr);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(harbour->GetSceneID(), ZatSceneID(0, 0));
    EXPECT_EQ(tower->GetSceneID(), ZatSceneID(1, 0));
    for (std::uint32_t kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(LayerName(*harbour, 0, kind), u"Harbour");
        EXPECT_EQ(LayerName(*tower, 0, kind), u"Tower");
    }
    EXPECT_EQ(zone.files.count("maps\\zone\\Tower"), 1u);
    EXPECT_EQ(zone.files.count("maps\\zone\\Tower.aud"), 1u);
}

TEST(ZoneLoader, OldFilesWithoutADatabaseHaveNoScenes) {
    ZoneFileImage image;
    image.version = 20;
    image.scenes = {MakeSceneRecord(3, 0, "", "")};
    ParsedZone zone(image);
    EXPECT_TRUE(zone.parsed);
    EXPECT_TRUE(zone.Message().m_scenes.empty());
}

}  // namespace

namespace {

TEST(ZoneLoader, NamesOutsideTheZoneFolderAreDropped) {
    ZoneFileImage image;
    image.scenes = {MakeSceneRecord(1, 0, "..\\..\\secret.lvl", "A"), MakeSceneRecord(2, 0, "C:/x.lvl", "B"),
                    MakeSceneRecord(3, 0, "sub/ok..lvl", "C"), MakeSceneRecord(4, 0, "", "D")};
    image.terrainFileName = "/etc/passwd";
    GlobalLogCapture::Clear();
    ParsedZone zone(image, 1, "");
    EXPECT_EQ(zone.Message().m_terrainFilePath, "maps\\zone\\");
    EXPECT_EQ(LayerName(*LoadedScene(zone.Message(), 1), 0, 0), u"");
    EXPECT_EQ(LayerName(*LoadedScene(zone.Message(), 2), 0, 0), u"");
    EXPECT_EQ(LayerName(*LoadedScene(zone.Message(), 3), 0, 0), u"sub/ok..lvl");
    std::vector<std::string> listed;
    for (const auto& entry : zone.files) listed.push_back(entry.first);
    EXPECT_EQ(listed, (std::vector<std::string>{"maps\\zone\\sub/ok..aud", "maps\\zone\\sub/ok..lvl"}));
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(3).size(), 3u);
    }
}

}  // namespace
