#include "client/core/crash/crash_paths.h"

#include "client/core/crash/crash_state.h"
#include "platform/crash/safe_text.h"

namespace {

// Everything before the last "." of a terminated text.
std::size_t CrashPathStemLength(const char* path) {
    std::size_t length = crashsys::SafeLength(path);
    for (std::size_t i = length; i > 0; --i) {
        if (path[i - 1] == '.') return i - 1;
    }
    return length;
}

bool BuildCrashHostPath(char* buffer, std::size_t capacity, bool minidump) {
    crashsys::SafeText out(buffer, capacity);
    const char* logPath = CrashLogFileHostPath();
    if (logPath[0] != '\0') {
        out.Append(logPath, CrashPathStemLength(logPath));
        out.Append(minidump ? "_Minidump.mdmp" : "_Crashlog.cl");
        return !out.Truncated();
    }
    out.Append(CrashBaseHostPath());
    out.AppendChar('_');
    out.AppendLowBytes(g_dateStamp);
    if (minidump) {
        out.AppendChar('_');
        out.AppendLowBytes(g_timeStamp);
        out.Append("_Minidump.mdmp");
    } else {
        out.Append("_Crashlog");
        out.AppendLowBytes(g_timeStamp);
        out.Append(".cl");
    }
    return !out.Truncated();
}

std::u16string CrashPathFor(bool minidump) {
    if (!g_logFilePath.empty()) {
        const std::size_t dot = g_logFilePath.rfind(u'.');
        std::u16string stem = dot == std::u16string::npos ? g_logFilePath : g_logFilePath.substr(0, dot);
        return stem + (minidump ? u"_Minidump.mdmp" : u"_Crashlog.cl");
    }
    std::u16string path = g_crashBasePath + u"_" + g_dateStamp;
    if (minidump) return path + u"_" + g_timeStamp + u"_Minidump.mdmp";
    return path + u"_Crashlog" + g_timeStamp + u".cl";
}

}  // namespace

bool BuildMinidumpHostPath(char* buffer, std::size_t capacity) {
    return BuildCrashHostPath(buffer, capacity, true);
}
bool BuildCrashLogHostPath(char* buffer, std::size_t capacity) {
    return BuildCrashHostPath(buffer, capacity, false);
}

std::u16string MinidumpPathFor() { return CrashPathFor(true); }
std::u16string CrashLogPathFor() { return CrashPathFor(false); }
