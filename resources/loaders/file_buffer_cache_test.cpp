// Whole files for the loaders through the file-buffer caches, and the
// forgetting of a path in every cache.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "client/core/interface/test_interface_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "platform/win/win_testutil.h"
#include "resources/front/asset_caches.h"
#include "resources/loaders/file_buffer_cache.h"

namespace {

class FileBufferCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(m_folder.Host().c_str()), 0);
        m_folder.MakeFolder("data");
        m_folder.WriteFile("data/a.txt", "abc");
        PurgeAssetCaches(true);
    }
    void TearDown() override { PurgeAssetCaches(true); }

    wintest::TempFolder m_folder;
    wintest::ScopedCwd m_cwd;
};

TEST_F(FileBufferCacheTest, AFileOnDiskIsReadEachTimeAndNeverCached) {
    std::string path = "data/a.txt";
    FileBufferRef first = GetFileBuffer(path, false, false);
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(path, "data\\a.txt");
    EXPECT_EQ(first->size, 3u);
    EXPECT_EQ(std::string(first->bytes.begin(), first->bytes.begin() + 3), "abc");
    FileBufferRef second = GetFileBuffer(path, false, false);
    ASSERT_NE(second.Get(), nullptr);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_TRUE(AssetCaches::Get().shared[AssetCaches::kFileBufferCache].empty());
}

TEST_F(FileBufferCacheTest, ACachedBufferIsSharedFromItsOwnCache) {
    FileBufferRef cached(new FileBuffer);
    cached->size = 1;
    cached->bytes = {'z'};
    AssetCaches::Get().shared[AssetCaches::kFileBufferCacheAlt]["data\\a.txt"] =
        AssetCacheEntry(cached.Get());
    std::string path = "data\\a.txt";
    EXPECT_EQ(GetFileBuffer(path, true, false).Get(), cached.Get());
    std::string again = "data\\a.txt";
    EXPECT_NE(GetFileBuffer(again, false, false).Get(), cached.Get());
}

TEST_F(FileBufferCacheTest, MissingOrEmptyFilesGiveNothing) {
    m_folder.WriteFile("data/empty.txt", "");
    std::string missing = "data/none.txt";
    std::string empty = "data/empty.txt";
    EXPECT_EQ(GetFileBuffer(missing, false, false).Get(), nullptr);
    EXPECT_EQ(GetFileBuffer(missing, false, true).Get(), nullptr);
    EXPECT_EQ(GetFileBuffer(empty, false, false).Get(), nullptr);
}

// Stands in slot 1 and keeps the names of the 11019 requests.
class ForgetRecorder : public RecordingInterface {
public:
    explicit ForgetRecorder(std::vector<std::string>& log) : RecordingInterface(1, log) {}
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id == ResMgrMessage11019::kId)
            names.push_back(static_cast<ResMgrMessage11019*>(message)->m_name);
        return true;
    }
    std::vector<std::string> names;
};

TEST_F(FileBufferCacheTest, ForgettingDropsThePathEverywhere) {
    AssetCaches& caches = AssetCaches::Get();
    caches.shared[AssetCaches::kFileBufferCache]["m\\a.nif"] = AssetCacheEntry(new NiRefObject);
    caches.loadThread[AssetCaches::kModelCache]["m\\a.nif"] = AssetCacheEntry(new NiRefObject);
    caches.loadThread[AssetCaches::kTextureCache]["m\\b.dds"] = AssetCacheEntry(new NiRefObject);
    std::vector<std::string> log;
    ForgetRecorder resmgr(log);
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&resmgr));
    EXPECT_TRUE(ForgetCachedResource("m/a.nif"));
    EXPECT_FALSE(ForgetCachedResource("m/a.nif"));
    {
        std::lock_guard lock(caches.deferredLock);
        caches.deferredFileNames.insert("m\\c.kfm");
    }
    EXPECT_TRUE(ForgetCachedResource("m\\c.kfm"));
    ZatInterfaceManager::Get()->RemoveInterface(1);
    EXPECT_TRUE(caches.shared[AssetCaches::kFileBufferCache].empty());
    EXPECT_TRUE(caches.loadThread[AssetCaches::kModelCache].empty());
    EXPECT_EQ(caches.loadThread[AssetCaches::kTextureCache].size(), 1u);
    EXPECT_EQ(resmgr.names, (std::vector<std::string>{"m\\c.kfm"}));
}

}  // namespace
