// The output stream of a log file: appends whole lines to a file and leaves
// nothing in a buffer, so the file is complete at every moment (also when the
// process dies) and closing it needs only one system call that is safe in a
// signal handler.
//
// While open, the stream holds a shared advisory lock on the file: a log
// folder clean-up (of this or another run of the client) sees that the file is
// in use and leaves it (IsLogFileInUse).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LogFileStream {
public:
    LogFileStream() = default;
    ~LogFileStream();
    LogFileStream(const LogFileStream&) = delete;
    LogFileStream& operator=(const LogFileStream&) = delete;

    // Opens (creating when missing) the file at a host path for appending.
    // False when it cannot be opened or the stream is already open.
    bool OpenForAppend(const std::string& hostPath);
    bool IsOpen() const { return m_fd >= 0; }
    // Appends all bytes with one write where the system allows; false when the
    // stream is closed or the write fails.
    bool Write(std::string_view bytes);
    // Nothing is buffered: true while open.
    bool Flush() const { return IsOpen(); }
    // Closes; false when the system reports a failure (the stream is closed all
    // the same). Closing a closed stream is true. Safe in a signal handler.
    bool Close();
    // The file's length in bytes (where the next append goes); -1 when closed.
    std::int64_t Position() const;

private:
    int m_fd = -1;
};

// True when an open log stream (of any process) holds the file at the host path.
bool IsLogFileInUse(const std::string& hostPath);
