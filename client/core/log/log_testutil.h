// Shared fixtures of the logging tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/log/log_sink.h"

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class LogTempFolder {
public:
    LogTempFolder();
    ~LogTempFolder();
    LogTempFolder(const LogTempFolder&) = delete;
    LogTempFolder& operator=(const LogTempFolder&) = delete;

    // Host form ("/tmp/zat_log_XXXXXX").
    const std::string& Host() const { return m_host; }
    // The same folder as the logger's callers give it (UTF-16).
    std::u16string Wide() const;
    // Host path of a name inside the folder.
    std::string HostFile(const std::string& name) const { return m_host + "/" + name; }

private:
    std::string m_host;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& hostPath);
// Creates or replaces a file with the given content.
void WriteWholeFile(const std::string& hostPath, const std::string& content);
// The names of the entries of a host folder, sorted.
std::vector<std::string> FolderEntries(const std::string& hostFolder);

// A sink that records what it is given and answers a fixed result.
class RecordingSink : public LogSink {
public:
    struct Entry {
        std::u16string text;
        std::int32_t level;
        std::uint32_t channelMask;
    };

    RecordingSink(std::int32_t minLevel, std::uint32_t channelMask, bool result = true,
                  int* destroyedCount = nullptr)
        : LogSink(minLevel, channelMask), m_result(result), m_destroyedCount(destroyedCount) {}
    ~RecordingSink() override;

    bool Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) override;

    std::vector<Entry> entries;

private:
    bool m_result;
    int* m_destroyedCount;
};
