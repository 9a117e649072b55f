#include "resources/front/ugc_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_8000.h"
#include "resources/front/load_records.h"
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

TEST(UgcManifestCacheTest, LinesOfOtherThanTwoFieldsAreSkipped) {
    UgcManifestCache cache("unused");
    const std::string longName(300, 'x');
    LoggerCapture log;
    cache.LoadText("a.kbml,12\r\nnocomma\n,5\nb.kbml,\n" + longName + ",9\nd,e.kbml,-3\na,b,c\n\n");
    const std::map<std::string, std::int64_t> expected = {{"a.kbml", 12}, {longName, 9}};
    EXPECT_EQ(cache.Entries(), expected);
    EXPECT_TRUE(log.Contains("skipped 5 malformed lines"));
}

TEST(UgcManifestCacheTest, ZeroOrNoNumberMeansNow) {
    UgcManifestCache cache("unused");
    const std::int64_t before = CurrentTime64();
    cache.LoadText("models/a.kbml,0\nc.kbml,1x\n");
    const std::int64_t after = CurrentTime64();
    ASSERT_EQ(cache.Entries().size(), 2u);
    for (const auto& [name, time] : cache.Entries()) {
        EXPECT_GE(time, before) << name;
        EXPECT_LE(time, after) << name;
    }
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

TEST(UgcManifestWordsTest, InformationTravelsAsSixLittleEndianWords) {
    UgcManifestInfo info;
    info.flag = 1;
    info.value = 0x01020304;
    for (std::uint8_t i = 0; i < 16; ++i) info.checksum[i] = static_cast<std::uint8_t>(0xA0 + i);
    const std::array<std::uint32_t, 6> words = UgcManifestInfoToWords(info);
    EXPECT_EQ(words[0], 1u);
    EXPECT_EQ(words[1], 0x01020304u);
    EXPECT_EQ(words[2], 0xA3A2A1A0u);
    EXPECT_EQ(words[5], 0xAFAEADACu);
    const UgcManifestInfo back = UgcManifestInfoFromWords(words);
    EXPECT_EQ(back.flag, 1);
    EXPECT_EQ(back.value, 0x01020304u);
    EXPECT_EQ(back.checksum, info.checksum);
}

TEST_F(ManifestFixture, AnAnswerMessageCallsTheWaiters) {
    const ResourceRef key(42, kUgcKindScene);
    std::vector<std::uint32_t> values;
    resmgr.m_ugcManifest.GetInfo(
        key, [&](const ResourceRef&, const UgcManifestInfo* info) { values.push_back(info->value); });
    ASSERT_EQ(sent.size(), 1u);
    ResMgrMessage11048 answer;
    answer.m_object = new UgcResourceLocator(42, kUgcKindScene);
    answer.m_record = {0, 512, 1, 2, 3, 4};
    EXPECT_TRUE(resmgr.HandleMessage(&answer));
    EXPECT_EQ(values, (std::vector<std::uint32_t>{512}));

    // An answer without an item stores nothing.
    LoggerCapture log;
    ResMgrMessage11048 empty;
    EXPECT_TRUE(resmgr.HandleMessage(&empty));
    EXPECT_TRUE(log.Contains("UGC information without an item"));
}

// The world server's answer, as the network interface passes it on: the item
// by id (two halves) and kind, and the 21-byte record.
TEST_F(ManifestFixture, TheWorldServersAnswerCallsTheWaitersOfItsItem) {
    const std::uint64_t id = 0x0000000500000007ull;
    const ResourceRef key(id, kUgcKindBrickModel);
    std::vector<std::uint32_t> values;
    resmgr.m_ugcManifest.GetInfo(
        key, [&](const ResourceRef&, const UgcManifestInfo* info) { values.push_back(info->value); });
    ResMgrMessage11048 answer;
    answer.m_contentIdLow = 7;
    answer.m_contentIdHigh = 5;
    answer.m_kind = kUgcKindBrickModel;
    answer.m_info.assign(kUgcManifestRecordSize, 0);
    answer.m_info[1] = 0x34;
    answer.m_info[2] = 0x12;
    EXPECT_TRUE(resmgr.HandleMessage(&answer));
    EXPECT_EQ(values, (std::vector<std::uint32_t>{0x1234}));

    LoggerCapture log;
    ResMgrMessage11048 cut = answer;
    cut.m_info.resize(20);
    EXPECT_TRUE(resmgr.HandleMessage(&cut));
    EXPECT_TRUE(log.Contains("malformed UGC information record"));
}

TEST_F(ManifestFixture, WithThe3dServicesTheDownloadThreadFetchesTheInformation) {
    resmgr.m_useUgc3dServices = true;
    resmgr.m_ugcNames = UgcNameSettings{true, 2};
    std::vector<std::string> asked;
    bool serverUp = true;
    resmgr.SetDownloadFetch([&](bool ugc, const std::string& name, std::string& bytes) {
        EXPECT_TRUE(ugc);
        asked.push_back(name);
        bytes = "<Checksum><MD5>000102030405060708090a0b0c0d0e0f</MD5><Filesize>777</Filesize></Checksum>";
        return serverUp;
    });
    std::vector<UgcManifestInfo> answers;
    const auto keep = [&](const ResourceRef&, const UgcManifestInfo* info) { answers.push_back(*info); };
    const ResourceRef key(77, kUgcKindScene);
    resmgr.m_ugcManifest.GetInfo(key, keep);
    resmgr.m_ugcManifest.GetInfo(key, keep);
    EXPECT_TRUE(sent.empty());  // no world-server packet
    std::uint32_t background = 0, foreground = 0;
    resmgr.CountDownloadBatches(ZoneId{}, true, true, background, foreground);
    EXPECT_EQ(background, 1u);

    EXPECT_TRUE(resmgr.DownloadThreadStep(false));
    EXPECT_EQ(asked, (std::vector<std::string>{"3DOPTIMIZED/277.nif.gz.checksum"}));
    EXPECT_TRUE(answers.empty());  // the answer waits for the main thread
    EXPECT_EQ(resmgr.CountMainQueue(ZoneId{}), 1u);
    float budget = 0.0f;
    resmgr.DeliverMainQueue(budget);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].flag, 1);
    EXPECT_EQ(answers[0].value, 777u);
    EXPECT_EQ(answers[0].checksum[15], 0x0F);

    // A server that does not answer gives an invalid information, which
    // still releases the waiters.
    serverUp = false;
    LoggerCapture log;
    const ResourceRef other(78, kUgcKindBrickModel);
    resmgr.m_ugcManifest.GetInfo(other, keep);
    EXPECT_TRUE(resmgr.DownloadThreadStep(false));
    resmgr.DeliverMainQueue(budget);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].flag, 0);
    EXPECT_EQ(answers[2].value, 0u);
    EXPECT_TRUE(log.Contains("HTTP error 0 encountered while downloading '278.kbml.gz.checksum'"));
}

TEST_F(ManifestFixture, AFileItemIsNoUgcItem) {
    LoggerCapture log;
    resmgr.m_useUgc3dServices = true;
    resmgr.FetchUgcManifestInfo(ResourceRef(std::string("a/b.nif")));
    EXPECT_TRUE(log.Contains("Attempt to fetch UGCManifest info for non-UGC item: a/b.nif"));
    EXPECT_FALSE(resmgr.DownloadUgcManifestInfo(ResourceRef(std::string("a/b.nif"))).has_value());
    EXPECT_TRUE(log.Contains("Non-UGC resource when accessing UGC Manifest info!"));
}

}  // namespace ugc_manifest_test
