// A sink that writes each message to the debugger output (and the standard
// output), in the form the logger uses when it has no sink.
#pragma once

#include "client/core/log/log_sink.h"

class DebugLogSink : public LogSink {
public:
    DebugLogSink(std::int32_t minLevel, std::uint32_t channelMask) : LogSink(minLevel, channelMask) {}

    // "<level> <channel>:<text>\n" through the process logger; always true.
    bool Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) override;
};
