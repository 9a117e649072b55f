#include "client/core/log/file_log_sink.h"

#include <algorithm>

#include "client/core/log/log_line.h"
#include "client/core/log/logger.h"
#include "client/core/util/system_queries.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/wide_format.h"
#include "platform/win/file_system.h"
#include "platform/win/host_path.h"
#include "platform/win/local_time.h"
#include "platform/win/process.h"

void LogFileWriter::FlushAndClose() {
    m_open = false;
    (void)m_stream.Close();
}

FileLogSink::FileLogSink(std::int32_t minLevel, std::uint32_t channelMask, const char16_t* path, bool openNow,
                         std::uint32_t maxBytes, std::uint32_t maxFiles)
    : LogSink(minLevel, channelMask), m_maxBytes(maxBytes), m_maxFiles(maxFiles) {
    std::u16string folderOrFile = path != nullptr ? path : u"";
    if (folderOrFile.empty()) folderOrFile = AbsolutePath(u"");
    win::SYSTEMTIME now;
    win::GetLocalTime(&now);
    const std::u16string name =
        LogFileNameForPath(folderOrFile, now, ModuleBaseName(), win::GetCurrentProcessId());
    std::copy(name.begin(), name.end(), m_fileName);
    m_fileName[name.size()] = u'\0';
    if (openNow) (void)Open();
}

bool FileLogSink::Open() {
    // The name is at most 259 characters; its host form is not cut, so that a
    // long name never turns into the name of another file.
    const std::string hostPath = win::HostPath(m_fileName);
    if (m_stream.IsOpen()) {
        m_open = false;
        if (!m_stream.Close()) return false;
    }
    m_open = m_stream.OpenForAppend(hostPath);
    return m_open;
}

bool FileLogSink::Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) {
    bool result = false;
    if (m_open) {
        win::SYSTEMTIME now;
        win::GetLocalTime(&now);
        char16_t time[16];
        (void)FormatWideN(time, 16, u"%02d:%02d:%02d", int{now.wHour}, int{now.wMinute}, int{now.wSecond});
        char16_t line[kLogMessageCapacity];
        FormatLogLine(line, u"%s\t%d\t%s\t%s\n", time, level, Logger::Get()->ChannelName(channelMask), text);
        result = m_stream.Write(WideToUtf8(line));
    }
    if (m_maxFiles != 0 && m_maxBytes != 0 && m_open &&
        m_stream.Position() > static_cast<std::int64_t>(m_maxBytes)) {
        Rotate();
    }
    return result;
}

void FileLogSink::Rotate() {
    FlushAndClose();
    // A rotated name that does not fit is not cut: the cut text could be the
    // log file's own name or another file's. That step is left out.
    char16_t from[win::MAX_PATH];
    char16_t to[win::MAX_PATH];
    if (FormatWideN(to, win::MAX_PATH, u"%s.%u", m_fileName, m_maxFiles) >= 0) {
        (void)win::DeleteFileW(to);
    }
    for (std::uint32_t i = m_maxFiles; i >= 2; --i) {
        if (FormatWideN(from, win::MAX_PATH, u"%s.%u", m_fileName, i - 1) >= 0 &&
            FormatWideN(to, win::MAX_PATH, u"%s.%u", m_fileName, i) >= 0) {
            (void)win::MoveFileExW(from, to, 0);
        }
    }
    if (FormatWideN(to, win::MAX_PATH, u"%s.1", m_fileName) >= 0) {
        (void)win::MoveFileExW(m_fileName, to, 0);
    }
    (void)Open();
}
