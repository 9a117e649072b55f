// Records of files without class table, and the load-group buffers of files
// older than 10.1.0.114.
#include "engine/main/stream.h"

#include "engine/main/stream_testutil.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t OLD_VERSION = NifVersion(10, 0, 1, 0);

// Reads one record the way files without class table lay them out, with a
// chosen file version in place of a header.
class NiRecordOnlyStream : public NiStream {
public:
    explicit NiRecordOnlyStream(std::uint32_t uiVersion) : m_uiVersion(uiVersion) {}

    bool LoadStream() override {
        ResetLastErrorInfo();
        m_bLoadFailed = false;
        m_uiNifFileVersion = m_uiVersion;
        m_uiLoad = 0;
        return LoadObject();
    }
    NiObject* GetLoaded() const { return m_kObjects.GetAllocatedSize() > 0 ? m_kObjects.GetAt(0) : nullptr; }

private:
    std::uint32_t m_uiVersion;
};

// Counts the records read without class table.
class NiCountingStream : public NiStream {
public:
    bool LoadObject() override {
        ++m_uiCalls;
        return NiStream::LoadObject();
    }
    std::uint32_t m_uiCalls = 0;
};

std::vector<std::uint8_t> OldRecord(const std::string& kClass, bool bTruncate = false) {
    NifFixtureWriter kFile(OLD_VERSION);
    NifRecordWriter kRecord;
    kRecord.Text(kClass);
    std::vector<std::uint8_t> kBody = NifWriteTestNamedObject(kFile, "old", 5, {2.5f}, 0xFFFFFFFFu);
    kRecord.Bytes(kBody.data(), bTruncate ? kBody.size() - 3 : kBody.size());
    return kRecord.Data();
}

using StreamOldFilesTest = NiStreamTest;

TEST_F(StreamOldFilesTest, LoadObjectReadsTheClassNameAndTheRecord) {
    NiRecordOnlyStream kStream(OLD_VERSION);
    std::vector<std::uint8_t> kBytes = OldRecord("NiTestNamedObject");
    ASSERT_TRUE(kStream.Load(kBytes.data(), static_cast<std::uint32_t>(kBytes.size())))
        << kStream.GetLastErrorMessage();
    auto* pkObject = NiDynamicCast<NiTestNamedObject>(kStream.GetLoaded());
    ASSERT_NE(pkObject, nullptr);
    EXPECT_TRUE(pkObject->GetName().Equals("old"));
    EXPECT_EQ(pkObject->m_uiValue, 5u);
    EXPECT_EQ(pkObject->GetFloat(0), 2.5f);
    EXPECT_EQ(kStream.GetLastError(), NiStream::STREAM_OKAY);
}

TEST_F(StreamOldFilesTest, LoadObjectFailures) {
    NiQuietEngineLog kQuiet;
    struct Case {
        const char* pcName;
        std::vector<std::uint8_t> kBytes;
        std::uint32_t uiError;
        const char* pcText;  // null: any text
    };
    NifRecordWriter kShortName;
    kShortName.U32(20).Bytes("NiTest", 6);
    const Case akCases[] = {
        {"unknown class", OldRecord("NiNoSuchThing"), NiStream::NO_CREATE_FUNCTION,
         "NiNoSuchThing: cannot find create function."},
        {"class name over 255 bytes", OldRecord(std::string(256, 'N')), NiStream::BAD_FILE_DATA, nullptr},
        {"class name past the end", kShortName.Data(), NiStream::BAD_FILE_DATA, nullptr},
        {"no class name", {1, 0}, NiStream::BAD_FILE_DATA, nullptr},
        {"record past the end", OldRecord("NiTestNamedObject", true), NiStream::BAD_FILE_DATA, nullptr},
    };
    std::uint32_t uiBaseline = NiRefObject::GetTotalObjectCount();
    for (const Case& k : akCases) {
        {
            NiRecordOnlyStream kStream(OLD_VERSION);
            EXPECT_FALSE(kStream.Load(k.kBytes.data(), static_cast<std::uint32_t>(k.kBytes.size())))
                << k.pcName;
            EXPECT_EQ(kStream.GetLastError(), k.uiError) << k.pcName;
            if (k.pcText) {
                EXPECT_STREQ(kStream.GetLastErrorMessage(), k.pcText) << k.pcName;
            }
        }
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBaseline) << k.pcName;
    }
}

TEST_F(StreamOldFilesTest, FilesOlderThanEveryAcceptedVersionAreRefusedBeforeAnyRecord) {
    for (std::uint32_t uiVersion : {NifVersion(4, 2, 2, 0), NifVersion(10, 0, 1, 0)}) {
        NifFixtureWriter kFile(uiVersion);
        std::vector<std::uint8_t> kBytes = kFile.Build();
        std::vector<std::uint8_t> kRecord = OldRecord("NiTestNamedObject");
        kBytes.insert(kBytes.end(), kRecord.begin(), kRecord.end());
        NiCountingStream kStream;
        EXPECT_FALSE(kStream.Load(kBytes.data(), static_cast<std::uint32_t>(kBytes.size())));
        EXPECT_EQ(kStream.GetLastError(), NiStream::OLDER_VERSION);
        EXPECT_STREQ(kStream.GetLastErrorMessage(), "NIF version is too old.");
        EXPECT_EQ(kStream.m_uiCalls, 0u);
        EXPECT_EQ(kStream.GetObjectCount(), 0u);
    }
}

// ---- load groups

NifFixtureWriter GroupFile(std::uint32_t uiVersion, std::initializer_list<std::uint32_t> kSizes) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "g", 1, {1.0f, 2.0f, 3.0f, 4.0f}, 0xFFFFFFFFu));
    kFile.AddTopObject(0);
    for (std::uint32_t uiSize : kSizes) {
        kFile.AddGroup(uiSize);
    }
    return kFile;
}

TEST_F(StreamOldFilesTest, GroupBuffersAreAllocatedAtTheirSizes) {
    for (std::uint32_t uiVersion : {NifVersion(10, 1, 0, 0), NifVersion(20, 3, 0, 9)}) {
        ASSERT_TRUE(LoadBytes(GroupFile(uiVersion, {16, 0, 8}).Build())) << m_pkStream->GetLastErrorMessage();
        EXPECT_EQ(m_pkStream->GetGroupFromID(0), nullptr);
        const std::uint32_t auiSizes[] = {16, 0, 8};
        for (std::uint32_t i = 0; i < 3; ++i) {
            NiObjectGroup* pkGroup = m_pkStream->GetGroupFromID(i + 1);
            ASSERT_NE(pkGroup, nullptr) << i;
            EXPECT_EQ(pkGroup->m_uiSize, auiSizes[i]);
            EXPECT_EQ(pkGroup->m_pvBuffer != nullptr, auiSizes[i] != 0) << i;
            EXPECT_EQ(pkGroup->m_pvFree, pkGroup->m_pvBuffer);
            EXPECT_EQ(pkGroup->m_uiRefCount, 0u);
        }
    }
}

TEST_F(StreamOldFilesTest, GroupPiecesAreTakenInOrderAndOutliveTheStream) {
    ASSERT_TRUE(LoadBytes(GroupFile(NifVersion(10, 1, 0, 0), {16, 0}).Build()));
    NiObjectGroup* pkGroup = m_pkStream->GetGroupFromID(1);
    ASSERT_NE(pkGroup, nullptr);
    char* pcFirst = static_cast<char*>(NiObjectGroupTake(pkGroup, 12));
    EXPECT_EQ(pcFirst, pkGroup->m_pvBuffer);
    EXPECT_EQ(NiObjectGroupTake(pkGroup, 8), nullptr);  // only 4 left
    char* pcSecond = static_cast<char*>(NiObjectGroupTake(pkGroup, 4));
    EXPECT_EQ(pcSecond, pcFirst + 12);
    EXPECT_EQ(NiObjectGroupTake(pkGroup, 1), nullptr);
    EXPECT_EQ(NiObjectGroupTake(m_pkStream->GetGroupFromID(2), 1), nullptr);  // no buffer
    EXPECT_EQ(pkGroup->m_uiRefCount, 2u);

    // The stream lets go of a group in use; its users keep it.
    delete m_pkStream;
    m_pkStream = nullptr;
    std::memset(pcFirst, 0x5A, 16);
    EXPECT_EQ(pcSecond[3], 0x5A);
    NiObjectGroupRelease(pkGroup);
    EXPECT_EQ(pkGroup->m_uiRefCount, 1u);
    NiObjectGroupRelease(pkGroup);  // the last user frees it

    // A group released while the stream still lists it stays with the stream.
    ASSERT_TRUE(LoadBytes(GroupFile(NifVersion(10, 1, 0, 0), {8}).Build()));
    pkGroup = m_pkStream->GetGroupFromID(1);
    ASSERT_NE(NiObjectGroupTake(pkGroup, 8), nullptr);
    NiObjectGroupRelease(pkGroup);
    EXPECT_EQ(m_pkStream->GetGroupFromID(1), pkGroup);
    EXPECT_EQ(pkGroup->m_uiRefCount, 0u);
}

TEST_F(StreamOldFilesTest, GroupsBeyondWhatTheRecordsCanFillFailTheLoad) {
    NiQuietEngineLog kQuiet;
    // With no objects only the four bytes of the top-level count follow the
    // group table: the groups may hold three times that.
    auto Empty = [](std::initializer_list<std::uint32_t> kSizes) {
        NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
        for (std::uint32_t uiSize : kSizes) {
            kFile.AddGroup(uiSize);
        }
        return kFile.Build();
    };
    EXPECT_TRUE(LoadBytes(Empty({12})));
    EXPECT_TRUE(LoadBytes(Empty({6, 6})));
    for (const auto& kBytes : {Empty({13}), Empty({6, 7}), Empty({0xFFFFFFFFu, 0xFFFFFFFFu}),
                               GroupFile(NifVersion(10, 1, 0, 0), {0x7FFFFFFFu}).Build()}) {
        EXPECT_FALSE(LoadBytes(kBytes));
        EXPECT_EQ(m_pkStream->GetLastError(), NiStream::BAD_FILE_DATA);
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u);
    }
}

}  // namespace
