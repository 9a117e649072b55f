#include "client/core/log/debug_log_sink.h"

#include "client/core/log/logger.h"

bool DebugLogSink::Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) {
    Logger::Get()->WriteDefault(text, level, channelMask);
    return true;
}
