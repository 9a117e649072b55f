#include "engine/main/stream.h"

#include "engine/main/extra_data.h"
#include "engine/main/stream_testutil.h"
#include "engine/system/file_search_path.h"
#include "engine/system/file_stream.h"
#include "engine/system/memory_stream.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

NiRefPtr<NiTestNamedObject> MakeGraph() {
    NiRefPtr<NiTestNamedObject> spRoot = new NiTestNamedObject;
    spRoot->SetName("root");
    spRoot->m_uiValue = 7;
    const float afValues[] = {1.0f, -2.5f, 3.25f};
    spRoot->SetFloats(afValues, 3);
    NiRefPtr<NiTestNamedObject> spChild = new NiTestNamedObject;
    spChild->SetName("child");
    spChild->m_uiValue = 9;
    spRoot->m_spChild = spChild;
    NiRefPtr<NiExtraData> spExtra = new NiExtraData;
    spExtra->SetName("tag");
    spRoot->AddExtraData(spExtra);
    NiRefPtr<NiTestController> spController = new NiTestController;
    spController->m_uiTag = 42;
    spRoot->AddController(spController);
    return spRoot;
}

// The graph above written field by field, in the order a save registers it:
// root, its extra data, its controller, its child.
NifFixtureWriter GraphFixture(std::uint32_t uiVersion) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    std::uint16_t usExtra = kFile.AddClass("NiExtraData");
    std::uint16_t usCtrl = kFile.AddClass("NiTestController");
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "root", 7, {1.0f, -2.5f, 3.25f}, 3, {1}, 2));
    kFile.AddObject(usExtra, NifWriteExtraData(kFile, "tag"));
    kFile.AddObject(usCtrl, NifWriteTestController(kFile, 42));
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "child", 9, {}, 0xFFFFFFFFu));
    kFile.AddTopObject(0);
    return kFile;
}

TEST(StreamVersionTest, VersionFromString) {
    EXPECT_EQ(NiStream::GetVersionFromString("20.3.0.9"), 0x14030009u);
    EXPECT_EQ(NiStream::GetVersionFromString("10.1"), 0x0A010000u);
    EXPECT_EQ(NiStream::GetVersionFromString("20.3.0.9.77.88.99.11"), 0x14030009u);
    EXPECT_EQ(NiStream::GetVersionFromString(nullptr), 0u);
}

using StreamTest = NiStreamTest;

TEST_F(StreamTest, HeaderCases) {
    struct Case {
        const char* pcName;
        std::vector<std::uint8_t> kBytes;
        std::uint32_t uiError;
        const char* pcText;
    };
    std::vector<Case> kCases;
    {
        NifFixtureWriter kFile = GraphFixture(NifVersion(20, 3, 0, 9));
        kFile.SetHeaderLine("Rirudeze Something, Version 20.3.0.9");
        kCases.push_back({"no File Format", kFile.Build(), NiStream::NOT_NIF_FILE, "Not a NIF file"});
    }
    {
        NifFixtureWriter kFile(NifVersion(10, 0, 255, 255));
        kCases.push_back({"10.0.255.255", kFile.Build(), NiStream::OLDER_VERSION, "NIF version is too old."});
    }
    {
        NifFixtureWriter kFile(NifVersion(20, 3, 0, 10));
        kCases.push_back({"20.3.0.10", kFile.Build(), NiStream::LATER_VERSION, "Unknown NIF version."});
    }
    {
        NifFixtureWriter kFile = GraphFixture(NifVersion(20, 3, 0, 9));
        kFile.SetUserVersion(1);
        kCases.push_back(
            {"user version 1", kFile.Build(), NiStream::LATER_VERSION, "Unknown NIF user defined version."});
    }
    for (const Case& k : kCases) {
        EXPECT_FALSE(LoadBytes(k.kBytes)) << k.pcName;
        EXPECT_EQ(m_pkStream->GetLastError(), k.uiError) << k.pcName;
        EXPECT_STREQ(m_pkStream->GetLastErrorMessage(), k.pcText) << k.pcName;
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u);
    }
    ASSERT_TRUE(LoadBytes(GraphFixture(NifVersion(20, 3, 0, 9)).Build()));
    EXPECT_EQ(m_pkStream->GetLastError(), NiStream::STREAM_OKAY);
}

TEST_F(StreamTest, BigEndianFileIsSwappedWithWarning) {
    NifFixtureWriter kFile = GraphFixture(NifVersion(20, 3, 0, 9));
    kFile.SetEndianFlag(0);
    // The records must be big-endian too: rebuild them with the file's order.
    NifFixtureWriter kBig(NifVersion(20, 3, 0, 9));
    kBig.SetEndianFlag(0);
    std::uint16_t usNamed = kBig.AddClass("NiTestNamedObject");
    kBig.AddObject(usNamed, NifWriteTestNamedObject(kBig, "big", 0x01020304u, {1.5f}, 0xFFFFFFFFu));
    kBig.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kBig.Build()));
    EXPECT_EQ(m_pkStream->GetLastError(), NiStream::STREAM_OKAY);
    EXPECT_STREQ(m_pkStream->GetLastErrorMessage(), "Warning:  has to be endian swapped.\n");
    auto* pkRoot = NiDynamicCast<NiTestNamedObject>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_EQ(pkRoot->m_uiValue, 0x01020304u);
    EXPECT_EQ(pkRoot->GetFloat(0), 1.5f);
    EXPECT_TRUE(pkRoot->GetName().Equals("big"));

    NiStream::SetRefuseEndianSwap(true);
    EXPECT_FALSE(LoadBytes(kBig.Build()));
    EXPECT_EQ(m_pkStream->GetLastError(), NiStream::ENDIAN_MISMATCH);
    EXPECT_STREQ(m_pkStream->GetLastErrorMessage(), "Endian mismatch.");
    NiStream::SetRefuseEndianSwap(false);
}

TEST_F(StreamTest, UnknownSkippableClassLoadsAsNull) {
    NifFixtureWriter kFile(NifVersion(20, 2, 0, 5));
    std::uint16_t usUnknown = kFile.AddClass("NiUnknownThing");
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    kFile.AddObject(usUnknown, {1, 2, 3, 4, 5, 6, 7}, true);
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "after", 3, {}, 0xFFFFFFFFu));
    kFile.AddTopObject(0);
    kFile.AddTopObject(1);
    ASSERT_TRUE(LoadBytes(kFile.Build()));
    EXPECT_EQ(m_pkStream->GetLastError(), NiStream::NO_CREATE_FUNCTION);
    EXPECT_STREQ(m_pkStream->GetLastErrorMessage(), "NiUnknownThing: cannot find create function.");
    ASSERT_EQ(m_pkStream->GetObjectCount(), 2u);
    EXPECT_EQ(m_pkStream->GetObjectAt(0), nullptr);
    auto* pkAfter = NiDynamicCast<NiTestNamedObject>(m_pkStream->GetObjectAt(1));
    ASSERT_NE(pkAfter, nullptr);
    EXPECT_EQ(pkAfter->m_uiValue, 3u);

    // The same class without the skippable bit fails the whole load.
    NifFixtureWriter kHard(NifVersion(20, 2, 0, 5));
    std::uint16_t usHard = kHard.AddClass("NiUnknownThing");
    kHard.AddObject(usHard, {1, 2, 3}, false);
    kHard.AddTopObject(0);
    EXPECT_FALSE(LoadBytes(kHard.Build()));
    EXPECT_EQ(m_pkStream->GetLastError(), NiStream::NO_CREATE_FUNCTION);
}

TEST_F(StreamTest, SaveLoadEqualAndSaveAgainIdentical) {
    NiRefPtr<NiTestNamedObject> spRoot = MakeGraph();
    NiStream kSave;
    kSave.InsertObject(spRoot);
    kSave.InsertObject(nullptr);
    std::vector<std::uint8_t> kFirst = SaveBytes(kSave);
    ASSERT_FALSE(kFirst.empty());
    EXPECT_EQ(std::string(kFirst.begin(), kFirst.begin() + 39), "Rirudeze File Format, Version 20.3.0.9\n");

    ASSERT_TRUE(LoadBytes(kFirst));
    ASSERT_EQ(m_pkStream->GetObjectCount(), 2u);
    NiObject* pkLoaded = m_pkStream->GetObjectAt(0);
    EXPECT_NE(pkLoaded, spRoot);
    EXPECT_TRUE(spRoot->IsEqual(pkLoaded));
    EXPECT_EQ(m_pkStream->GetObjectAt(1), nullptr);

    std::vector<std::uint8_t> kSecond = SaveBytes(*m_pkStream);
    EXPECT_EQ(kFirst, kSecond);
}

TEST_F(StreamTest, HandWrittenFileMatchesWhatSaveWrites) {
    NiStream kSave;
    NiRefPtr<NiTestNamedObject> spRoot = MakeGraph();
    kSave.InsertObject(spRoot);
    std::vector<std::uint8_t> kSaved = SaveBytes(kSave);
    EXPECT_EQ(kSaved, GraphFixture(NifVersion(20, 3, 0, 9)).Build());
}

TEST_F(StreamTest, ObjectRegisteredTwiceHasOneLinkID) {
    NiStream kStream;
    NiRefPtr<NiTestNamedObject> spA = new NiTestNamedObject;
    NiRefPtr<NiTestNamedObject> spB = new NiTestNamedObject;
    EXPECT_TRUE(kStream.RegisterSaveObject(spA));
    EXPECT_TRUE(kStream.RegisterSaveObject(spB));
    EXPECT_FALSE(kStream.RegisterSaveObject(spA));
    EXPECT_EQ(kStream.GetLinkIDFromObject(spA), 0u);
    EXPECT_EQ(kStream.GetLinkIDFromObject(spB), 1u);
    EXPECT_EQ(kStream.GetLinkIDFromObject(nullptr), NiStream::NULL_LINKID);

    // Two roots sharing a child: the child is written once.
    NiStream kSave;
    NiRefPtr<NiTestNamedObject> spShared = new NiTestNamedObject;
    spA->m_spChild = spShared;
    spB->m_spChild = spShared;
    kSave.InsertObject(spA);
    kSave.InsertObject(spB);
    ASSERT_TRUE(LoadBytes(SaveBytes(kSave)));
    auto* pkA = NiDynamicCast<NiTestNamedObject>(m_pkStream->GetObjectAt(0));
    auto* pkB = NiDynamicCast<NiTestNamedObject>(m_pkStream->GetObjectAt(1));
    ASSERT_TRUE(pkA && pkB);
    EXPECT_EQ(pkA->m_spChild, pkB->m_spChild);
    EXPECT_NE(pkA->m_spChild, nullptr);
}

TEST_F(StreamTest, OldVersionsLoadTheSameGraph) {
    NiRefPtr<NiTestNamedObject> spExpected = MakeGraph();
    for (std::uint32_t uiVersion :
         {NifVersion(10, 1, 0, 0), NifVersion(10, 1, 0, 114), NifVersion(20, 0, 0, 5),
          NifVersion(20, 1, 0, 1), NifVersion(20, 2, 0, 4), NifVersion(20, 2, 0, 5)}) {
        ASSERT_TRUE(LoadBytes(GraphFixture(uiVersion).Build()))
            << std::hex << uiVersion << " " << m_pkStream->GetLastErrorMessage();
        EXPECT_EQ(m_pkStream->GetFileVersion(), uiVersion);
        EXPECT_TRUE(spExpected->IsEqual(m_pkStream->GetObjectAt(0))) << std::hex << uiVersion;
    }
}

TEST_F(StreamTest, LongInlineStringComesBackWhole) {
    std::string kLong(1024, 'n');
    kLong[1023] = 'Z';
    NifFixtureWriter kFile(NifVersion(20, 0, 0, 5));
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, kLong.c_str(), 1, {}, 0xFFFFFFFFu));
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build()));
    auto* pkRoot = NiDynamicCast<NiTestNamedObject>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_EQ(pkRoot->GetName().GetLength(), 1024u);
    EXPECT_STREQ(pkRoot->GetName(), kLong.c_str());
}

TEST_F(StreamTest, VertexWeightExtraDataIsDroppedAfterLinking) {
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    std::uint16_t usWeights = kFile.AddClass("NiVertWeightsExtraData");
    std::uint16_t usExtra = kFile.AddClass("NiExtraData");
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "n", 1, {}, 0xFFFFFFFFu, {1, 2, 3}));
    kFile.AddObject(usWeights, {});
    kFile.AddObject(usExtra, NifWriteExtraData(kFile, "keep"));
    kFile.AddObject(usWeights, {});
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build()));
    auto* pkRoot = NiDynamicCast<NiTestNamedObject>(m_pkStream->GetObjectAt(0));
    ASSERT_EQ(pkRoot->GetExtraDataSize(), 1u);
    EXPECT_TRUE(pkRoot->GetExtraDataAt(0)->GetName().Equals("keep"));
}

int g_iPostProcessCalls = 0;
void CountingPostProcess(NiStream&, NiObject* pkObject) {
    if (pkObject) {
        ++g_iPostProcessCalls;
    }
}

TEST_F(StreamTest, PostProcessRunsForEachTopObject) {
    g_iPostProcessCalls = 0;
    NiStream::RegisterPostProcessFunction(&CountingPostProcess);
    NifFixtureWriter kFile = GraphFixture(NifVersion(20, 3, 0, 9));
    kFile.AddTopObject(1);
    kFile.AddTopObject(0xFFFFFFFFu);
    ASSERT_TRUE(LoadBytes(kFile.Build()));
    EXPECT_EQ(g_iPostProcessCalls, 2);
    NiStream::UnregisterPostProcessFunction(&CountingPostProcess);
    ASSERT_TRUE(LoadBytes(kFile.Build()));
    EXPECT_EQ(g_iPostProcessCalls, 2);
}

TEST_F(StreamTest, DeepCopyIsEqualAndSeparate) {
    NiRefPtr<NiTestNamedObject> spRoot = MakeGraph();
    NiRefPtr<NiObject> spCopy;
    spRoot->CreateDeepCopy(spCopy);
    ASSERT_NE(spCopy, nullptr);
    EXPECT_NE(spCopy, spRoot);
    EXPECT_TRUE(spRoot->IsEqual(spCopy));
    EXPECT_EQ(spCopy->GetRefCount(), 1u);
}

TEST_F(StreamTest, BigEndianSaveRoundTrips) {
    NiRefPtr<NiTestNamedObject> spRoot = MakeGraph();
    NiStream kSave;
    kSave.SetSaveAsLittleEndian(false);
    kSave.InsertObject(spRoot);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    ASSERT_TRUE(LoadBytes(kBytes));
    EXPECT_FALSE(m_pkStream->GetSourceIsLittleEndian());
    EXPECT_TRUE(spRoot->IsEqual(m_pkStream->GetObjectAt(0)));
}

TEST_F(StreamTest, SaveAndLoadByPath) {
    std::string kDir = std::string(::testing::TempDir()) + "ni_stream_" + std::to_string(getpid());
    ASSERT_TRUE(NiCreateDirectoryTree(kDir.c_str()));
    std::string kPath = kDir + "/graph.nif";
    NiRefPtr<NiTestNamedObject> spRoot = MakeGraph();
    NiStream kSave;
    kSave.InsertObject(spRoot);
    ASSERT_TRUE(kSave.Save(kPath.c_str()));

    NiStream kLoad;
    ASSERT_TRUE(kLoad.Load(kPath.c_str()));
    EXPECT_TRUE(spRoot->IsEqual(kLoad.GetObjectAt(0)));
    char acRef[NI_MAX_PATH];
    std::snprintf(acRef, sizeof(acRef), "%s\\", kDir.c_str());
    NiStandardizePath(acRef);
    EXPECT_STREQ(kLoad.GetSearchPath()->GetReferencePath(), acRef);

    NiStream kMissing;
    EXPECT_FALSE(kMissing.Load((kPath + ".missing").c_str()));
    EXPECT_EQ(kMissing.GetLastError(), NiStream::FILE_NOT_LOADED);
    EXPECT_STREQ(kMissing.GetLastErrorMessage(), "Cannot open file.");

    // A save that cannot be written reports failure.
    NiStream kBad;
    kBad.InsertObject(spRoot);
    EXPECT_FALSE(kBad.Save((kDir + "/no/such/folder/x.nif").c_str()));
    std::remove(kPath.c_str());
    rmdir(kDir.c_str());
}

TEST_F(StreamTest, FailedWriteIsReported) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    NiRefPtr<NiTestNamedObject> spRoot = MakeGraph();
    NiStream kSave;
    kSave.InsertObject(spRoot);
    NiFileStream kFull("/dev/full", NiFileStream::WRITE_ONLY, 16);
    EXPECT_FALSE(kSave.Save(&kFull));
}

}  // namespace
