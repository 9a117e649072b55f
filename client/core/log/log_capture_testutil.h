#pragma once
// Captures what reaches the process logger (Logger::Get) while the object
// lives: one entry per message, any level and channel. One capture at a time.
#include <cstdint>
#include <string>
#include <vector>

class LoggerCapture {
public:
    struct Line {
        std::int32_t level;
        std::string text;  // UTF-8
    };

    LoggerCapture();
    ~LoggerCapture();
    LoggerCapture(const LoggerCapture&) = delete;
    LoggerCapture& operator=(const LoggerCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

    // Called by the forwarding sink.
    void Add(std::int32_t level, const char16_t* text);

private:
    std::vector<Line> m_lines;
};
