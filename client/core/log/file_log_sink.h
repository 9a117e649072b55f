// A sink that writes each message as one line of a log file:
//   "<HH:MM:SS>\t<level>\t<channel name>\t<text>\n"
// in UTF-8, flushed line by line. The file is named at construction (see
// LogFileNameForPath; an empty path is the working folder) and written only
// once opened.
//
// With both rotation limits set, a write that takes the file past maxBytes
// moves it aside: "<name>.<maxFiles>" is deleted, "<name>.<i-1>" becomes
// "<name>.<i>" down to "<name>.1", the file becomes "<name>.1", and a new
// empty file is opened under the name.
#pragma once

#include <cstdint>
#include <string>

#include "client/core/log/log_file_writer.h"
#include "client/core/log/log_sink.h"

class FileLogSink : public LogSink, public LogFileWriter {
public:
    // maxBytes or maxFiles 0: no rotation.
    FileLogSink(std::int32_t minLevel, std::uint32_t channelMask, const char16_t* path, bool openNow,
                std::uint32_t maxBytes, std::uint32_t maxFiles);

    // Opens the file for appending (closing it first when open). False when the
    // file cannot be opened or the old one cannot be closed; the sink then stays
    // closed and drops its lines.
    bool Open();

    // Writes the line; false when the file is not open.
    bool Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) override;

private:
    void Rotate();

    std::uint32_t m_maxBytes;
    std::uint32_t m_maxFiles;
};
