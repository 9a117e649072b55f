#include "client/core/crash/crash_report_text.h"

#include <cstdint>

#include "client/core/crash/crash_state.h"
#include "platform/crash/host_facts.h"
#include "platform/crash/proc_memory.h"

namespace {

void StampTwoDigits(char16_t* out, int value) {
    out[0] = static_cast<char16_t>(u'0' + (value / 10) % 10);
    out[1] = static_cast<char16_t>(u'0' + value % 10);
}

struct MemoryStatusLine {
    const char* full;
    const char* compact;
};

// Every star width is 7; kilobyte figures are bytes / 1024.
constexpr MemoryStatusLine kMemoryStatusLines[] = {
    {"Using %*ld physical,%*ld virtual bytes. \n", "%*ld p,%*ld vbytes."},
    {"%ld percent of system memory is in use. \n", "%ld n-use."},
    {"There are %*I64d total Kbytes of physical memory. \n", "%*I64d TKb-pmem."},
    {"There are %*I64d free Kbytes of physical memory. \n", "%*I64d FKb pmem."},
    {"There are %*I64d total Kbytes of paging file. \n", "%*I64d TKb pfile."},
    {"There are %*I64d free Kbytes of paging file. \n", "%*I64d FKb pfile."},
    {"There are %*I64d total Kbytes of virtual memory. \n", "%*I64d TKbytes vmem. \n"},
    {"There are %*I64d free Kbytes of virtual memory. \n", "%*I64d FKb vmem."},
    {"Peak memory usage: %*ld physical,%*ld virtual bytes. \n", "P %*ld p,%*ld v."},
};

}  // namespace

void StampDateTime() {
    const crashsys::SafeDateTime now = crashsys::SafeNow(CrashUtcOffsetSeconds());
    StampTwoDigits(g_dateStamp, now.month);
    g_dateStamp[2] = u'-';
    StampTwoDigits(g_dateStamp + 3, now.day);
    g_dateStamp[5] = u'-';
    StampTwoDigits(g_dateStamp + 6, now.year % 100);
    g_dateStamp[8] = 0;
    StampTwoDigits(g_timeStamp, now.hour);
    g_timeStamp[2] = u'-';
    StampTwoDigits(g_timeStamp + 3, now.minute);
    g_timeStamp[5] = u'-';
    StampTwoDigits(g_timeStamp + 6, now.second);
    g_timeStamp[8] = 0;
}

void AppendDashLine(crashsys::SafeText& text) {
    text.AppendRepeat('-', 100);
    text.AppendChar('\n');
}

void AppendRegisterValues(crashsys::SafeText& text, const crashsys::FaultRegisters* context) {
    text.Append("\nRegister Values:\n");
    if (context == nullptr) {
        text.Append("No CONTEXT for AppendRegisterValues\n");
        return;
    }
    const crashsys::FaultRegisters& r = *context;
    // The x86-64 registers under the names of their 32-bit halves; values
    // wider than 32 bits print all their digits.
    const std::int64_t line1[] = {static_cast<std::int64_t>(r.rdi), static_cast<std::int64_t>(r.rsi),
                                  static_cast<std::int64_t>(r.rax)};
    const std::int64_t line2[] = {static_cast<std::int64_t>(r.rbx), static_cast<std::int64_t>(r.rcx),
                                  static_cast<std::int64_t>(r.rdx)};
    const std::int64_t line3[] = {static_cast<std::int64_t>(r.rip), static_cast<std::int64_t>(r.rbp), r.cs};
    const std::int64_t line4[] = {static_cast<std::int64_t>(r.eflags), static_cast<std::int64_t>(r.rsp),
                                  r.ss};
    crashsys::SafeFormat(text, "EDI:    0x%08x  ESI: 0x%08x  EAX:   0x%08x\n", line1, 3);
    crashsys::SafeFormat(text, "EBX:    0x%08x  ECX: 0x%08x  EDX:   0x%08x\n", line2, 3);
    crashsys::SafeFormat(text, "EIP:    0x%08x  EBP: 0x%08x  SegCs: 0x%08x\n", line3, 3);
    crashsys::SafeFormat(text, "EFlags: 0x%08x  ESP: 0x%08x  SegSs: 0x%08x\n", line4, 3);
}

void AppendMemoryStatus(crashsys::SafeText& text, bool compact) {
    crashsys::MemoryFigures m;
    crashsys::ReadMemoryFigures(m);
    const auto kb = [](std::uint64_t bytes) { return static_cast<std::int64_t>(bytes / 1024); };
    const auto b = [](std::uint64_t bytes) { return static_cast<std::int64_t>(bytes); };
    const std::int64_t values[][4] = {
        {7, b(m.workingSet), 7, b(m.pagefileUsage)},
        {m.memoryLoad, 0, 0, 0},
        {7, kb(m.totalPhysical), 0, 0},
        {7, kb(m.availablePhysical), 0, 0},
        {7, kb(m.totalPageFile), 0, 0},
        {7, kb(m.availablePageFile), 0, 0},
        {7, kb(m.totalVirtual), 0, 0},
        {7, kb(m.availableVirtual), 0, 0},
        {7, b(m.peakWorkingSet), 7, b(m.peakPagefileUsage)},
    };
    static_assert(sizeof(values) / sizeof(values[0]) ==
                  sizeof(kMemoryStatusLines) / sizeof(kMemoryStatusLines[0]));
    for (std::size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i) {
        const MemoryStatusLine& line = kMemoryStatusLines[i];
        crashsys::SafeFormat(text, compact ? line.compact : line.full, values[i], 4);
    }
}

void AppendMemoryStatus(std::u16string& text, bool compact) {
    char buffer[2048];
    crashsys::SafeText narrow(buffer, sizeof(buffer));
    AppendMemoryStatus(narrow, compact);
    for (std::size_t i = 0; i < narrow.Size(); ++i) text.push_back(static_cast<unsigned char>(buffer[i]));
}

void BuildCrashText(const crashsys::FaultRegisters* context, bool callInfoCallback) {
    crashsys::SafeText text(g_crashText, kCrashTextCapacity);
    StampDateTime();

    text.Append("Error:");
    text.Append(g_exceptionName);
    text.Append(" code (");
    text.AppendHex(g_exceptionCode);
    text.Append(") at location (");
    text.AppendHex(g_exceptionAddress, 16, true);
    text.Append(")\n");

    AppendDashLine(text);
    text.Append("Time and date: ");
    text.AppendLowBytes(g_timeStamp);
    text.AppendChar(' ');
    text.AppendLowBytes(g_dateStamp);
    text.Append(" \n");

    // No server comment exists on this platform: the brackets stay empty.
    text.Append("Hostname: ");
    text.Append(CrashHostName());
    text.Append("() \n");

    const std::int64_t processor[] = {CrashProcessorType(), CrashProcessorCount()};
    crashsys::SafeFormat(text, "Processor: %d Count (includes HT):%d \n", processor, 2);

    if (g_crashInfoCallback != nullptr) {
        AppendDashLine(text);
        const char16_t* info = nullptr;
        if (callInfoCallback) {
            try {
                info = g_crashInfoCallback();
            } catch (...) {
                info = nullptr;
            }
        }
        if (info != nullptr) {
            text.AppendLowBytes(info);
        } else {
            text.Append("Failed to get additional information");
        }
        text.Append(" \r\n");
    }
    AppendDashLine(text);
    AppendMemoryStatus(text, false);
    AppendRegisterValues(text, context);
    g_crashTextLength = text.Size();
}
