#pragma once
// Captures the lines of core_log.h while the object lives.
#include <string>
#include <vector>

class CoreLogCapture {
public:
    CoreLogCapture();
    ~CoreLogCapture();
    std::vector<std::string> Lines() const;  // "level text", UTF-8
    bool Contains(const std::string& part) const;
};
