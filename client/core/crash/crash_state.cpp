#include "client/core/crash/crash_state.h"

#include <atomic>

#include "client/core/crash/crash_paths.h"
#include "client/core/log/log_file_writer.h"
#include "platform/crash/host_facts.h"
#include "platform/crash/safe_text.h"
#include "platform/win/host_path.h"

bool g_crashHandlerEnabled = true;
bool g_debugBreak = false;
bool g_fullMinidump = false;
bool g_logClean = false;
bool g_reportPageMode = false;
bool g_openReportPage = true;
CrashInfoCallback g_crashInfoCallback = nullptr;

const char* g_exceptionName = "UnhandledExceptionFilter";
std::uint64_t g_exceptionAddress = 0;
std::uint32_t g_exceptionCode = 0;

char16_t g_dateStamp[10] = {};
char16_t g_timeStamp[10] = {};

std::u16string g_crashBasePath;
std::u16string g_logFilePath;
std::u16string g_minidumpPath;

std::map<std::uint32_t, std::vector<std::uint8_t>> g_minidumpStreams;
std::uint32_t g_minidumpStreamMask = 0;

char g_crashText[kCrashTextCapacity] = {};
std::size_t g_crashTextLength = 0;

void* g_reserveBlock = nullptr;
LogFileWriter* g_logFileStream = nullptr;

namespace {

constexpr std::size_t kCrashHostPathCapacity = 4096;
char g_crashBaseHostPath[kCrashHostPathCapacity] = {};
char g_crashLogFileHostPath[kCrashHostPathCapacity] = {};
char g_crashHostName[257] = {};
std::uint32_t g_crashProcessorType = 0;
std::uint32_t g_crashProcessorCount = 0;
std::int64_t g_crashUtcOffset = 0;

}  // namespace

void SetCrashBasePath(const std::u16string& path) {
    g_crashBasePath = path;
    crashsys::SafeCopy(g_crashBaseHostPath, kCrashHostPathCapacity, win::HostPath(path).c_str());
}

void SetCrashLogFilePath(const std::u16string& path) {
    g_logFilePath = path;
    crashsys::SafeCopy(g_crashLogFileHostPath, kCrashHostPathCapacity, win::HostPath(path).c_str());
}

void SetCrashLogFile(LogFileWriter* writer) {
    if (writer != nullptr) SetCrashLogFilePath(writer->FileName());
    g_logFileStream = writer;
}

const char* CrashBaseHostPath() { return g_crashBaseHostPath; }
const char* CrashLogFileHostPath() { return g_crashLogFileHostPath; }

void PrepareCrashHostFacts() {
    crashsys::QueryHostName(g_crashHostName, sizeof(g_crashHostName));
    g_crashProcessorType = crashsys::QueryProcessorType();
    g_crashProcessorCount = crashsys::QueryProcessorCount();
    g_crashUtcOffset = crashsys::QueryUtcOffsetSeconds();
}

const char* CrashHostName() { return g_crashHostName; }
std::uint32_t CrashProcessorType() { return g_crashProcessorType; }
std::uint32_t CrashProcessorCount() { return g_crashProcessorCount; }
std::int64_t CrashUtcOffsetSeconds() { return g_crashUtcOffset; }

void ResetCrashStateForTest() {
    g_crashHandlerEnabled = true;
    g_debugBreak = false;
    g_fullMinidump = false;
    g_logClean = false;
    g_reportPageMode = false;
    g_openReportPage = true;
    g_crashInfoCallback = nullptr;
    g_exceptionName = "UnhandledExceptionFilter";
    g_exceptionAddress = 0;
    g_exceptionCode = 0;
    SetCrashBasePath(u"");
    SetCrashLogFilePath(u"");
    g_minidumpPath.clear();
    g_minidumpStreams.clear();
    g_minidumpStreamMask = 0;
    g_crashTextLength = 0;
    g_crashText[0] = '\0';
    g_logFileStream = nullptr;
}
