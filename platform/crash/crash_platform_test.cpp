#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <thread>

#include "platform/crash/fault_signals.h"
#include "platform/crash/host_facts.h"
#include "platform/crash/proc_memory.h"
#include "platform/crash/safe_text.h"

namespace {

TEST(SafeText, FormatsIntegersLikePrintf) {
    const struct {
        const char* format;
        std::int64_t args[3];
        const char* expected;
    } cases[] = {
        {"%d|%5d|%-d", {42, -7, 0}, "42|   -7|%-d"},
        {"0x%08x %x", {0xABC, 0x1FFFFFFFFll, 0}, "0x00000abc 1ffffffff"},
        {"%*ld p,%*ld v.", {7, 123, 7}, "    123 p,      0 v."},
        {"%*I64d TKb", {7, 12345678, 0}, "12345678 TKb"},
        {"%ld n-use.%%", {55, 0, 0}, "55 n-use.%"},
        {"%05d", {-42, 0, 0}, "-0042"},
    };
    for (const auto& c : cases) {
        char buffer[128];
        crashsys::SafeText text(buffer, sizeof(buffer));
        crashsys::SafeFormat(text, c.format, c.args, 3);
        EXPECT_STREQ(buffer, c.expected) << c.format;
    }
}

TEST(SafeText, CutsAtTheCapacity) {
    char buffer[6];
    crashsys::SafeText text(buffer, sizeof(buffer));
    text.Append("hello world");
    EXPECT_STREQ(buffer, "hello");
    EXPECT_TRUE(text.Truncated());
    text.Clear();
    text.AppendLowBytes(u"\u00e9\u20ac");
    EXPECT_EQ(std::memcmp(buffer, "\xE9\xAC", 3), 0);
}

TEST(HostFacts, CivilDates) {
    const struct {
        std::int64_t seconds;
        int year, month, day, hour, minute, second;
    } cases[] = {
        {0, 1970, 1, 1, 0, 0, 0},
        {951782400, 2000, 2, 29, 0, 0, 0},
        {1797421570, 2026, 12, 16, 11, 46, 10},
        {-1, 1969, 12, 31, 23, 59, 59},
    };
    for (const auto& c : cases) {
        const crashsys::SafeDateTime t = crashsys::CivilFromUnix(c.seconds);
        EXPECT_EQ(t.year, c.year) << c.seconds;
        EXPECT_EQ(t.month, c.month) << c.seconds;
        EXPECT_EQ(t.day, c.day) << c.seconds;
        EXPECT_EQ(t.hour, c.hour) << c.seconds;
        EXPECT_EQ(t.minute, c.minute) << c.seconds;
        EXPECT_EQ(t.second, c.second) << c.seconds;
    }
}

TEST(ProcMemory, ReadsKilobyteFields) {
    const char text[] = "Name:\tx\nVmPeak:\t  2048 kB\nVmRSS:\t12 kB\nVmRSSX: 9 kB\nBad: kB\n";
    std::uint64_t bytes = 0;
    EXPECT_TRUE(crashsys::FindProcKilobytes(text, sizeof(text) - 1, "VmRSS", bytes));
    EXPECT_EQ(bytes, 12u * 1024);
    EXPECT_TRUE(crashsys::FindProcKilobytes(text, sizeof(text) - 1, "VmPeak", bytes));
    EXPECT_EQ(bytes, 2048u * 1024);
    EXPECT_FALSE(crashsys::FindProcKilobytes(text, sizeof(text) - 1, "Bad", bytes));
    EXPECT_FALSE(crashsys::FindProcKilobytes(text, sizeof(text) - 1, "Missing", bytes));
    crashsys::MemoryFigures figures;
    EXPECT_TRUE(crashsys::ReadMemoryFigures(figures));
    EXPECT_GT(figures.workingSet, 0u);
    EXPECT_GT(figures.totalPhysical, 0u);
    EXPECT_LE(figures.memoryLoad, 100u);
}

TEST(FaultSignals, CodesForSignals) {
    EXPECT_EQ(crashsys::CodeForSignal(SIGSEGV, SEGV_MAPERR, 0, 0x7ff000000000),
              crashsys::kCodeAccessViolation);
    EXPECT_EQ(crashsys::CodeForSignal(SIGSEGV, SEGV_MAPERR, 0x7ff000000000 - 64, 0x7ff000000000),
              crashsys::kCodeStackOverflow);
    EXPECT_EQ(crashsys::CodeForSignal(SIGFPE, FPE_INTDIV, 0, 0), crashsys::kCodeIntegerDivideByZero);
    EXPECT_EQ(crashsys::CodeForSignal(SIGFPE, FPE_FLTDIV, 0, 0), crashsys::kCodeFloatDivideByZero);
    EXPECT_EQ(crashsys::CodeForSignal(SIGILL, ILL_ILLOPC, 0, 0), crashsys::kCodeIllegalInstruction);
    EXPECT_EQ(crashsys::CodeForSignal(SIGBUS, BUS_ADRALN, 0, 0), crashsys::kCodeDatatypeMisalignment);
    EXPECT_EQ(crashsys::CodeForSignal(SIGABRT, 0, 0, 0), crashsys::kCodeFatalAppExit);
    EXPECT_EQ(crashsys::ExitStatusForSignal(SIGSEGV), 139);
    EXPECT_EQ(crashsys::SignalForCode(crashsys::kCodeStackOverflow), SIGSEGV);
    EXPECT_EQ(crashsys::SignalForCode(0x12345), SIGABRT);
}

// Threads that prepare one after another each get an alternate stack of the
// full size, and each gives it back when it ends: a thread ending on the static
// reserve stack while it is still installed makes the sanitizers' thread-exit
// code free memory it never mapped, and kept the reserve from later threads.
TEST(FaultSignals, ThreadsGiveTheirAlternateStackBackWhenTheyEnd) {
    for (int round = 0; round < 3; ++round) {
        stack_t seen{};
        bool prepared = false;
        std::thread worker([&] {
            prepared = crashsys::PrepareThreadForFaults();
            ::sigaltstack(nullptr, &seen);
        });
        worker.join();
        ASSERT_TRUE(prepared);
        EXPECT_EQ(seen.ss_flags & SS_DISABLE, 0);
        EXPECT_EQ(seen.ss_size, crashsys::kReserveStackBytes);
    }
}

}  // namespace
