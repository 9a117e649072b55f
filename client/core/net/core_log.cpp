#include "client/core/net/core_log.h"

#include <atomic>
#include <cstdarg>

#include "client/core/log/logger.h"
#include "client/core/util/wide_format.h"

namespace {

std::atomic<bool> g_coreLogStopped{false};
std::atomic<CoreLogSink> g_coreLogSink{nullptr};

void WriteCoreLogDefault(std::int32_t level, const std::u16string& text) {
    Logger::Get()->Write(text, level, kLogChannelGeneral);
}

}  // namespace

bool CoreLogText(std::int32_t level, const std::u16string& text) {
    if (g_coreLogStopped.load()) return false;
    CoreLogSink sink = g_coreLogSink.load();
    if (sink != nullptr) {
        sink(level, text);
    } else {
        WriteCoreLogDefault(level, text);
    }
    return true;
}

bool CoreLog(std::int32_t level, const char16_t* format, ...) {
    if (g_coreLogStopped.load() || format == nullptr || format[0] == 0) return false;
    char16_t buffer[8192];
    va_list args;
    va_start(args, format);
    FormatWideNV(buffer, 8192, format, args);
    va_end(args);
    return CoreLogText(level, std::u16string(buffer));
}

void SetCoreLogSink(CoreLogSink sink) { g_coreLogSink.store(sink); }
void CoreLogStop() { g_coreLogStopped.store(true); }
bool CoreLogStopped() { return g_coreLogStopped.load(); }
void CoreLogResume() { g_coreLogStopped.store(false); }
