#include "client/core/log/file_log_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/core/log/log_testutil.h"
#include "client/core/log/logger.h"
#include "platform/win/utf.h"

namespace file_log_sink_test {

std::u16string Wide(const std::string& utf8) { return win::Utf8ToUtf16(utf8); }

std::vector<std::string> Lines(const std::string& content) {
    std::vector<std::string> lines;
    std::istringstream in(content);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Only the log file of the sink is in the temporary folder.
std::string OnlyFile(const LogTempFolder& folder) {
    const auto entries = FolderEntries(folder.Host());
    return entries.size() == 1 ? folder.HostFile(entries[0]) : std::string();
}

}  // namespace file_log_sink_test

TEST(FileLogSink, FolderPathGetsADatedFileNamePerRun) {
    LogTempFolder folder;
    FileLogSink sink(0, kLogAllChannels, (folder.Wide() + u"/").c_str(), true, 0, 0);
    const std::string name = win::Utf16ToUtf8(sink.FileName());
    // "\tmp\zat_log_x\log_<program>_MM-DD-YY_HH-MM-SS__<pid>.log", no doubled backslash.
    EXPECT_EQ(name.find("\\\\"), std::string::npos) << name;
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_TRUE(
        std::regex_search(name, std::regex(R"(\\log_[^\\]*_\d\d-\d\d-\d\d_\d\d-\d\d-\d\d__\d+\.log$)")))
        << name;
    EXPECT_TRUE(sink.IsOpen());
    EXPECT_EQ(FolderEntries(folder.Host()).size(), 1u);
}

TEST(FileLogSink, LogPathIsTheFileAndUpperCaseLogIsAFolder) {
    LogTempFolder folder;
    {
        FileLogSink sink(0, kLogAllChannels, (folder.Wide() + u"/x.log").c_str(), true, 0, 0);
        EXPECT_TRUE(sink.Write(u"a", 3, 1));
        EXPECT_EQ(FolderEntries(folder.Host()), std::vector<std::string>{"x.log"});
    }
    {
        // "x.LOG" is taken as a folder; it does not exist, so the file cannot open.
        LogTempFolder other;
        FileLogSink sink(0, kLogAllChannels, (other.Wide() + u"/x.LOG").c_str(), true, 0, 0);
        EXPECT_FALSE(sink.IsOpen());
        EXPECT_TRUE(
            std::regex_search(win::Utf16ToUtf8(sink.FileName()), std::regex(R"(\\x\.LOG\\log_.*\.log$)")));
    }
}

TEST(FileLogSink, LineFormat) {
    LogTempFolder folder;
    FileLogSink sink(0, kLogAllChannels, (folder.Wide() + u"/l.log").c_str(), true, 0, 0);
    EXPECT_TRUE(sink.Write(u"hello", 3, 1));
    EXPECT_TRUE(sink.Write(u"res", 5, 4));
    EXPECT_TRUE(sink.Write(u"both", -1, 6));
    EXPECT_TRUE(sink.Write(u"ends in a line feed\n", 2, 128));
    EXPECT_TRUE(sink.Write(u"caf\u00E9 \U0001F600", 3, 2));
    const std::string content = ReadWholeFile(folder.HostFile("l.log"));
    const std::regex line(
        "\\d\\d:\\d\\d:\\d\\d\\t3\\t\\thello\\n"
        "\\d\\d:\\d\\d:\\d\\d\\t5\\tRESOURCE\\tres\\n"
        "\\d\\d:\\d\\d:\\d\\d\\t-1\\tUNKNOWN\\tboth\\n"
        "\\d\\d:\\d\\d:\\d\\d\\t2\\tSMOKETEST\\tends in a line feed\\n\\n"
        "\\d\\d:\\d\\d:\\d\\d\\t3\\tGUI\\tcaf\xC3\xA9 \xF0\x9F\x98\x80\\n");
    EXPECT_TRUE(std::regex_match(content, line)) << content;
}

TEST(FileLogSink, OverlongLineIsCutAndStillEndsTheLine) {
    LogTempFolder folder;
    FileLogSink sink(0, kLogAllChannels, (folder.Wide() + u"/l.log").c_str(), true, 0, 0);
    EXPECT_TRUE(sink.Write(std::u16string(9000, u'z').c_str(), 3, 1));
    EXPECT_TRUE(sink.Write(u"next", 3, 1));
    const auto lines = file_log_sink_test::Lines(ReadWholeFile(folder.HostFile("l.log")));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 8190u);  // 8191 characters with the line feed
    EXPECT_TRUE(lines[1].ends_with("\tnext"));
}

TEST(FileLogSink, ClosedUntilOpenedAndAppendsToAnExistingFile) {
    LogTempFolder folder;
    WriteWholeFile(folder.HostFile("a.log"), "earlier\n");
    FileLogSink sink(0, kLogAllChannels, (folder.Wide() + u"/a.log").c_str(), false, 0, 0);
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_FALSE(sink.Write(u"dropped", 3, 1));
    EXPECT_TRUE(sink.Open());
    EXPECT_TRUE(sink.Write(u"one", 3, 1));
    EXPECT_TRUE(sink.Open());  // reopening closes first and appends again
    EXPECT_TRUE(sink.Write(u"two", 3, 1));
    const auto lines = file_log_sink_test::Lines(ReadWholeFile(folder.HostFile("a.log")));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "earlier");
    EXPECT_TRUE(lines[1].ends_with("\tone"));
    EXPECT_TRUE(lines[2].ends_with("\ttwo"));
}

TEST(FileLogSink, FileThatCannotOpenDropsEveryLine) {
    LogTempFolder folder;
    FileLogSink sink(0, kLogAllChannels, (folder.Wide() + u"/missing/x.log").c_str(), true, 0, 0);
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_FALSE(sink.Open());
    EXPECT_FALSE(sink.Write(u"x", 3, 1));
    EXPECT_TRUE(FolderEntries(folder.Host()).empty());
}

TEST(FileLogSink, FlushAndCloseLeavesACompleteFile) {
    LogTempFolder folder;
    FileLogSink sink(0, kLogAllChannels, (folder.Wide() + u"/c.log").c_str(), true, 0, 0);
    EXPECT_TRUE(sink.Write(u"before the crash", 6, 1));
    sink.FlushAndClose();
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_FALSE(sink.Write(u"after", 6, 1));
    EXPECT_EQ(file_log_sink_test::Lines(ReadWholeFile(folder.HostFile("c.log"))).size(), 1u);
}

TEST(FileLogSink, RotationShiftsTheOldFiles) {
    LogTempFolder folder;
    const std::string name = folder.HostFile("r.log");
    WriteWholeFile(name + ".1", "old1");
    WriteWholeFile(name + ".2", "old2");
    WriteWholeFile(name + ".3", "old3");
    FileLogSink sink(0, kLogAllChannels, file_log_sink_test::Wide(name).c_str(), true, 1000, 3);
    const std::u16string text(90, u'x');  // about 100 bytes a line
    int writes = 0;
    while (ReadWholeFile(name + ".1") == "old1") {
        ASSERT_LT(++writes, 20);
        EXPECT_TRUE(sink.Write(text.c_str(), 3, 1));
    }
    // The write that took the file past 1000 bytes is the last line of ".1".
    const std::string rotated = ReadWholeFile(name + ".1");
    EXPECT_GT(rotated.size(), 1000u);
    EXPECT_LT(rotated.size() - file_log_sink_test::Lines(rotated).back().size() - 1, 1001u);
    EXPECT_EQ(ReadWholeFile(name + ".2"), "old1");
    EXPECT_EQ(ReadWholeFile(name + ".3"), "old2");
    EXPECT_EQ(ReadWholeFile(name), "");  // a new, empty file
    EXPECT_TRUE(sink.IsOpen());
    EXPECT_EQ(FolderEntries(folder.Host()),
              (std::vector<std::string>{"r.log", "r.log.1", "r.log.2", "r.log.3"}));
    EXPECT_TRUE(sink.Write(u"fresh", 3, 1));
    EXPECT_TRUE(ReadWholeFile(name).ends_with("\tfresh\n"));
}

TEST(FileLogSink, RotationWithOneFileOnlyReplacesDotOne) {
    LogTempFolder folder;
    const std::string name = folder.HostFile("r.log");
    WriteWholeFile(name + ".1", "old1");
    WriteWholeFile(name + ".2", "stays");
    FileLogSink sink(0, kLogAllChannels, file_log_sink_test::Wide(name).c_str(), true, 100, 1);
    EXPECT_TRUE(sink.Write(std::u16string(200, u'y').c_str(), 3, 1));
    EXPECT_NE(ReadWholeFile(name + ".1"), "old1");
    EXPECT_EQ(ReadWholeFile(name + ".2"), "stays");
    EXPECT_EQ(ReadWholeFile(name), "");
}

TEST(FileLogSink, NoRotationWhenALimitIsZero) {
    for (const auto& [maxBytes, maxFiles] : {std::pair{0u, 3u}, std::pair{100u, 0u}}) {
        LogTempFolder folder;
        FileLogSink sink(0, kLogAllChannels, file_log_sink_test::Wide(folder.HostFile("n.log")).c_str(), true,
                         maxBytes, maxFiles);
        EXPECT_TRUE(sink.Write(std::u16string(500, u'n').c_str(), 3, 1));
        EXPECT_EQ(FolderEntries(folder.Host()), std::vector<std::string>{"n.log"});
    }
}

TEST(FileLogSink, LinesFromManyThreadsStayWhole) {
    LogTempFolder folder;
    Logger logger;
    auto* sink = new FileLogSink(0, kLogAllChannels, (folder.Wide() + u"/").c_str(), true, 0, 0);
    logger.AddSink(sink);
    constexpr int kThreads = 8;
    constexpr int kLines = 400;
    const std::u16string padding(300, u'p');
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) {
                logger.LogChannel(3, (i % 2) ? kLogChannelGui : kLogChannelGeneral, u"t%d line %d %s end", t,
                                  i, padding.c_str());
            }
        });
    }
    for (auto& thread : threads) thread.join();

    const auto lines = file_log_sink_test::Lines(ReadWholeFile(file_log_sink_test::OnlyFile(folder)));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    const std::regex shape("\\d\\d:\\d\\d:\\d\\d\\t3\\t(GUI)?\\tt(\\d+) line (\\d+) p{300} end");
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
        const int t = std::stoi(match[2]);
        const int i = std::stoi(match[3]);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, next[t]++);  // each thread's lines in its own order
        EXPECT_EQ(match[1].matched, i % 2 == 1);
    }
}

TEST(FileLogSink, EmptyPathIsTheWorkingFolder) {
    LogTempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Host());
    {
        FileLogSink sink(0, kLogAllChannels, u"", true, 0, 0);
        EXPECT_TRUE(sink.IsOpen());
    }
    std::filesystem::current_path(previous);
    const auto entries = FolderEntries(folder.Host());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].starts_with("log_")) << entries[0];
}
