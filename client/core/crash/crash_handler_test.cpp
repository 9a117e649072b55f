#include "client/core/crash/crash_handler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <regex>
#include <thread>

#include "client/core/crash/crash_files.h"
#include "client/core/crash/crash_testutil.h"
#include "client/core/log/file_log_sink.h"

namespace {

// Under the address and undefined-behaviour sanitizers these faults are
// taken by the sanitizer's own handlers first (division by zero, a failed
// allocation, a fault with no handler of ours), so the tests of them skip.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizersTakeFaults = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kSanitizersTakeFaults = true;
#else
constexpr bool kSanitizersTakeFaults = false;
#endif
#else
constexpr bool kSanitizersTakeFaults = false;
#endif

int ExitStatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Crash helpers the optimiser must not see through.
__attribute__((noinline)) void TouchNullPointer() {
    volatile int* volatile p = nullptr;
    *p = 1;
}

volatile int g_crashTestSink = 0;
void* volatile g_crashTestBlock = nullptr;

__attribute__((noinline)) int RecurseForever(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth >= 0) return RecurseForever(depth + 1) + frame[0];
    return frame[0];
}

__attribute__((noinline)) void DivideByZero() {
    volatile int zero = 0;
    volatile int one = 1;
    g_crashTestSink = one / zero;
}

// Sets up the crash handler with the log file `<folder>/run.log`.
void InstallWithLogFile(const CrashTempFolder& folder) {
    ResetCrashStateForTest();
    SetCrashLogFilePath(CrashTestWindowsPath(folder.File("run.log")));
    InstallCrashHandler(nullptr);
}

struct MinidumpView {
    std::uint32_t signature = 0;
    std::map<std::uint32_t, std::string> streams;  // type -> bytes
};

std::uint32_t ReadU32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

MinidumpView ParseMinidump(const std::string& bytes) {
    MinidumpView view;
    if (bytes.size() < 32) return view;
    view.signature = ReadU32At(bytes, 0);
    const std::uint32_t count = ReadU32At(bytes, 8);
    const std::uint32_t directory = ReadU32At(bytes, 12);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = directory + i * 12;
        if (at + 12 > bytes.size()) break;
        const std::uint32_t type = ReadU32At(bytes, at);
        const std::uint32_t size = ReadU32At(bytes, at + 4);
        const std::uint32_t rva = ReadU32At(bytes, at + 8);
        if (static_cast<std::uint64_t>(rva) + size > bytes.size()) continue;
        view.streams[type] = bytes.substr(rva, size);
    }
    return view;
}

TEST(CrashHandler, AccessViolationWritesBothFilesNamedAfterTheLogFile) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        AddMinidumpStream(0x10008, "extra", 5);
        TouchNullPointer();
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGSEGV);

    const std::string log = ReadCrashTestFile(folder.File("run_Crashlog.cl"));
    EXPECT_TRUE(std::regex_match(
        FirstLine(log),
        std::regex("Error:Access violation code \\(c0000005\\) at location \\([0-9A-F]{16}\\)")))
        << FirstLine(log);
    EXPECT_NE(log.find("\nRegister Values:\nEDI:    0x"), std::string::npos);
    EXPECT_NE(log.find("percent of system memory is in use."), std::string::npos);
    EXPECT_NE(log.find("Time and date: "), std::string::npos);

    MinidumpView dump = ParseMinidump(ReadCrashTestFile(folder.File("run_Minidump.mdmp")));
    EXPECT_EQ(dump.signature, 0x504D444Du);
    ASSERT_TRUE(dump.streams.count(6));
    EXPECT_EQ(ReadU32At(dump.streams[6], 8), 0xC0000005u);
    EXPECT_TRUE(dump.streams.count(3));
    EXPECT_TRUE(dump.streams.count(7));
    ASSERT_TRUE(dump.streams.count(0x10000));
    EXPECT_EQ(ReadU32At(dump.streams[0x10000], 0), 0x10008u);
    EXPECT_EQ(dump.streams[0x10008], "extra");
}

TEST(CrashHandler, FileSinkLogIsClosedAndNamesTheCrashFiles) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        ResetCrashStateForTest();
        FileLogSink sink(2, 255, CrashTestWindowsPath(folder.File("sink.log")).c_str(), true, 0, 0);
        sink.Write(u"last line before the fault", 3, 1);
        SetCrashLogFile(&sink);
        InstallCrashHandler(nullptr);
        TouchNullPointer();
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGSEGV);
    EXPECT_NE(ReadCrashTestFile(folder.File("sink.log")).find("last line before the fault"),
              std::string::npos);
    EXPECT_TRUE(CrashTestFileExists(folder.File("sink_Crashlog.cl")));
    EXPECT_TRUE(CrashTestFileExists(folder.File("sink_Minidump.mdmp")));
}

TEST(CrashHandler, StackOverflowIsNamedAndBothFilesAreWritten) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        RecurseForever(0);
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGSEGV);
    const std::string log = ReadCrashTestFile(folder.File("run_Crashlog.cl"));
    EXPECT_EQ(FirstLine(log).rfind("Error:Stack Overflow code (c00000fd)", 0), 0u) << FirstLine(log);
    EXPECT_TRUE(CrashTestFileExists(folder.File("run_Minidump.mdmp")));
}

TEST(CrashHandler, IntegerDivisionByZeroIsNamed) {
    if (kSanitizersTakeFaults) GTEST_SKIP() << "the sanitizer takes this fault first";
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        DivideByZero();
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGFPE);
    EXPECT_EQ(FirstLine(ReadCrashTestFile(folder.File("run_Crashlog.cl")))
                  .rfind("Error:Division by zero code (c0000094)", 0),
              0u);
}

TEST(CrashHandler, CrashBeforeConfigurationLandsInWorkingFolderWithStampedNames) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        if (::chdir(folder.Path().c_str()) != 0) ::_exit(2);
        ResetCrashStateForTest();
        InstallCrashHandler(nullptr);
        TouchNullPointer();
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGSEGV);
    int dumps = 0, logs = 0;
    for (const std::string& name : folder.Names()) {
        if (std::regex_match(name, std::regex("_\\d\\d-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_Minidump\\.mdmp")))
            ++dumps;
        if (std::regex_match(name, std::regex("_\\d\\d-\\d\\d-\\d\\d_Crashlog\\d\\d-\\d\\d-\\d\\d\\.cl")))
            ++logs;
    }
    EXPECT_EQ(dumps, 1);
    EXPECT_EQ(logs, 1);
}

TEST(CrashHandler, TwoThreadsCrashingAtOnceGiveOneReport) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        std::atomic<int> ready{0};
        auto crasher = [&] {
            InstallCrashHandler(nullptr);
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            TouchNullPointer();
        };
        std::thread a(crasher), b(crasher);
        a.join();
        b.join();
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGSEGV);
    const std::string log = ReadCrashTestFile(folder.File("run_Crashlog.cl"));
    EXPECT_EQ(log.rfind("Error:Access violation", 0), 0u);
    EXPECT_EQ(log.find("Error:", 1), std::string::npos);
}

const char16_t* CrashingInfoCallback() {
    TouchNullPointer();
    return u"never";
}

TEST(CrashHandler, FaultInsideTheCrashPathEndsTheProcessOnce) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        g_crashInfoCallback = &CrashingInfoCallback;
        ForceCrash(7, "loader.cpp", 12);
    });
    // The report stops where the second fault hit: the dump exists, the text does not.
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGSEGV);
    EXPECT_TRUE(CrashTestFileExists(folder.File("run_Minidump.mdmp")));
    EXPECT_FALSE(CrashTestFileExists(folder.File("run_Crashlog.cl")));
}

const char16_t* NonAsciiInfoCallback() { return u"caf\u00E9 \u20AC"; }

TEST(CrashHandler, ForceCrashReportsAccessViolationWithoutContext) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        g_crashInfoCallback = &NonAsciiInfoCallback;
        ForceCrash(1, nullptr, 0);
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGSEGV);
    const std::string log = ReadCrashTestFile(folder.File("run_Crashlog.cl"));
    EXPECT_EQ(FirstLine(log), "Error:Access violation code (c0000005) at location (0000000000000000)");
    EXPECT_NE(log.find("No CONTEXT for AppendRegisterValues\n"), std::string::npos);
    // Only the low byte of each character is saved.
    EXPECT_NE(log.find("caf\xE9 \xAC \r\n"), std::string::npos);
    EXPECT_EQ(ParseMinidump(ReadCrashTestFile(folder.File("run_Minidump.mdmp"))).signature, 0x504D444Du);
}

TEST(CrashHandler, CaughtExceptionIsReportedWithItsContext) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        crashsys::FaultRecord record;
        record.code = 0xC000001Du;
        record.address = 0x1234;
        crashsys::FaultRegisters registers;
        registers.rdi = 0xABCDEF01;
        try {
            throw win32_exception(record, registers);
        } catch (const win32_exception& e) {
            ReportCaughtException(e);
        }
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGILL);
    const std::string log = ReadCrashTestFile(folder.File("run_Crashlog.cl"));
    EXPECT_EQ(FirstLine(log), "Error:Illegal Instruction code (c000001d) at location (0000000000001234)");
    EXPECT_NE(log.find("EDI:    0xabcdef01  ESI: 0x00000000"), std::string::npos);
}

TEST(CrashHandler, FailedAllocationIsReported) {
    if (kSanitizersTakeFaults) GTEST_SKIP() << "the sanitizer takes this fault first";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "an address-space limit cannot be combined with a sanitizer's shadow memory";
#endif
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        struct rlimit limit = {1u << 30, 1u << 30};
        ::setrlimit(RLIMIT_AS, &limit);
        volatile std::size_t huge = std::size_t{1} << 31;
        g_crashTestBlock = ::operator new(huge);
    });
    EXPECT_EQ(ExitStatusOf(status), 128 + SIGABRT);
    EXPECT_EQ(FirstLine(ReadCrashTestFile(folder.File("run_Crashlog.cl"))),
              "Error:Memory Allocation Failure code (0) at location (0000000000000000)");
}

TEST(CrashHandler, DebugBreakWritesNoFiles) {
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        g_debugBreak = true;
        TouchNullPointer();
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTRAP);
    EXPECT_TRUE(folder.Names().empty());
}

TEST(CrashHandler, DisabledHandlerLeavesTheFaultToTheSystem) {
    if (kSanitizersTakeFaults) GTEST_SKIP() << "the sanitizer takes this fault first";
    CrashTempFolder folder;
    const int status = RunInCrashChild([&] {
        InstallWithLogFile(folder);
        SetCrashHandlerEnabled(false);
        TouchNullPointer();
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(folder.Names().empty());
}

TEST(CrashHandler, ExceptionNameTable) {
    const struct {
        std::uint32_t code;
        const char* name;
    } cases[] = {
        {0xC0000005u, "Access violation"},      {0xC000008Eu, "Division by zero"},
        {0xC0000094u, "Division by zero"},      {0xC00000FDu, "Stack Overflow"},
        {0xC000001Du, "Illegal Instruction"},   {0xC000008Cu, "Array Bounds Exceeded"},
        {0x80000002u, "Datatype Misalignment"}, {0x12345678u, "fallback"},
    };
    for (const auto& c : cases) EXPECT_STREQ(ExceptionName(c.code, "fallback"), c.name) << std::hex << c.code;
}

}  // namespace
