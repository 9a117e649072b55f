// The game-object interface's start-up load of the client database through
// the resource manager, the feature gates it fills, and requests 5063/5064.
#include "objects/data_cache_holder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/md5_buffer.h"
#include "client/core/util/text_convert.h"
#include "client/core/version_features.h"
#include "objects/zat_gameobj_interface.h"
#include "platform/win/host_path.h"
#include "resources/fdb/data_cache.h"
#include "resources/fdb/fdb_writer.h"
#include "resources/front/resmgr_interface.h"
#include "resources/front/resources_testutil.h"

namespace {

FdbWriteTable FeatureGatingTable() {
    FdbWriteTable table;
    table.name = "FeatureGating";
    table.columns = {{4, "featureName"}, {1, "major"}, {1, "current"}, {1, "minor"}};
    table.SetBucketCount(4);
    const auto row = [&](const char* name, std::int32_t major, std::int32_t current, std::int32_t minor) {
        table.AddRow({FdbWriteField::Text(name), FdbWriteField::Int(major), FdbWriteField::Int(current),
                      FdbWriteField::Int(minor)});
    };
    row("holder_test_now", 1, 10, 64);
    row("holder_test_later", 1, 10, 65);
    row("holder_test_old", 0, 99, 99);
    row("holder_test_current_below", 1, 9, 999);
    row("holder_test_major_above", 2, 0, 0);
    row("holder_test_now", 1, 11, 0);  // the same name again: enabled by its first row, which it keeps
    return table;
}

// The names this file adds to the process's feature record, taken out again.
struct FeatureCleanup {
    ~FeatureCleanup() {
        VersionFeatures& features = VersionFeatures::Get();
        for (const char* name : {"holder_test_now", "holder_test_later", "holder_test_old",
                                 "holder_test_current_below", "holder_test_major_above"}) {
            features.m_enabledFeatures.erase(name);
            features.m_featureVersions.erase(name);
        }
    }
};

// The configuration names the database file; the real resource manager
// answers 11013 in slot 1 and the requests it got are kept.
struct StartupRig {
    explicit StartupRig(const std::string& fdbPath)
        : configuration(ZAT_MAIN_INTERFACE_CFG,
                        [fdbPath](InterfaceMessage* message) {
                            if (message->m_id != CFGGetValueRequest::kId) return false;
                            auto* request = static_cast<CFGGetValueRequest*>(message);
                            if (request->m_values.Has(u"FDBFILE"))
                                request->m_values.SetString(u"FDBFILE", fdbPath);
                            return true;
                        }),
          resourceManager(1, [this](InterfaceMessage* message) {
              if (message->m_id == ResMgrLoadFileMessage::kId) {
                  auto* request = static_cast<ResMgrLoadFileMessage*>(message);
                  asked.push_back(request->m_filePath);
                  flags.push_back(request->m_flag);
              }
              return resmgr.HandleMessage(message);
          }) {}
    ~StartupRig() { SetFileReadHook(nullptr); }

    ZatResMgr2Interface resmgr;
    ScopedAnsweringInterface configuration;
    ScopedAnsweringInterface resourceManager;
    std::vector<std::string> asked;
    std::vector<bool> flags;
};

TEST(DataCacheHolder, StartupLoadsTheFileThroughTheResourceManager) {
    FeatureCleanup cleanup;
    resources_test::ScratchFolder folder;
    const std::vector<std::uint8_t> image = Flatten({FeatureGatingTable()});
    folder.WriteFile("test.fdb", std::string(image.begin(), image.end()));
    const std::string path = NarrowWideString(win::WindowsPath((folder.Path() / "test.fdb").string()));

    StartupRig rig(path);
    ZatGameObjInterface gameObjects;
    ASSERT_TRUE(gameObjects.LoadDataCache());
    EXPECT_EQ(rig.asked, std::vector<std::string>{path});
    EXPECT_EQ(rig.flags, std::vector<bool>{true});

    const auto* cache = dynamic_cast<const DataCache*>(gameObjects.GetClientDatabase());
    ASSERT_NE(cache, nullptr);
    std::vector<std::uint8_t> withNul = image;
    withNul.push_back(0);
    std::string md5;
    MD5HexOfBuffer(withNul.data(), static_cast<std::int32_t>(withNul.size()), md5);
    EXPECT_EQ(cache->ChecksumText(), md5);

    const VersionFeatures& features = VersionFeatures::Get();
    EXPECT_EQ(features.m_enabledFeatures.count("holder_test_now"), 1u);
    EXPECT_EQ(features.m_enabledFeatures.count("holder_test_old"), 1u);
    EXPECT_EQ(features.m_enabledFeatures.count("holder_test_later"), 0u);
    ASSERT_EQ(features.m_featureVersions.count("holder_test_later"), 1u);
    EXPECT_EQ(features.m_featureVersions.at("holder_test_later").minor, 65);
    EXPECT_EQ(features.m_enabledFeatures.count("holder_test_current_below"), 1u);
    EXPECT_EQ(features.m_enabledFeatures.count("holder_test_major_above"), 0u);
    EXPECT_EQ(features.m_featureVersions.at("holder_test_now").current, 10);
}

TEST(DataCacheHolder, AFileTheResourceManagerCannotReadFailsTheLoad) {
    LoggerCapture log;
    resources_test::ScratchFolder folder;
    const std::string path = NarrowWideString(win::WindowsPath((folder.Path() / "missing.fdb").string()));
    StartupRig rig(path);
    ZatGameObjInterface gameObjects;
    EXPECT_FALSE(gameObjects.LoadDataCache());
    EXPECT_EQ(gameObjects.GetClientDatabase(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to open fdb"));
}

TEST(DataCacheHolder, WithoutAResourceManagerTheReaderGivesNothing) {
    EXPECT_EQ(DataCacheHolder::ReadDatabaseFile("anything.fdb", true), nullptr);
}

TEST(DataCacheHolder, NoFeatureGatingTableChangesNothing) {
    FdbWriteTable objects;
    objects.name = "Objects";
    objects.columns = {{1, "id"}};
    objects.SetBucketCount(1);
    objects.AddRow({FdbWriteField::Int(1)});
    auto cache = std::make_unique<DataCache>();
    ASSERT_EQ(cache->LoadImage(MakeFileBuffer(Flatten({objects}))), 0);
    ZatGameObjInterface gameObjects;
    gameObjects.SetClientDatabase(std::move(cache));
    const std::size_t before = VersionFeatures::Get().m_featureVersions.size();
    LoggerCapture log;
    DataCacheHolder(gameObjects).LoadFeatureGates();
    EXPECT_EQ(VersionFeatures::Get().m_featureVersions.size(), before);
    // Without a database nothing is asked.
    ZatGameObjInterface empty;
    DataCacheHolder(empty).LoadFeatureGates();
}

TEST(DataCacheHolder, ChecksumAndTamperCheck) {
    ZatGameObjInterface gameObjects;
    GetClientDatabaseChecksumRequest checksum;
    checksum.m_checksum = "untouched";
    EXPECT_FALSE(gameObjects.HandleMessage(&checksum));
    EXPECT_EQ(checksum.m_checksum, "untouched");
    ClientDatabaseTamperCheckRequest check;
    check.m_changed = true;
    EXPECT_TRUE(gameObjects.HandleMessage(&check));
    EXPECT_FALSE(check.m_changed);

    const FileBufferRef buffer = MakeFileBuffer(Flatten({FeatureGatingTable()}));
    auto cache = std::make_unique<DataCache>();
    ASSERT_EQ(cache->LoadImage(buffer), 0);
    const std::string expected = cache->ChecksumText();
    gameObjects.SetClientDatabase(std::move(cache));

    EXPECT_FALSE(gameObjects.HandleMessage(&checksum));
    EXPECT_EQ(checksum.m_checksum, expected);
    EXPECT_EQ(checksum.m_checksum.size(), 32u);
    check.m_changed = true;
    EXPECT_TRUE(gameObjects.HandleMessage(&check));
    EXPECT_FALSE(check.m_changed);

    // A byte of the image changed after loading.
    buffer->bytes[0] ^= 0x01;
    EXPECT_TRUE(gameObjects.HandleMessage(&check));
    EXPECT_TRUE(check.m_changed);
    // The checksum stays the one of the file as read.
    EXPECT_FALSE(gameObjects.HandleMessage(&checksum));
    EXPECT_EQ(checksum.m_checksum, expected);
}

}  // namespace
