// The file half of a file sink: the log file's name, its stream and whether
// it is open. Crash handling gets this part of the sink so that it can close
// the file before it sends it with a crash report.
#pragma once

#include <cstdint>

#include "client/core/log/log_file_name.h"
#include "client/core/log/log_file_stream.h"

class LogFileWriter {
public:
    LogFileWriter() = default;
    // Closes the stream.
    virtual ~LogFileWriter() = default;
    LogFileWriter(const LogFileWriter&) = delete;
    LogFileWriter& operator=(const LogFileWriter&) = delete;

    // The log file's full name (Windows form), at most kLogFileNameMaxLength characters.
    const char16_t* FileName() const { return m_fileName; }
    bool IsOpen() const { return m_open; }
    // Writes what is pending and closes the file; safe in a signal handler.
    void FlushAndClose();

protected:
    char16_t m_fileName[kLogFileNameMaxLength + 1] = {};
    LogFileStream m_stream;
    bool m_open = false;
};
