// Base of the logger's outputs. The logger gives a message to a sink only
// when the message's level is at least the sink's minimum level and the
// message's channel mask shares a bit with the sink's channel mask.
#pragma once

#include <cstdint>

class LogSink {
public:
    LogSink(std::int32_t minLevel, std::uint32_t channelMask)
        : m_minLevel(minLevel), m_channelMask(channelMask) {}
    virtual ~LogSink() = default;
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    // Writes one message; false when it was not written. Called under the
    // logger's lock, so a sink needs no lock of its own.
    virtual bool Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) = 0;

    std::int32_t MinLevel() const { return m_minLevel; }
    std::uint32_t ChannelMask() const { return m_channelMask; }

    // Whether a message of this level and mask is for this sink.
    bool Accepts(std::int32_t level, std::uint32_t channelMask) const {
        return level >= m_minLevel && (channelMask & m_channelMask) != 0;
    }

private:
    std::int32_t m_minLevel;
    std::uint32_t m_channelMask;
};
