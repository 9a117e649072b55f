#include "client/core/util/file_time_text.h"

#include <cstdio>

#include "client/core/util/resource_path.h"
#include "platform/win/file_system.h"

std::string FormatFileTime(std::uint64_t fileTime) {
    constexpr std::uint64_t kTicksPerSecond = 10000000;
    constexpr double kSecondsFrom1601To1970 = 11644473600.0;
    const double seconds =
        static_cast<double>(fileTime / kTicksPerSecond) - kSecondsFrom1601To1970 +
        static_cast<double>(fileTime % kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.6f", seconds);
    return buffer;
}

std::string GetFileTimeText(const std::string& path) {
    win::WIN32_FILE_ATTRIBUTE_DATA data;
    if (!win::GetFileAttributesExA(StripResourceRoot(path).c_str(), win::GetFileExInfoStandard, &data))
        return {};
    const std::uint64_t written = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                  data.ftLastWriteTime.dwLowDateTime;
    return FormatFileTime(written);
}
