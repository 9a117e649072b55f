// Malformed engine object files: each load fails with the last error set,
// releases everything it created and never reads outside the buffer.
#include "engine/main/stream.h"

#include "engine/main/stream_testutil.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/nif_seeds.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr std::uint32_t NONE = 0xFFFFFFFFu;

struct BadCase {
    const char* pcName;
    std::function<std::vector<std::uint8_t>()> fnBuild;
    std::uint32_t uiError = NiStream::BAD_FILE_DATA;
};

NifFixtureWriter TwoObjects(std::uint32_t uiVersion = NifVersion(20, 3, 0, 9)) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "a", 1, {1.0f}, 1));
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "b", 2, {}, NONE));
    kFile.AddTopObject(0);
    return kFile;
}

std::vector<BadCase> BadCases() {
    std::vector<BadCase> k;
    k.push_back({"class index out of range", [] {
                     NifFixtureWriter kFile = TwoObjects();
                     kFile.OverrideClassIndex(1, 3);
                     return kFile.Build();
                 }});
    k.push_back({"link id out of range", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     kFile.AddObject(us, NifWriteTestNamedObject(kFile, "a", 1, {}, 99));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"top-level link out of range", [] {
                     NifFixtureWriter kFile = TwoObjects();
                     kFile.AddTopObject(2);
                     return kFile.Build();
                 }});
    k.push_back({"string index out of range", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     NifRecordWriter kRecord = kFile.Record();
                     kRecord.U32(50).U32(0).U32(NONE).U32(1).U32(0).U32(NONE);
                     kFile.AddObject(us, kRecord.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"object count beyond the bytes", [] {
                     NifFixtureWriter kFile = TwoObjects();
                     kFile.OverrideObjectCount(0x7FFFFFFF);
                     return kFile.Build();
                 }});
    k.push_back({"object count one too many", [] {
                     NifFixtureWriter kFile = TwoObjects();
                     kFile.OverrideObjectCount(3);
                     return kFile.Build();
                 }});
    k.push_back({"string count beyond the bytes", [] {
                     NifFixtureWriter kFile = TwoObjects();
                     kFile.OverrideStringCount(65536);
                     return kFile.Build();
                 }});
    k.push_back({"float count beyond the bytes", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     NifRecordWriter kRecord = kFile.Record();
                     kRecord.U32(kFile.AddString("a")).U32(0).U32(NONE).U32(1).U32(0x40000000);
                     kFile.AddObject(us, kRecord.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"extra data count beyond the bytes", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     NifRecordWriter kRecord = kFile.Record();
                     kRecord.U32(kFile.AddString("a")).U32(0xFFFFFFF0u).U32(NONE);
                     kFile.AddObject(us, kRecord.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"record longer than declared", [] {
                     NifFixtureWriter kFile = TwoObjects();
                     kFile.OverrideObjectSize(0, 4);
                     return kFile.Build();
                 }});
    k.push_back({"record shorter than declared", [] {
                     NifFixtureWriter kFile = TwoObjects();
                     kFile.OverrideObjectSize(1, 30);
                     return kFile.Build();
                 }});
    k.push_back({"controller link to extra data", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     std::uint16_t usExtra = kFile.AddClass("NiExtraData");
                     kFile.AddObject(us, NifWriteTestNamedObject(kFile, "a", 1, {}, NONE, {}, 1));
                     kFile.AddObject(usExtra, NifWriteExtraData(kFile, "x"));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"extra data link to a controller", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     std::uint16_t usCtrl = kFile.AddClass("NiTestController");
                     kFile.AddObject(us, NifWriteTestNamedObject(kFile, "a", 1, {}, NONE, {1}));
                     kFile.AddObject(usCtrl, NifWriteTestController(kFile, 5));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"child link to extra data", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     std::uint16_t usExtra = kFile.AddClass("NiExtraData");
                     kFile.AddObject(us, NifWriteTestNamedObject(kFile, "a", 1, {}, 1));
                     kFile.AddObject(usExtra, NifWriteExtraData(kFile, "x"));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"child cycle", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     kFile.AddObject(us, NifWriteTestNamedObject(kFile, "a", 1, {}, 1));
                     kFile.AddObject(us, NifWriteTestNamedObject(kFile, "b", 2, {}, 0));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"self child", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass("NiTestNamedObject");
                     kFile.AddObject(us, NifWriteTestNamedObject(kFile, "a", 1, {}, 0));
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"skip outside the buffer", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t usUnknown = kFile.AddClass("NiUnknownThing");
                     kFile.AddObject(usUnknown, {1, 2, 3}, true);
                     kFile.OverrideObjectSize(0, 100000);
                     kFile.AddTopObject(NONE);
                     return kFile.Build();
                 }});
    k.push_back({"skip past the end by a little", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t usUnknown = kFile.AddClass("NiUnknownThing");
                     kFile.AddObject(usUnknown, {1, 2, 3}, true);
                     kFile.OverrideObjectSize(0, 3 + 4 + 1);  // past the top-level list
                     kFile.AddTopObject(NONE);
                     return kFile.Build();
                 }});
    k.push_back({"class name over 255 bytes", [] {
                     NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
                     std::uint16_t us = kFile.AddClass(std::string(256, 'N'));
                     kFile.AddObject(us, {}, true);
                     kFile.AddTopObject(NONE);
                     return kFile.Build();
                 }});
    k.push_back({"group out of range (10.1.0.0)", [] {
                     NifFixtureWriter kFile(NifVersion(10, 1, 0, 0));
                     std::uint16_t usExtra = kFile.AddClass("NiExtraData");
                     NifRecordWriter kRecord = kFile.Record();
                     kRecord.U32(5).Text("x");
                     kFile.AddObject(usExtra, kRecord.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"inline name longer than the file (20.0.0.5)", [] {
                     NifFixtureWriter kFile(NifVersion(20, 0, 0, 5));
                     std::uint16_t usExtra = kFile.AddClass("NiExtraData");
                     NifRecordWriter kRecord = kFile.Record();
                     kRecord.U32(0x7FFFFFF0);
                     kFile.AddObject(usExtra, kRecord.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    return k;
}

using StreamBadInputTest = NiStreamTest;

TEST_F(StreamBadInputTest, EveryFaultFailsTheLoadAndReleasesEverything) {
    NiQuietEngineLog kQuiet;
    std::uint32_t uiBaseline = NiRefObject::GetTotalObjectCount();
    for (const BadCase& k : BadCases()) {
        std::vector<std::uint8_t> kBytes = k.fnBuild();
        EXPECT_FALSE(LoadBytes(kBytes)) << k.pcName;
        EXPECT_EQ(m_pkStream->GetLastError(), k.uiError)
            << k.pcName << ": " << m_pkStream->GetLastErrorMessage();
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u) << k.pcName;
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBaseline) << k.pcName;
    }
}

TEST_F(StreamBadInputTest, EveryPrefixOfAValidFileFailsCleanly) {
    NiQuietEngineLog kQuiet;
    std::uint32_t uiBaseline = NiRefObject::GetTotalObjectCount();
    for (const auto& kSeed : NifBuildSeedFiles()) {
        const std::vector<unsigned char>& kFull = kSeed.second;
        ASSERT_TRUE(LoadBytes(std::vector<std::uint8_t>(kFull.begin(), kFull.end())))
            << kSeed.first << ": " << m_pkStream->GetLastErrorMessage();
        for (std::size_t stLen = 0; stLen < kFull.size(); ++stLen) {
            std::vector<std::uint8_t> kPrefix(kFull.begin(), kFull.begin() + stLen);
            EXPECT_FALSE(LoadBytes(kPrefix)) << kSeed.first << " prefix " << stLen;
            EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBaseline);
        }
    }
}

TEST_F(StreamBadInputTest, AStreamIsReusableAfterAFailedLoad) {
    NiQuietEngineLog kQuiet;
    NifFixtureWriter kBad = TwoObjects();
    kBad.OverrideClassIndex(0, 9);
    m_pkStream = new NiStream;
    std::vector<std::uint8_t> kBadBytes = kBad.Build();
    EXPECT_FALSE(m_pkStream->Load(kBadBytes.data(), static_cast<std::uint32_t>(kBadBytes.size())));
    std::vector<std::uint8_t> kGood = TwoObjects().Build();
    EXPECT_TRUE(m_pkStream->Load(kGood.data(), static_cast<std::uint32_t>(kGood.size())));
    EXPECT_EQ(m_pkStream->GetLastError(), NiStream::STREAM_OKAY);
    EXPECT_EQ(m_pkStream->GetObjectCount(), 1u);
}

}  // namespace
