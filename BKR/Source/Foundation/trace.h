#pragma once
// The library's diagnostic output and clocks. One process-wide TraceHook sends
// lines, stamped with the milliseconds since start-up, to the sinks its flags
// choose; TraceTimer collects durations and reports them when flushed.
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"
#include "platform/win/critical_section.h"
#include "platform/win/handle.h"

namespace Orvo {

// Sinks and switches of the trace flags.
inline constexpr std::uint32_t kTraceDebugger = 0x01;
inline constexpr std::uint32_t kTraceFile = 0x02;
inline constexpr std::uint32_t kTraceVerbose = 0x04;
inline constexpr std::uint32_t kTraceMemory = 0x08;
inline constexpr std::uint32_t kTraceStandardOutput = 0x10;

class TraceHook : public virtual Object {
public:
    // Created on first use with flags 1 (debugger output only) and the file
    // name "BKRTrace.txt".
    static TraceHook* Instance();

    // An empty name means "BKRTrace.txt". A name that differs only in case
    // keeps everything; another name rebuilds the path
    // (<application data>\Orvo Company\<name>) and closes the open file, so
    // the next file line creates the new file empty.
    void SetFile(const String& name);
    // Writes one line to every sink of the flags, as one unit.
    void Write(const String& text, bool stamped);

    // The library keeps the flags at 1; embedding programs and tests set them here.
    void SetFlags(std::uint32_t flags);
    std::uint32_t Flags() const;
    const String& Path() const { return path_; }
    // What the in-memory sink has collected (a copy, taken under the lock).
    String MemoryText() const;
    void ClearMemoryText();

    ~TraceHook() override;

private:
    TraceHook();
    void WriteFileLine(const AString& line, bool stamped);

    std::uint32_t flags_ = 1;
    win::HANDLE file_;
    String path_;
    mutable win::CRITICAL_SECTION lock_;
    String name_;
    String memory_;
};

// A stamped line through the hook ("Elapsed(<ms>) <text>").
void Trace(const String& text, bool stamped = true);
// The same, only when the verbose flag (0x04) is set.
void TraceVerbose(const String& text, bool stamped = true);
// Narrow (UTF-8) name for TraceHook::SetFile.
void SetTraceFile(const char* name);

// The 64-bit millisecond clock: the system's 32-bit millisecond timer with its wraps counted.
std::uint64_t GetTimeMilliseconds();
// The clock's value at start-up; stamps count from it.
std::uint64_t GetStartTimeMilliseconds();
std::uint64_t ReadTimeStampCounter();
// Time-stamp counter ticks per second, calibrated once against the
// performance counter over a tenth of a second.
std::uint64_t GetTimeStampFrequency();

void SetTraceTimingEnabled(bool enabled);
void SetTraceReportEnabled(bool enabled);
void SetTraceDetailsEnabled(bool enabled);

// Named sampling timer. Not locked: start and stop it on one thread.
class TraceTimer {
public:
    TraceTimer(const String& name, bool details);
    ~TraceTimer();
    TraceTimer(const TraceTimer&) = delete;
    TraceTimer& operator=(const TraceTimer&) = delete;

    // Only while the timing switch is on.
    void Start();
    void Stop();
    // Writes the report line when the report switch is on and there are
    // samples; empties the samples in any case.
    void Flush();
    // Adds a duration in counter ticks, as Stop does.
    void AddSample(std::uint64_t ticks) { samples_.PushBack(ticks); }
    std::size_t SampleCount() const { return samples_.Size(); }

    // Whole microseconds with thousands separators, "." and the nanoseconds
    // as three digits ("1,234.567", "1.005"); "#<ticks>" below a nanosecond.
    static String FormatTicks(std::uint64_t ticks, std::uint64_t frequency);
    static String FormatTicks(std::uint64_t ticks) { return FormatTicks(ticks, GetTimeStampFrequency()); }

private:
    std::uint64_t start_;
    String name_;
    BasicArray<std::uint64_t> samples_;
    bool details_;
    RefPointer<TraceHook> hook_;
};

}  // namespace Orvo
