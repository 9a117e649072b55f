#pragma once
// Captures what reaches the process logger (Logger::Get) while the object
// lives: one entry per message, any level and channel, also from other
// threads. One capture at a time.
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

    std::vector<Line> Lines() const;
    void Clear();
    // Whether any captured text holds the part.
    bool Contains(const std::string& part) const;
};
