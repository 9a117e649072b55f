#include "objects/tables/word_list.h"

#include <cstdio>

#include "client/core/log/logger.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/text_helpers.h"
#include "platform/win/host_path.h"

namespace word_list_detail {

// Word lists are small; a larger file is read up to here.
constexpr std::size_t kMaxTextFileBytes = 16u << 20;
constexpr std::size_t kWordListLineLength = 255;
constexpr std::size_t kTextFileLineLength = 256;

std::u16string DecodeLine(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return Utf8StringToWide(bytes);
    return WidenAsciiString(bytes);
}

bool ReadFileBytes(const std::u16string& path, std::string& bytes) {
    std::FILE* file = std::fopen(win::HostPath(path).c_str(), "rb");
    if (file == nullptr) return false;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (bytes.size() + read > kMaxTextFileBytes) {
            bytes.append(buffer, kMaxTextFileBytes - bytes.size());
            Logger::Get()->Log(3, u"Text file %s is too large, only its beginning is read", path.c_str());
            break;
        }
        bytes.append(buffer, read);
    }
    std::fclose(file);
    return true;
}

}  // namespace word_list_detail

void SplitTextLines(std::string_view bytes, std::size_t maxLength, std::vector<std::u16string>& lines) {
    if (maxLength == 0) return;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::u16string wide = word_list_detail::DecodeLine(line);
        if (wide.empty()) {
            lines.emplace_back();
            continue;
        }
        for (std::size_t at = 0; at < wide.size(); at += maxLength)
            lines.push_back(wide.substr(at, maxLength));
    }
}

bool ReadTextFileLinesRaw(const std::u16string& path, std::size_t maxLength,
                          std::vector<std::u16string>& lines) {
    std::string bytes;
    if (!word_list_detail::ReadFileBytes(path, bytes)) return false;
    SplitTextLines(bytes, maxLength, lines);
    return true;
}

bool ReadWordList(const std::u16string& path, std::vector<std::u16string>& list) {
    std::vector<std::u16string> lines;
    if (!ReadTextFileLinesRaw(path, word_list_detail::kWordListLineLength, lines)) return false;
    for (const std::u16string& line : lines) {
        std::u16string word = StripControlChars(line);
        if (!word.empty()) list.push_back(std::move(word));
    }
    return true;
}

bool ReadTextFileLines(const std::u16string& path, std::vector<std::u16string>& lines) {
    lines.clear();
    std::vector<std::u16string> raw;
    if (!ReadTextFileLinesRaw(path, word_list_detail::kTextFileLineLength, raw)) return false;
    for (const std::u16string& line : raw) {
        std::u16string trimmed = TrimWhitespace(line);
        if (!trimmed.empty()) lines.push_back(std::move(trimmed));
    }
    return true;
}
