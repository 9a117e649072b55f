#include "client/core/util/quick_check_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "client/core/log/log_capture_testutil.h"
#include "client/core/log/log_testutil.h"
#include "client/core/util/file_time_text.h"
#include "platform/win/time.h"

namespace {

const char* const kDigestA = "0123456789abcdef0123456789abcdef";
const char* const kDigestB = "fedcba9876543210fedcba9876543210";

class QuickCheckListTest : public ::testing::Test {
protected:
    std::string Folder() const { return m_temp.Host() + "/"; }

    LogTempFolder m_temp;
};

TEST_F(QuickCheckListTest, RecordsAreKeyedByTheNormalisedPath) {
    QuickCheckList list(Folder());
    EXPECT_FALSE(list.IsDirty());
    ASSERT_TRUE(list.SetQuickCheckEntry("Client/Res/Maps/X.ZIP", kDigestA, 10, "1.000000"));
    EXPECT_TRUE(list.IsDirty());
    ASSERT_TRUE(list.SetQuickCheckEntry("maps\\x.zip", kDigestB, 20, "2.000000"));
    EXPECT_EQ(list.RecordCount(), 1u);
    QuickCheckRecord record;
    ASSERT_TRUE(list.FindRecord("client\\res\\maps\\x.zip", record));
    EXPECT_EQ(record.digest, kDigestB);
    EXPECT_EQ(record.size, 20u);
    EXPECT_EQ(record.fileTime, "2.000000");

    EXPECT_FALSE(list.SetQuickCheckEntry("", kDigestA, 1, nullptr));
    EXPECT_FALSE(list.SetQuickCheckEntry("a", "", 1, nullptr));
    EXPECT_FALSE(list.SetQuickCheckEntry(nullptr, kDigestA, 1, nullptr));
    EXPECT_FALSE(list.SetQuickCheckEntry("a", nullptr, 1, nullptr));
}

TEST_F(QuickCheckListTest, VerifyWithoutFileCheckTrustsTheRecord) {
    QuickCheckList list(Folder());
    std::string digest = "unchanged";
    EXPECT_FALSE(list.VerifyQuickCheckEntry("maps\\missing.zip", digest, false));
    EXPECT_EQ(digest, "unchanged");
    EXPECT_FALSE(list.IsDirty());

    ASSERT_TRUE(list.SetQuickCheckEntry("maps\\nofile.zip", kDigestA, 5, "3.000000"));
    EXPECT_TRUE(list.VerifyQuickCheckEntry("MAPS/NOFILE.ZIP", digest, false));
    EXPECT_EQ(digest, kDigestA);
    EXPECT_FALSE(list.VerifyQuickCheckEntry("", digest, false));
    EXPECT_FALSE(list.VerifyQuickCheckEntry(nullptr, digest, false));
}

TEST_F(QuickCheckListTest, AChangedFileSizeDropsItsRecord) {
    const std::string file = m_temp.HostFile("x.zip");
    WriteWholeFile(file, "12345");
    QuickCheckList list(Folder());
    // No file time given: the file's own is taken.
    ASSERT_TRUE(list.SetQuickCheckEntry(file.c_str(), kDigestA, 5, nullptr));
    std::string digest;
    ASSERT_TRUE(list.VerifyQuickCheckEntry(file.c_str(), digest, true));
    EXPECT_EQ(digest, kDigestA);
    ASSERT_TRUE(list.WriteQuickCheckFile("qc.txt"));
    EXPECT_FALSE(list.IsDirty());

    WriteWholeFile(file, "123456");
    LoggerCapture capture;
    digest.clear();
    EXPECT_FALSE(list.VerifyQuickCheckEntry(file.c_str(), digest, true));
    EXPECT_TRUE(digest.empty());
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.RecordCount(), 0u);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, 3);
    EXPECT_NE(capture.Lines()[0].text.find("QuickCheck Entry Doesn't Match Actual File [" + file + "]"),
              std::string::npos);
    EXPECT_NE(capture.Lines()[0].text.find(",5) (Actual: "), std::string::npos);
    EXPECT_NE(capture.Lines()[0].text.find(",6)"), std::string::npos);

    // The record is gone: asked again, false without a further line.
    EXPECT_FALSE(list.VerifyQuickCheckEntry(file.c_str(), digest, true));
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(QuickCheckListTest, ARecordWhoseFileIsGoneIsDropped) {
    const std::string file = m_temp.HostFile("gone.zip");
    QuickCheckList list(Folder());
    ASSERT_TRUE(list.SetQuickCheckEntry(file.c_str(), kDigestA, 7, "4.500000"));
    LoggerCapture capture;
    std::string digest;
    EXPECT_FALSE(list.VerifyQuickCheckEntry(file.c_str(), digest, true));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text,
              "QuickCheck Entry Exists But File Does Not [" + file + "] (QC: 4.500000,7)");
    EXPECT_EQ(list.RecordCount(), 0u);
}

TEST_F(QuickCheckListTest, WrittenFileReadsBack) {
    QuickCheckList list(Folder());
    ASSERT_TRUE(list.SetQuickCheckEntry("b\\two.dds", kDigestB, 3000000000u, "1234567890.500000"));
    ASSERT_TRUE(list.SetQuickCheckEntry("a\\one.dds", kDigestA, 1, "1.000000"));
    ASSERT_TRUE(list.WriteQuickCheckFile(kQuickCheckFileName));
    EXPECT_EQ(ReadWholeFile(m_temp.HostFile(kQuickCheckFileName)),
              "client\\res\\a\\one.dds,1.000000,1," + std::string(kDigestA) + "\n" +
                  "client\\res\\b\\two.dds,1234567890.500000,3000000000," + kDigestB + "\n");

    QuickCheckList again(Folder());
    ASSERT_TRUE(again.ReadQuickCheckFile(kQuickCheckFileName));
    EXPECT_FALSE(again.IsDirty());
    QuickCheckRecord record;
    ASSERT_TRUE(again.FindRecord("client\\res\\b\\two.dds", record));
    EXPECT_EQ(record.size, 3000000000u);  // sizes of 2 GiB and more read back
    EXPECT_EQ(record.fileTime, "1234567890.500000");
    EXPECT_EQ(record.digest, kDigestB);
    EXPECT_EQ(again.RecordCount(), 2u);
}

TEST_F(QuickCheckListTest, DamagedLinesAreSkipped) {
    WriteWholeFile(m_temp.HostFile("qc.txt"),
                   "A/B//C.DDS,1.0,12,d1\r\n"                  // four fields: kept, the path collapsed
                   "three,fields,only\n"                       // three fields
                   "\n"                                        // empty
                   "five,a,1,d,extra\n"                        // five fields
                   "x,,2,,d3,\n"                               // empty fields are dropped: x, 2, d3
                   "y,1.0,notanumber,d4\n"                     // a size that is no number reads as 0
                       + std::string(3000, 'z') + ",1,2,d5\n"  // longer than a line may be
                       + std::string("nul\0,1,2,d6\n", 12) + "last,2.0,9,d7");  // no line feed at the end
    QuickCheckList list(Folder());
    ASSERT_TRUE(list.SetQuickCheckEntry("keep", kDigestA, 1, "1"));
    ASSERT_TRUE(list.WriteQuickCheckFile("other.txt"));
    ASSERT_TRUE(list.ReadQuickCheckFile("qc.txt"));
    EXPECT_FALSE(list.IsDirty());
    EXPECT_EQ(list.RecordCount(), 4u);  // keep, a\b\c.dds, y, last
    QuickCheckRecord record;
    ASSERT_TRUE(list.FindRecord("a\\b\\c.dds", record));  // no resource root is added
    EXPECT_EQ(record.size, 12u);
    ASSERT_TRUE(list.FindRecord("y", record));
    EXPECT_EQ(record.size, 0u);
    ASSERT_TRUE(list.FindRecord("last", record));
    EXPECT_EQ(record.digest, "d7");
    EXPECT_TRUE(list.FindRecord("client\\res\\keep", record));

    EXPECT_FALSE(list.ReadQuickCheckFile("missing.txt"));
    EXPECT_FALSE(list.ReadQuickCheckFile(""));
    EXPECT_FALSE(list.ReadQuickCheckFile(nullptr));
}

TEST_F(QuickCheckListTest, AFailedWriteKeepsTheOldFileAndTheListDirty) {
    QuickCheckList list(Folder() + "no_such_folder/");
    ASSERT_TRUE(list.SetQuickCheckEntry("a", kDigestA, 1, "1"));
    EXPECT_FALSE(list.WriteQuickCheckFile("qc.txt"));
    EXPECT_TRUE(list.IsDirty());
    EXPECT_FALSE(list.WriteQuickCheckFile(""));
    EXPECT_FALSE(list.WriteQuickCheckFile(nullptr));

    // A target that cannot be replaced (a folder of that name) keeps what is there.
    QuickCheckList other(Folder());
    ASSERT_EQ(::mkdir(m_temp.HostFile("taken.txt").c_str(), 0700), 0);
    ASSERT_TRUE(other.SetQuickCheckEntry("a", kDigestA, 1, "1"));
    EXPECT_FALSE(other.WriteQuickCheckFile("taken.txt"));
    EXPECT_TRUE(other.IsDirty());
}

TEST_F(QuickCheckListTest, RecordsThatWouldNotReadBackAreNotWritten) {
    QuickCheckList list(Folder());
    ASSERT_TRUE(list.SetQuickCheckEntry("a,b", kDigestA, 1, "1"));
    ASSERT_TRUE(list.SetQuickCheckEntry("good", kDigestA, 1, "1"));
    ASSERT_TRUE(list.WriteQuickCheckFile("qc.txt"));
    EXPECT_EQ(ReadWholeFile(m_temp.HostFile("qc.txt")),
              "client\\res\\good,1,1," + std::string(kDigestA) + "\n");
}

TEST_F(QuickCheckListTest, TheLongestReadableLineReadsBack) {
    // 2047 characters before the line feed: the longest line the reader takes.
    const std::string path(2047 - 2 - 1 - 1 - 3, 'p');
    WriteWholeFile(m_temp.HostFile("in.txt"), path + ",t,1,d\n");
    QuickCheckList list(Folder());
    ASSERT_TRUE(list.ReadQuickCheckFile("in.txt"));
    ASSERT_TRUE(list.WriteQuickCheckFile("out.txt"));
    QuickCheckList again(Folder());
    ASSERT_TRUE(again.ReadQuickCheckFile("out.txt"));
    EXPECT_EQ(again.RecordCount(), 1u);
    EXPECT_EQ(ReadWholeFile(m_temp.HostFile("out.txt")), path + ",t,1,d\n");
}

TEST_F(QuickCheckListTest, WriteIsDueOnlyAfterTheIntervalWhenDirty) {
    win::ManualPerformanceCounter clock(1000 * 10000);
    QuickCheckList list(Folder());
    EXPECT_FALSE(list.IsWriteDue());  // clean
    ASSERT_TRUE(list.SetQuickCheckEntry("a", kDigestA, 1, "1"));
    ASSERT_TRUE(list.WriteQuickCheckFile("qc.txt"));
    ASSERT_TRUE(list.SetQuickCheckEntry("b", kDigestA, 1, "1"));
    EXPECT_FALSE(list.IsWriteDue());
    clock.AdvanceMilliseconds(240000);
    EXPECT_FALSE(list.IsWriteDue());  // not more than the interval yet
    clock.AdvanceMilliseconds(1);
    EXPECT_TRUE(list.IsWriteDue());
    ASSERT_TRUE(list.WriteQuickCheckFile("qc.txt"));
    EXPECT_FALSE(list.IsWriteDue());
}

TEST(FileTimeText, SecondsSince1970WithSixDecimals) {
    EXPECT_EQ(FormatFileTime(116444736000000000ull), "0.000000");
    EXPECT_EQ(FormatFileTime(116444736000000000ull + 12345678ull), "1.234568");
    EXPECT_EQ(FormatFileTime(0), "-11644473600.000000");
    EXPECT_EQ(GetFileTimeText("client\\res\\surely\\missing.file"), "");
}

}  // namespace

namespace {

// Several threads add, check and write records of one list at once.
TEST(QuickCheckListConcurrency, ParallelSetVerifyAndWrite) {
    LogTempFolder temp;
    QuickCheckList list(temp.Host() + "/");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&list, t] {
            for (int i = 0; i < 50; ++i) {
                const std::string path = "t" + std::to_string(t) + "\\f" + std::to_string(i);
                EXPECT_TRUE(
                    list.SetQuickCheckEntry(path.c_str(), kDigestA, static_cast<std::uint32_t>(i), "1.0"));
                std::string digest;
                EXPECT_TRUE(list.VerifyQuickCheckEntry(path.c_str(), digest, false));
                (void)list.IsWriteDue();
                if (i % 10 == 0) {
                    EXPECT_TRUE(list.WriteQuickCheckFile(("qc" + std::to_string(t) + ".txt").c_str()));
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(list.RecordCount(), 200u);
}

}  // namespace
