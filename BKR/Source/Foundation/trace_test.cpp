#include "BKR/Source/Foundation/trace.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "BKR/Source/Foundation/foundation_testutil.h"
#include "platform/win/time.h"
#include "platform/win/win_testutil.h"

namespace Orvo {
namespace {

// Sets the hook's flags for one test and restores 1 afterwards.
class TraceFlags {
public:
    explicit TraceFlags(std::uint32_t flags) {
        TraceHook::Instance()->SetFlags(flags);
        TraceHook::Instance()->ClearMemoryText();
    }
    ~TraceFlags() {
        TraceHook::Instance()->SetFlags(1);
        TraceHook::Instance()->ClearMemoryText();
    }
};

std::string Memory() {
    const std::u16string units = test::Units(TraceHook::Instance()->MemoryText());
    return std::string(units.begin(), units.end());
}

TEST(TraceTest, StampedLineReachesEverySinkWithOneLineEnd) {
    wintest::TempFolder folder;
    wintest::ScopedEnv data("XDG_DATA_HOME", folder.Host("data"));
    TraceHook::Instance()->SetFile(String(u"Sinks.txt"));
    EXPECT_EQ(test::Units(TraceHook::Instance()->Path()), folder.Win("data") + u"\\Orvo Company\\Sinks.txt");
    TraceFlags flags(kTraceFile | kTraceMemory | kTraceStandardOutput);
    testing::internal::CaptureStdout();
    Trace(String(u"hello trace"));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::regex line(R"(Elapsed\(\d+\) hello trace\r\n)");
    EXPECT_TRUE(std::regex_match(out, line)) << out;
    EXPECT_TRUE(std::regex_match(Memory(), line)) << Memory();
    const auto file = wintest::ReadFile(folder.Host("data/Orvo Company/Sinks.txt"));
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(std::regex_match(*file, line)) << *file;
    TraceHook::Instance()->SetFile(String());
}

TEST(TraceTest, DebuggerLineAndUnstampedText) {
    TraceFlags flags(kTraceDebugger | kTraceMemory);
    testing::internal::CaptureStderr();
    Trace(String(u"to the debugger"));
    Trace(String(u"plain"), false);
    TraceVerbose(String(u"not verbose"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(err, std::regex(R"(Elapsed\(\d+\) to the debugger\r\nplain)"))) << err;
    TraceHook::Instance()->SetFlags(kTraceMemory | kTraceVerbose);
    TraceVerbose(String(u"verbose"), false);
    EXPECT_TRUE(Memory().ends_with("plainverbose"));
}

TEST(TraceTest, SetFileKeepsTheFileForAnotherCaseAndRecreatesForANewName) {
    wintest::TempFolder folder;
    wintest::ScopedEnv data("XDG_DATA_HOME", folder.Host("data"));
    TraceHook* hook = TraceHook::Instance();
    hook->SetFile(String(u"First.txt"));
    TraceFlags flags(kTraceFile);
    Trace(String(u"one"));
    hook->SetFile(String(u"FIRST.TXT"));  // the same file, still open
    Trace(String(u"two"));
    const std::string first = wintest::ReadFile(folder.Host("data/Orvo Company/First.txt")).value_or("");
    EXPECT_NE(first.find("one\r\n"), std::string::npos);
    EXPECT_NE(first.find("two\r\n"), std::string::npos);
    hook->SetFile(String(u"Second.txt"));
    Trace(String(u"three"));
    hook->SetFile(String(u"First.txt"));  // a new name again: created empty
    Trace(String(u"four"));
    const std::string again = wintest::ReadFile(folder.Host("data/Orvo Company/First.txt")).value_or("");
    EXPECT_EQ(again.find("one"), std::string::npos);
    EXPECT_NE(again.find("four\r\n"), std::string::npos);
    EXPECT_NE(wintest::ReadFile(folder.Host("data/Orvo Company/Second.txt")).value_or("").find("three"),
              std::string::npos);
    hook->SetFile(String());
}

TEST(TraceTest, MillisecondClockRisesAcrossTheTimerWrap) {
    const std::uint64_t before = GetTimeMilliseconds();
    win::ManualPerformanceCounter counter((std::int64_t{1} << 32) * 10000 - 5 * 10000);
    const std::uint64_t nearWrap = GetTimeMilliseconds();
    counter.AdvanceMilliseconds(10);
    const std::uint64_t afterWrap = GetTimeMilliseconds();
    EXPECT_GE(nearWrap, before);
    EXPECT_EQ(afterWrap - nearWrap, 10u);
}

TEST(TraceTimerTest, DurationText) {
    struct Case {
        std::uint64_t ticks;
        std::uint64_t frequency;
        const char16_t* text;
    };
    for (const Case& c :
         {Case{1234567, 1000000000, u"1,234.567"}, Case{1005, 1000000000, u"1.005"},
          Case{0, 1000000000, u"0.000"}, Case{1, 2000000000, u"#1"},
          Case{1234567890123ull, 1000000000, u"1,234,567,890.123"},
          Case{12345678901234567ull, 1000000000, u"12345,678,901,234.567"},  // three separators at most,
          // ticks x 10^9 past 64 bits
          Case{100000000000000000ull, 1000000000000ull, u"100,000,000,000.000"}}) {
        EXPECT_EQ(test::Units(TraceTimer::FormatTicks(c.ticks, c.frequency)), std::u16string(c.text));
    }
}

TEST(TraceTimerTest, ReportLineAndDetails) {
    TraceFlags flags(kTraceMemory);
    GetTimeStampFrequency();
    {
        TraceTimer timer(String(u"n"), true);
        timer.AddSample(100);
        timer.AddSample(300);
        timer.Flush();
        EXPECT_EQ(timer.SampleCount(), 0u);
        timer.Flush();  // nothing sampled: no line
    }
    const std::regex report(
        R"(Elapsed\(\d+\) n: Avg\([^)]+\) Total\([^)]+\) Samples\(2\) Min\([^)]+\) Max\([^)]+\)\r\n)");
    EXPECT_TRUE(std::regex_match(Memory(), report)) << Memory();
    TraceHook::Instance()->ClearMemoryText();
    SetTraceDetailsEnabled(true);
    {
        TraceTimer plain(String(u"p"), false);
        plain.AddSample(5);
        TraceTimer detailed(String(u"d"), true);
        detailed.AddSample(5);
        detailed.AddSample(7);
    }
    SetTraceDetailsEnabled(false);
    const std::string text = Memory();
    EXPECT_NE(text.find(" Times(\r\n"), std::string::npos);
    EXPECT_EQ(text.find("p: Avg"), text.rfind("p: Avg"));
    EXPECT_EQ(text.find("Times("), text.rfind("Times("));  // only the detailed timer
    EXPECT_LT(text.find("d: Avg"), text.find("p: Avg"));   // destroyed in reverse order
    SetTraceReportEnabled(false);
    {
        TraceTimer quiet(String(u"q"), true);
        quiet.AddSample(1);
    }
    SetTraceReportEnabled(true);
    EXPECT_EQ(Memory().find("q: "), std::string::npos);
}

TEST(TraceTimerTest, TimingSwitchGatesSamples) {
    TraceFlags flags(0);
    TraceTimer timer(String(u"t"), false);
    timer.Start();
    timer.Stop();
    EXPECT_EQ(timer.SampleCount(), 0u);
    SetTraceTimingEnabled(true);
    timer.Start();
    timer.Stop();
    SetTraceTimingEnabled(false);
    EXPECT_EQ(timer.SampleCount(), 1u);
    EXPECT_GT(GetTimeStampFrequency(), 0u);
}

}  // namespace
}  // namespace Orvo
