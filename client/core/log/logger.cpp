#include "client/core/log/logger.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "client/core/log/log_line.h"
#include "client/core/log/log_sink.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/wide_format.h"
#include "platform/win/debug_output.h"

namespace logger_detail {

struct ChannelNameEntry {
    std::uint32_t bit;
    const char16_t* name;
};

// The channels the logger knows by name.
constexpr ChannelNameEntry kChannelNames[] = {
    {kLogChannelGeneral, u""},          {kLogChannelGui, u"GUI"},
    {kLogChannelResource, u"RESOURCE"}, {kLogChannelGraphics, u"GRAPHICS"},
    {kLogChannelAudio, u"AUDIO"},       {kLogChannelPhysics, u"PHYSICS"},
    {kLogChannelHavok, u"HAVOK"},       {kLogChannelSmokeTest, u"SMOKETEST"},
};

constexpr const char16_t* kUnknownChannelName = u"UNKNOWN";

// Formats into the caller's buffer; a text that does not fit is cut, which
// the bounded formatter does without splitting a surrogate pair.
void FormatMessage(char16_t (&buffer)[kLogMessageCapacity], const char16_t* format, va_list args) {
    (void)FormatWideNV(buffer, kLogMessageCapacity, format, args);
}

}  // namespace logger_detail

Logger* Logger::Get() {
    static Logger instance;
    return &instance;
}

Logger::Logger() {
    for (const auto& entry : logger_detail::kChannelNames) m_channelNames[entry.bit] = entry.name;
}

Logger::~Logger() { DeleteSinks(); }

bool Logger::Log(std::int32_t level, const char16_t* format, ...) {
    if (IsDisabled()) return false;
    if (format == nullptr || format[0] == u'\0') return false;
    char16_t buffer[kLogMessageCapacity];
    va_list args;
    va_start(args, format);
    logger_detail::FormatMessage(buffer, format, args);
    va_end(args);
    return Write(buffer, level, kLogChannelGeneral);
}

bool Logger::LogChannel(std::int32_t level, std::uint32_t channelMask, const char16_t* format, ...) {
    if (IsDisabled()) return false;
    if (format == nullptr || format[0] == u'\0') return false;
    char16_t buffer[kLogMessageCapacity];
    va_list args;
    va_start(args, format);
    logger_detail::FormatMessage(buffer, format, args);
    va_end(args);
    return Write(buffer, level, channelMask);
}

bool Logger::Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) {
    if (IsDisabled() || text == nullptr) return false;
    m_lock.Enter();
    if (IsDisabled()) {
        m_lock.Leave();
        return false;
    }
    bool result = true;
    if (m_sinks.empty()) {
        WriteDefault(text, level, channelMask);
    } else {
        for (LogSink* sink : m_sinks) {
            if (sink->Accepts(level, channelMask) && !sink->Write(text, level, channelMask)) result = false;
        }
    }
    m_lock.Leave();
    return result;
}

bool Logger::Write(const std::u16string& text, std::int32_t level, std::uint32_t channelMask) {
    return Write(text.c_str(), level, channelMask);
}

bool Logger::WriteNarrow(const std::string& text, std::int32_t level, std::uint32_t channelMask) {
    return Write(WidenAsciiString(text), level, channelMask);
}

void Logger::WriteDefault(const char16_t* text, std::int32_t level, std::uint32_t channelMask) {
    char16_t buffer[kLogMessageCapacity];
    FormatLogLine(buffer, u"%d %s:%s\n", level, ChannelName(channelMask), text != nullptr ? text : u"");
    win::OutputDebugStringW(buffer);
    const std::string bytes = WideToUtf8(buffer);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void Logger::AddSink(LogSink* sink) {
    if (sink != nullptr) m_sinks.push_back(sink);
}

void Logger::DeleteSinks() {
    m_lock.Enter();
    m_disabled.store(true, std::memory_order_release);
    for (LogSink* sink : m_sinks) delete sink;
    m_sinks.clear();
    m_lock.Leave();
}

void Logger::Disable() { m_disabled.store(true, std::memory_order_release); }

const char16_t* Logger::ChannelName(std::uint32_t channelMask) const {
    const auto found = m_channelNames.find(channelMask);
    return found != m_channelNames.end() ? found->second.c_str() : logger_detail::kUnknownChannelName;
}
