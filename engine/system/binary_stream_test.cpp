#include "engine/system/file_stream.h"
#include "engine/system/memory_stream.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string TempPath(const char* pcName) {
    return std::string(::testing::TempDir()) + "ni_stream_" + std::to_string(getpid()) + "_" + pcName;
}

TEST(MemoryStreamTest, GrowthPolicy) {
    NiMemoryStream kStream;
    std::vector<std::uint8_t> kData(2000, 0x5A);
    EXPECT_EQ(kStream.GetAllocatedSize(), 1024u);
    EXPECT_EQ(kStream.Write(kData.data(), 300), 300u);
    EXPECT_EQ(kStream.GetAllocatedSize(), 1024u);
    EXPECT_EQ(kStream.Write(kData.data(), 2000), 2000u);
    EXPECT_EQ(kStream.GetAllocatedSize(), 2300u);
    EXPECT_EQ(kStream.Write(kData.data(), 100), 100u);
    EXPECT_EQ(kStream.GetAllocatedSize(), 4600u);
    EXPECT_EQ(kStream.GetSize(), 2400u);
    EXPECT_EQ(kStream.GetPosition(), 2400u);
}

TEST(MemoryStreamTest, GrowthIsCappedAt32MiBSteps) {
    const std::uint64_t uiMiB = 1024 * 1024;
    // Doubling 40 MiB would grow by 40 MiB: capped to 32 MiB.
    EXPECT_EQ(NiMemoryStreamGrowth(40 * uiMiB, 10, 0), 72 * uiMiB);
    // A shortfall of 33 MiB or more is not capped.
    EXPECT_EQ(NiMemoryStreamGrowth(1024, 40 * uiMiB, 1024), 40 * uiMiB);
}

TEST(MemoryStreamTest, ExternalBufferIsReadOnlyAndReadsStopAtEnd) {
    const std::uint8_t aucData[6] = {1, 2, 3, 4, 5, 6};
    NiMemoryStream kStream(aucData, sizeof(aucData));
    std::uint8_t aucOut[10] = {};
    EXPECT_EQ(kStream.Read(aucOut, 4), 4u);
    EXPECT_EQ(kStream.GetRemainingBytes(), 2u);
    EXPECT_EQ(kStream.Read(aucOut, 10), 2u);
    EXPECT_EQ(aucOut[1], 6);
    EXPECT_EQ(kStream.Write(aucOut, 1), 0u);
    kStream.Seek(-100);  // outside: ignored
    EXPECT_EQ(kStream.GetPosition(), 6u);
    kStream.Seek(-6);
    EXPECT_EQ(kStream.GetPosition(), 0u);
    EXPECT_EQ(kStream.GetRemainingBytes(), 6u);
}

TEST(MemoryStreamTest, ReleasedBufferBelongsToCaller) {
    void* pvBuffer = nullptr;
    std::uint32_t uiSize = 0;
    {
        NiMemoryStream kStream;
        kStream.Write("abc", 3);
        uiSize = kStream.GetSize();
        pvBuffer = kStream.ReleaseBuffer();
        EXPECT_EQ(kStream.Write("d", 1), 0u);
    }
    ASSERT_EQ(uiSize, 3u);
    EXPECT_EQ(std::memcmp(pvBuffer, "abc", 3), 0);
    NiFree(pvBuffer);
}

TEST(BinaryStreamTest, SwappedReadsComeOutNativeAndBytesAreUntouched) {
    // Two big-endian floats 1.0 and -2.0, then bytes.
    const std::uint8_t aucData[] = {0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 0x11, 0x22};
    NiMemoryStream kStream(aucData, sizeof(aucData));
    kStream.SetEndianSwap(true);
    float afValues[2];
    const std::uint32_t uiFour = 4;
    EXPECT_EQ(kStream.BinaryRead(afValues, 8, &uiFour, 1), 8u);
    EXPECT_EQ(afValues[0], 1.0f);
    EXPECT_EQ(afValues[1], -2.0f);
    std::uint8_t aucBytes[2];
    EXPECT_EQ(kStream.Read(aucBytes, 2), 2u);
    EXPECT_EQ(aucBytes[0], 0x11);
    EXPECT_EQ(aucBytes[1], 0x22);
}

TEST(BinaryStreamTest, SwappingWriteLeavesCallerData) {
    NiMemoryStream kStream;
    kStream.SetEndianSwap(true);
    // A record of a u16 and a u32.
    std::uint8_t aucRecord[6] = {1, 2, 3, 4, 5, 6};
    const std::uint32_t auiSizes[2] = {2, 4};
    EXPECT_EQ(kStream.BinaryWrite(aucRecord, 6, auiSizes, 2), 6u);
    EXPECT_EQ(aucRecord[0], 1);
    const auto* puc = static_cast<const std::uint8_t*>(kStream.GetBuffer());
    EXPECT_EQ(std::vector<std::uint8_t>(puc, puc + 6), (std::vector<std::uint8_t>{2, 1, 6, 5, 4, 3}));
}

TEST(BinaryStreamTest, SwapComponentsCycle) {
    std::uint8_t auc[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::uint32_t auiSizes[3] = {1, 2, 3};
    NiSwapComponents(auc, 12, auiSizes, 3);
    // 1 | 3 2 | 4 5 6 (size 3 left alone) | 7 | 9 8 | 10 11 12
    EXPECT_EQ(std::vector<std::uint8_t>(auc, auc + 12),
              (std::vector<std::uint8_t>{1, 3, 2, 4, 5, 6, 7, 9, 8, 10, 11, 12}));
}

TEST(BinaryStreamTest, ReadLine) {
    const char acText[] = "Header line\r\nrest";
    NiMemoryStream kStream(acText, sizeof(acText) - 1);
    char acLine[64];
    EXPECT_EQ(NiBinaryStream::ReadLine(&kStream, acLine, sizeof(acLine)), 13u);
    EXPECT_STREQ(acLine, "Header line");
    char acShort[3];
    EXPECT_EQ(NiBinaryStream::ReadLine(&kStream, acShort, sizeof(acShort)), 2u);
    EXPECT_STREQ(acShort, "re");
}

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_kPath = TempPath("file.bin");
        std::FILE* pk = std::fopen(m_kPath.c_str(), "wb");
        for (int i = 0; i < 1000; ++i) {
            std::fputc(i & 0xFF, pk);
        }
        std::fclose(pk);
    }
    void TearDown() override { std::remove(m_kPath.c_str()); }
    std::string m_kPath;
};

TEST_F(FileStreamTest, SeeksInsideAndPastTheReadBuffer) {
    NiFileStream kFile(m_kPath.c_str(), NiFileStream::READ_ONLY, 64);
    ASSERT_TRUE(kFile.IsUsable());
    EXPECT_EQ(kFile.GetFileSize(), 1000u);
    std::uint8_t uc = 0;
    EXPECT_EQ(kFile.Read(&uc, 1), 1u);
    EXPECT_EQ(uc, 0);
    kFile.Seek(10);  // inside the buffer
    EXPECT_EQ(kFile.GetPosition(), 11u);
    EXPECT_EQ(kFile.Read(&uc, 1), 1u);
    EXPECT_EQ(uc, 11);
    kFile.Seek(500);  // past it
    EXPECT_EQ(kFile.GetPosition(), 512u);
    EXPECT_EQ(kFile.Read(&uc, 1), 1u);
    EXPECT_EQ(uc, 512 & 0xFF);
    EXPECT_EQ(kFile.GetRemainingBytes(), 1000u - 513u);
    kFile.Seek(-13);
    EXPECT_EQ(kFile.Read(&uc, 1), 1u);
    EXPECT_EQ(uc, 500 & 0xFF);
    std::vector<std::uint8_t> kBig(2000);
    EXPECT_EQ(kFile.Read(kBig.data(), 2000), 1000u - 501u);
}

TEST_F(FileStreamTest, WriteThroughSmallBufferAndSeekBack) {
    std::string kOut = TempPath("out.bin");
    {
        NiFileStream kFile(kOut.c_str(), NiFileStream::WRITE_ONLY, 16);
        ASSERT_TRUE(kFile.IsUsable());
        std::vector<std::uint8_t> kData(100);
        for (int i = 0; i < 100; ++i) {
            kData[i] = static_cast<std::uint8_t>(i);
        }
        EXPECT_EQ(kFile.Write(kData.data(), 10), 10u);
        EXPECT_EQ(kFile.Write(kData.data() + 10, 90), 90u);
        kFile.Seek(-95);
        std::uint8_t ucMark = 0xEE;
        EXPECT_EQ(kFile.Write(&ucMark, 1), 1u);
        EXPECT_TRUE(kFile.Close());
    }
    std::FILE* pk = std::fopen(kOut.c_str(), "rb");
    ASSERT_NE(pk, nullptr);
    std::uint8_t auc[100];
    EXPECT_EQ(std::fread(auc, 1, 100, pk), 100u);
    std::fclose(pk);
    EXPECT_EQ(auc[4], 4);
    EXPECT_EQ(auc[5], 0xEE);
    EXPECT_EQ(auc[99], 99);
    std::remove(kOut.c_str());
}

TEST_F(FileStreamTest, MissingFileIsUnusable) {
    NiFileStream kFile((m_kPath + ".missing").c_str());
    EXPECT_FALSE(kFile.IsUsable());
    std::uint8_t uc;
    EXPECT_EQ(kFile.Read(&uc, 1), 0u);
    EXPECT_FALSE(NiFileStream::Access((m_kPath + ".missing").c_str(), NiFileStream::READ_ONLY));
    EXPECT_TRUE(NiFileStream::Access(m_kPath.c_str(), NiFileStream::READ_ONLY));
}

TEST_F(FileStreamTest, ShortWriteMakesStreamUnusable) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    NiFileStream kFile("/dev/full", NiFileStream::WRITE_ONLY, 16);
    ASSERT_TRUE(kFile.IsUsable());
    std::vector<std::uint8_t> kData(100, 1);
    kFile.Write(kData.data(), 100);
    EXPECT_FALSE(kFile.Flush() && kFile.IsUsable());
    EXPECT_FALSE(kFile.Close());
}

}  // namespace
