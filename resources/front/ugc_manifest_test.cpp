#include "resources/front/ugc_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_8000.h"
#include "resources/front/resmgr_interface.h"

namespace ugc_manifest_test {

struct ManifestFixture : ::testing::Test {
    ManifestFixture() {
        resmgr.m_ugcManifest.SetClock([this] { return now; });
    }
    std::vector<std::vector<std::uint8_t>> sent;
    ScopedAnsweringInterface network{ZAT_MAIN_INTERFACE_NETWORK, [this](InterfaceMessage* message) {
                                         if (message->m_id != NetworkRequest8058::kId) return false;
                                         auto* send = static_cast<NetworkRequest8058*>(message);
                                         sent.emplace_back(send->m_data, send->m_data + send->m_size);
                                         return true;
                                     }};
    ZatResMgr2Interface resmgr;
    float now = 1000.0f;
};

TEST_F(ManifestFixture, TwoAsksBeforeTheAnswerSendOneRequest) {
    const ResourceRef key(0x0102030405060708ull, 0x103);
    std::vector<int> calls;
    resmgr.m_ugcManifest.GetInfo(
        key, [&](const ResourceRef&, const UgcManifestInfo* info) { calls.push_back(1 + info->value); });
    resmgr.m_ugcManifest.GetInfo(
        key, [&](const ResourceRef&, const UgcManifestInfo* info) { calls.push_back(2 + info->value); });
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<std::uint8_t> packet = {4, 0, 27, 0, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1, 3};
    EXPECT_EQ(sent[0], packet);
    EXPECT_TRUE(calls.empty());
    UgcManifestInfo info;
    info.value = 10;
    resmgr.m_ugcManifest.StoreInfo(key, info);
    EXPECT_EQ(calls, (std::vector<int>{11, 12}));
    EXPECT_EQ(resmgr.m_ugcManifest.WaiterCount(key), 0u);
}

TEST_F(ManifestFixture, AnswersStayFreshForFiveMinutes) {
    const ResourceRef key(77, 0);
    resmgr.m_ugcManifest.StoreInfo(key, UgcManifestInfo{});
    int answered = 0;
    const auto count = [&](const ResourceRef&, const UgcManifestInfo*) { ++answered; };
    now += 299.0f;
    resmgr.m_ugcManifest.GetInfo(key, count);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(sent.empty());
    now += 2.0f;  // 301 s
    resmgr.m_ugcManifest.GetInfo(key, count);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(sent.size(), 1u);

    // A flagged answer never expires.
    UgcManifestInfo flagged;
    flagged.flag = 1;
    resmgr.m_ugcManifest.StoreInfo(key, flagged);
    EXPECT_EQ(answered, 2);
    now += 10000.0f;
    resmgr.m_ugcManifest.GetInfo(key, count);
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ManifestFixture, FilesAndUnownedManifestsAreNeverAsked) {
    LoggerCapture log;
    resmgr.m_ugcManifest.GetInfo(ResourceRef("a.nif"), [](const ResourceRef&, const UgcManifestInfo*) {});
    EXPECT_TRUE(log.Contains("Attempt to fetch UGCManifest info for non-UGC item: a.nif"));
    UGCManifest orphan;
    orphan.GetInfo(ResourceRef(5, 1), [](const ResourceRef&, const UgcManifestInfo*) {});
    EXPECT_TRUE(
        log.Contains("UGCManifest has not been properly initialized! UGC is not going to work right!"));
    EXPECT_EQ(orphan.WaiterCount(ResourceRef(5, 1)), 1u);
    EXPECT_TRUE(sent.empty());
}

TEST(UgcManifestRecordTest, OnlyTwentyOneBytesAreARecord) {
    std::vector<std::uint8_t> bytes(22, 0);
    bytes[0] = 1;
    bytes[1] = 0x78;
    bytes[4] = 0x12;
    bytes[5] = 0xAA;
    bytes[20] = 0xBB;
    EXPECT_FALSE(ReadUgcManifestRecord(bytes.data(), 20));
    EXPECT_FALSE(ReadUgcManifestRecord(bytes.data(), 22));
    EXPECT_FALSE(ReadUgcManifestRecord(nullptr, 21));
    const auto info = ReadUgcManifestRecord(bytes.data(), 21);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->flag, 1);
    EXPECT_EQ(info->value, 0x12000078u);
    EXPECT_EQ(info->checksum[0], 0xAA);
    EXPECT_EQ(info->checksum[15], 0xBB);
}

TEST(UgcManifestCacheTest, TouchKeepsNamesRelativeToTheUserMadeFolder) {
    UgcManifestCache cache("unused");
    cache.TouchAt("BrickModels\\UserMade\\123\\00000000000000000123.kbml", 5);
    cache.TouchAt("BrickModels/UserMade/123/00000000000000000123.kbml", 6);
    cache.TouchAt("Other/123.kbml", -7);
    const std::map<std::string, std::int64_t> expected = {
        {"123\\00000000000000000123.kbml", 5}, {"123/00000000000000000123.kbml", 6}, {"Other/123.kbml", -7}};
    EXPECT_EQ(cache.Entries(), expected);
    EXPECT_EQ(cache.SaveText(),
              "123/00000000000000000123.kbml,6\n123\\00000000000000000123.kbml,5\nOther/123.kbml,-7\n");
}

TEST(UgcManifestCacheTest, MalformedLinesAreSkipped) {
    UgcManifestCache cache("unused");
    const std::string longName(300, 'x');
    LoggerCapture log;
    cache.LoadText("a.kbml,12\r\nnocomma\n,5\nb.kbml,\nc.kbml,1x\n" + longName + ",9\nd,e.kbml,-3\n\n");
    const std::map<std::string, std::int64_t> expected = {{"a.kbml", 12}, {longName, 9}, {"d,e.kbml", -3}};
    EXPECT_EQ(cache.Entries(), expected);
    EXPECT_TRUE(log.Contains("skipped 4 malformed lines"));
}

TEST(UgcManifestCacheTest, SaveAndLoadThroughAFile) {
    const auto folder = std::filesystem::temp_directory_path() / "ugc_manifest_cache_test";
    std::filesystem::remove_all(folder);
    const std::string path = (folder / "manifest.cache").string();
    UgcManifestCache cache(path);
    cache.TouchAt("BrickModels\\UserMade\\1\\x.kbml", 100);
    ASSERT_TRUE(cache.Save());
    UgcManifestCache loaded(path);
    loaded.Load();
    EXPECT_EQ(loaded.Entries(), cache.Entries());
    std::filesystem::remove_all(folder);
}

}  // namespace ugc_manifest_test
