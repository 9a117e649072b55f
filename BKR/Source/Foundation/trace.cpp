#include "BKR/Source/Foundation/trace.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Foundation/platform_wrappers.h"
#include "platform/win/debug_output.h"
#include "platform/win/file_handle.h"
#include "platform/win/file_system.h"
#include "platform/win/process.h"
#include "platform/win/shell_folders.h"
#include "platform/win/time.h"
#include "platform/win/timestamp_counter.h"

namespace Orvo {
namespace {

// The millisecond clock's state: the last timer value read and the wraps seen.
struct MillisecondClock {
    std::mutex lock;
    std::uint32_t last = 0;
    std::uint32_t wraps = 0;
    std::uint64_t start = 0;

    MillisecondClock() {
        last = win::timeGetTime();
        start = last;
    }
};

MillisecondClock& Clock() {
    static MillisecondClock clock;
    return clock;
}

// Set up before library code runs, so the start is the process's start-up.
const bool clockStarted = (Clock(), true);

struct TimerSwitches {
    std::atomic<bool> timing{false};
    std::atomic<bool> report{true};
    std::atomic<bool> details{false};
};

TimerSwitches& Switches() {
    static TimerSwitches switches;
    return switches;
}

AString Narrow(const String& text) { return ToCodePage(text, 0, kNoPosition, SystemCodePage()); }

}  // namespace

TraceHook::TraceHook() : file_(win::INVALID_HANDLE_VALUE) {
    win::InitializeCriticalSection(&lock_);
    SetFile(String());
}

TraceHook::~TraceHook() {
    if (file_ != win::INVALID_HANDLE_VALUE) win::CloseHandle(file_);
    win::DeleteCriticalSection(&lock_);
}

TraceHook* TraceHook::Instance() {
    static const RefPointer<TraceHook> instance(new TraceHook());
    return instance.Get();
}

void TraceHook::SetFile(const String& requested) {
    const String name = requested.IsEmpty() ? String(u"BKRTrace.txt") : requested;
    win::EnterCriticalSection(&lock_);
    if (!name_.IsEmpty() && name_.EqualsNoCase(name)) {
        win::LeaveCriticalSection(&lock_);
        return;
    }
    name_ = name;
    path_.Release();
    std::u16string folder;
    if (win::SHGetFolderPathW(win::CSIDL_APPDATA, folder) && !folder.empty()) {
        path_.Assign(folder.data(), static_cast<std::uint32_t>(folder.size()));
        if (!path_.EndsWith(u'\\')) path_.Append(u'\\');
        path_.Append(String(u"Orvo Company\\"));
        path_.Append(name_);
    }
    if (file_ != win::INVALID_HANDLE_VALUE) {
        win::CloseHandle(file_);
        file_ = win::INVALID_HANDLE_VALUE;
    }
    win::LeaveCriticalSection(&lock_);
}

void TraceHook::SetFlags(std::uint32_t flags) {
    win::EnterCriticalSection(&lock_);
    flags_ = flags;
    win::LeaveCriticalSection(&lock_);
}

std::uint32_t TraceHook::Flags() const {
    win::EnterCriticalSection(&lock_);
    const std::uint32_t flags = flags_;
    win::LeaveCriticalSection(&lock_);
    return flags;
}

String TraceHook::MemoryText() const {
    win::EnterCriticalSection(&lock_);
    String text;
    text.Append(memory_);  // a private copy: the text may change on other threads
    win::LeaveCriticalSection(&lock_);
    return text;
}

void TraceHook::ClearMemoryText() {
    win::EnterCriticalSection(&lock_);
    memory_.Release();
    win::LeaveCriticalSection(&lock_);
}

void TraceHook::WriteFileLine(const AString& line, bool stamped) {
    if (file_ == win::INVALID_HANDLE_VALUE) {
        if (path_.IsEmpty()) return;
        // The company folder is made on the way, so a first run can trace.
        const std::uint32_t slash = path_.ReverseFind(u'\\');
        if (slash != kNoPosition) {
            const String folder = path_.Substring(0, slash);
            win::CreateDirectoryW(folder.CStr());
        }
        file_ = Platform::CreateFile(path_, win::GENERIC_WRITE, win::FILE_SHARE_READ, nullptr,
                                     win::CREATE_ALWAYS, win::FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == win::INVALID_HANDLE_VALUE) return;  // tried again with the next line
    }
    std::uint32_t written = 0;
    win::WriteFile(file_, line.CStr(), line.Length(), &written, nullptr);
    if (stamped) win::WriteFile(file_, "\r\n", 2, &written, nullptr);
    win::FlushFileBuffers(file_);
}

void TraceHook::Write(const String& text, bool stamped) {
    win::EnterCriticalSection(&lock_);
    String line;
    if (stamped) {
        line.Append(String(u"Elapsed("));
        line.AppendNumber(static_cast<std::uint64_t>(GetTimeMilliseconds() - GetStartTimeMilliseconds()));
        line.Append(String(u") "));
    }
    line.Append(text);
    const AString narrow = Narrow(line);
    if (flags_ & kTraceDebugger) {
        AString debugLine(narrow);
        if (stamped) debugLine.Append("\r\n", 2);
        win::OutputDebugStringA(debugLine.CStr());
    }
    if (flags_ & kTraceStandardOutput) {
        std::printf("%s%s", narrow.CStr(), stamped ? "\r\n" : "");
        std::fflush(stdout);
    }
    if (flags_ & kTraceMemory) {
        memory_.Append(line);
        if (stamped) memory_.Append(u"\r\n", 2);
    }
    if (flags_ & kTraceFile) WriteFileLine(narrow, stamped);
    win::LeaveCriticalSection(&lock_);
}

void Trace(const String& text, bool stamped) { TraceHook::Instance()->Write(text, stamped); }

void TraceVerbose(const String& text, bool stamped) {
    TraceHook* hook = TraceHook::Instance();
    if (hook->Flags() & kTraceVerbose) hook->Write(text, stamped);
}

void SetTraceFile(const char* name) {
    const std::uint32_t length = name == nullptr ? 0 : AString::TextLength(name);
    TraceHook::Instance()->SetFile(FromCodePage(name, length, SystemCodePage()));
}

std::uint64_t GetTimeMilliseconds() {
    MillisecondClock& clock = Clock();
    std::lock_guard<std::mutex> guard(clock.lock);
    const std::uint32_t now = win::timeGetTime();
    if (now < clock.last) ++clock.wraps;
    clock.last = now;
    return (std::uint64_t{clock.wraps} << 32) + now;
}

std::uint64_t GetStartTimeMilliseconds() { return Clock().start; }

std::uint64_t ReadTimeStampCounter() { return win::ReadTimeStampCounter(); }

std::uint64_t GetTimeStampFrequency() {
    // Calibrated once, whatever thread asks first; the priority is left alone
    // (a real-time raise would need privileges here and gains nothing).
    static std::once_flag once;
    static std::uint64_t frequency = 0;
    std::call_once(once, [] {
        std::int64_t f = 0, q0 = 0, q1 = 0;
        win::QueryPerformanceFrequency(&f);
        const std::uint64_t t0 = win::ReadTimeStampCounter();
        win::QueryPerformanceCounter(&q0);
        do {
            win::QueryPerformanceCounter(&q1);
        } while ((q1 - q0) * 10 / f == 0);
        const std::uint64_t t1 = win::ReadTimeStampCounter();
        win::QueryPerformanceCounter(&q1);
        const double ticks =
            static_cast<double>(t1 - t0) / static_cast<double>(q1 - q0) * static_cast<double>(f);
        frequency = ticks >= 1.0 ? static_cast<std::uint64_t>(ticks) : 1;
    });
    return frequency;
}

void SetTraceTimingEnabled(bool enabled) { Switches().timing = enabled; }
void SetTraceReportEnabled(bool enabled) { Switches().report = enabled; }
void SetTraceDetailsEnabled(bool enabled) { Switches().details = enabled; }

TraceTimer::TraceTimer(const String& name, bool details)
    : start_(ReadTimeStampCounter()), name_(name), details_(details), hook_(TraceHook::Instance()) {}

TraceTimer::~TraceTimer() { Flush(); }

void TraceTimer::Start() {
    if (Switches().timing) start_ = ReadTimeStampCounter();
}

void TraceTimer::Stop() {
    if (Switches().timing) samples_.PushBack(ReadTimeStampCounter() - start_);
}

String TraceTimer::FormatTicks(std::uint64_t ticks, std::uint64_t frequency) {
    if (frequency == 0) frequency = 1;
    // The exact product in 128 bits, so long durations do not wrap.
    const auto product = static_cast<unsigned __int128>(ticks) * 1000000000u;
    const auto quotient = product / frequency;
    const std::uint64_t ns = quotient > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(quotient);
    String text;
    if (ns == 0 && ticks != 0) {
        text.Append(u'#');
        text.AppendNumber(ticks);
        return text;
    }
    String micro;
    micro.AppendNumber(ns / 1000);
    // Separators in front of the last 3, 7 and 11 characters.
    for (std::uint32_t from : {3u, 7u, 11u}) {
        if (micro.Length() > from) micro.Insert(micro.Length() - from, 1, u',');
    }
    text.Append(micro);
    text.Append(u'.');
    const auto fraction = static_cast<std::uint32_t>(ns % 1000);
    if (fraction < 100) text.Append(u'0');
    if (fraction < 10) text.Append(u'0');
    text.AppendNumber(fraction);
    return text;
}

void TraceTimer::Flush() {
    if (Switches().report && !samples_.IsEmpty()) {
        std::uint64_t total = 0;
        std::uint64_t minimum = UINT64_MAX;
        std::uint64_t maximum = 0;
        for (const std::uint64_t sample : samples_) {
            total += sample;
            if (sample < minimum) minimum = sample;
            if (sample > maximum) maximum = sample;
        }
        const std::uint64_t frequency = GetTimeStampFrequency();
        const auto count = static_cast<std::uint32_t>(samples_.Size());
        String line(name_);
        line.Append(String(u": Avg("));
        line.Append(FormatTicks(total / count, frequency));
        line.Append(String(u") Total("));
        line.Append(FormatTicks(total, frequency));
        line.Append(String(u") Samples("));
        line.AppendNumber(count);
        line.Append(String(u") Min("));
        line.Append(FormatTicks(minimum, frequency));
        line.Append(String(u") Max("));
        line.Append(FormatTicks(maximum, frequency));
        line.Append(u')');
        if (details_ && Switches().details) {
            line.Append(String(u" Times(\r\n"));
            for (const std::uint64_t sample : samples_) {
                line.Append(FormatTicks(sample, frequency));
                line.Append(u"\r\n", 2);
            }
            line.Append(u')');
        }
        hook_->Write(line, true);
    }
    samples_.Clear();
}

}  // namespace Orvo
