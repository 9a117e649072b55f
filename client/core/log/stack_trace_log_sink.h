// A sink that accepts messages and writes nothing. The configuration installs
// it first; its "LOGSTACKTRACE" flag and its creator thread are kept for
// whoever reads them.
#pragma once

#include <cstdint>

#include "client/core/log/log_sink.h"

class StackTraceLogSink : public LogSink {
public:
    // Remembers the calling thread as the creator.
    StackTraceLogSink(std::int32_t minLevel, std::uint32_t channelMask, bool logStackTrace);

    // Writes nothing; false.
    bool Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) override;

    bool LogStackTrace() const { return m_logStackTrace; }
    std::uint32_t CreatorThreadId() const { return m_creatorThreadId; }

private:
    bool m_logStackTrace;
    std::uint32_t m_creatorThreadId;
};
