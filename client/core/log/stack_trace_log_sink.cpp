#include "client/core/log/stack_trace_log_sink.h"

#include "platform/win/time.h"

StackTraceLogSink::StackTraceLogSink(std::int32_t minLevel, std::uint32_t channelMask, bool logStackTrace)
    : LogSink(minLevel, channelMask),
      m_logStackTrace(logStackTrace),
      m_creatorThreadId(win::GetCurrentThreadId()) {}

bool StackTraceLogSink::Write(const char16_t*, std::int32_t, std::uint32_t) { return false; }
