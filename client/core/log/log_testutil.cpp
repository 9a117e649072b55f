#include "client/core/log/log_testutil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/win/utf.h"

LogTempFolder::LogTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zat_log_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_host = pattern;
}

LogTempFolder::~LogTempFolder() {
    if (m_host.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_host, ignored);
}

std::u16string LogTempFolder::Wide() const { return win::Utf8ToUtf16(m_host); }

std::string ReadWholeFile(const std::string& hostPath) {
    std::ifstream file(hostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& hostPath, const std::string& content) {
    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    file << content;
}

std::vector<std::string> FolderEntries(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

RecordingSink::~RecordingSink() {
    if (m_destroyedCount != nullptr) ++*m_destroyedCount;
}

bool RecordingSink::Write(const char16_t* text, std::int32_t level, std::uint32_t channelMask) {
    entries.push_back({text, level, channelMask});
    return m_result;
}
