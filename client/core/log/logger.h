// The process-wide logger.
//
// A message has a level (larger is more important) and a channel bit mask.
// The logger hands each message to every installed sink that accepts its
// level and channel; without any sink it writes the message to the debugger
// output and the standard output as "<level> <channel>:<text>\n".
//
// Any thread may log: the walk over the sinks runs under one lock, so lines
// never interleave within a sink. Sinks are added on the main thread during
// start-up, before other threads log. Once disabled (DeleteSinks, Disable)
// every call returns false and writes nothing, for good.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/core/util/critical_section.h"

class LogSink;

// The channel bits.
inline constexpr std::uint32_t kLogChannelGeneral = 1;
inline constexpr std::uint32_t kLogChannelGui = 2;
inline constexpr std::uint32_t kLogChannelResource = 4;
inline constexpr std::uint32_t kLogChannelGraphics = 8;
inline constexpr std::uint32_t kLogChannelAudio = 16;
inline constexpr std::uint32_t kLogChannelPhysics = 32;
inline constexpr std::uint32_t kLogChannelHavok = 64;
inline constexpr std::uint32_t kLogChannelSmokeTest = 128;
inline constexpr std::uint32_t kLogAllChannels = 255;

// Longest message in characters (with its terminator); longer ones are cut.
inline constexpr std::size_t kLogMessageCapacity = 8192;

class Logger {
public:
    // The single instance, built on first use (the main thread's start-up makes
    // the first call) and destroyed at process exit.
    static Logger* Get();

    // A logger of its own; the process uses Get().
    Logger();
    // Deletes the sinks.
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Formats (wide printf conventions: "%s" wide, "%S" narrow) and writes on
    // channel 1. The empty format writes nothing and returns false.
    bool Log(std::int32_t level, const char16_t* format, ...);
    // The same on the given channels.
    bool LogChannel(std::int32_t level, std::uint32_t channelMask, const char16_t* format, ...);

    // Writes an already formatted text. True when every sink that accepted the
    // message wrote it (and always without sinks).
    bool Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask);
    bool Write(const std::u16string& text, std::int32_t level, std::uint32_t channelMask);
    // Widens each byte to one character and writes.
    bool WriteNarrow(const std::string& text, std::int32_t level, std::uint32_t channelMask);

    // "<level> <channel name>:<text>\n" to the debugger output and the standard
    // output. Takes no lock of its own.
    void WriteDefault(const char16_t* text, std::int32_t level, std::uint32_t channelMask);

    // The mail operations: at level 6 the message also goes out as the
    // notification mail through the given mail server; at every level it is
    // then written like Write on channel 1. False while disabled.
    bool LogMail(std::int32_t level, const char* mailServer, const char16_t* format, ...);
    bool LogMailText(const char16_t* message, std::int32_t level, const char* mailServer);

    // Appends a sink and takes ownership. Takes no lock (start-up only).
    void AddSink(LogSink* sink);
    // Disables the logger, then destroys every sink, under the lock.
    void DeleteSinks();
    // Disables the logger without waiting for the lock (the crash path).
    void Disable();
    bool IsDisabled() const { return m_disabled.load(std::memory_order_acquire); }
    // Takes writes again after Disable or DeleteSinks, for a process that
    // outlives its interfaces (the test programs start and stop them often).
    void Enable() { m_disabled.store(false, std::memory_order_release); }

    // The name of a channel mask: one of the eight channel names when the mask
    // is exactly one channel bit, "UNKNOWN" otherwise.
    const char16_t* ChannelName(std::uint32_t channelMask) const;

    // The channel mask left when the channels named in a "|"-separated list are
    // removed from all eight (see log_ignore_list.cpp for the words).
    static std::uint32_t ParseIgnoreList(const std::u16string& list);

private:
    std::vector<LogSink*> m_sinks;
    // Read without the lock so that Disable never waits.
    std::atomic<bool> m_disabled{false};
    std::map<std::uint32_t, std::u16string> m_channelNames;
    CriticalSection m_lock;
};
