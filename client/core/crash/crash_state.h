#pragma once
// Process-wide crash-handling state: plain globals, no crash-handler object.
// The crash path reads them inside a signal handler, so everything it needs
// there is also kept in a ready form (host paths, names) that the setters
// below prepare in advance. Set the paths through the setters, not directly.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class LogFileWriter;

using CrashInfoCallback = const char16_t* (*)();

extern bool g_crashHandlerEnabled;  // true; BUGREPORTS turns it off
extern bool g_debugBreak;           // DEBUG_BREAK
extern bool g_fullMinidump;         // DEBUG_FULLMINIDUMP
extern bool g_logClean;             // LOGCLEAN: crash-log folder housekeeping
extern bool g_reportPageMode;       // deliver through the report page; the client leaves it off
extern bool g_openReportPage;       // open the report page in the browser
extern CrashInfoCallback g_crashInfoCallback;

extern const char* g_exceptionName;  // "UnhandledExceptionFilter" until a fault is recorded
extern std::uint64_t g_exceptionAddress;
extern std::uint32_t g_exceptionCode;

// MM-DD-YY and HH-MM-SS (StampDateTime).
extern char16_t g_dateStamp[10];
extern char16_t g_timeStamp[10];

// Wide Windows-form paths (read them; set them through the setters).
extern std::u16string g_crashBasePath;  // log folder + "\ZATCrashLog"; empty until configured
extern std::u16string g_logFilePath;    // the current log file; empty without LOGCLEAN
extern std::u16string g_minidumpPath;   // the last minidump written (outside a signal handler)

extern std::map<std::uint32_t, std::vector<std::uint8_t>> g_minidumpStreams;
extern std::uint32_t g_minidumpStreamMask;

// The crash text: 32000 bytes reserved at install (8-bit: every consumer of
// the text uses the low byte of each character).
inline constexpr std::size_t kCrashTextCapacity = 32000;
extern char g_crashText[kCrashTextCapacity];
extern std::size_t g_crashTextLength;

// The 4 MiB heap block released first on the out-of-memory path.
inline constexpr std::size_t kReserveBlockBytes = 0x400000;
extern void* g_reserveBlock;

void SetCrashBasePath(const std::u16string& path);
void SetCrashLogFilePath(const std::u16string& path);
// The file sink's log file: the crash path closes it (safe in a signal
// handler) before the crash log is saved, so the file is complete for the
// upload. Set with the path by SetCrashLogFile; null until then.
extern LogFileWriter* g_logFileStream;
void SetCrashLogFile(LogFileWriter* writer);

// Host-form copies of the paths (UTF-8, "/" separators), ready for the crash path.
const char* CrashBaseHostPath();
const char* CrashLogFileHostPath();

// Machine facts gathered at install: host name, processor type and count,
// the local zone's offset.
void PrepareCrashHostFacts();
const char* CrashHostName();
std::uint32_t CrashProcessorType();
std::uint32_t CrashProcessorCount();
std::int64_t CrashUtcOffsetSeconds();

// Back to the start state (tests).
void ResetCrashStateForTest();
