#include "objects/tables/animation_header.h"

#include <limits>

#include "client/core/util/scan_decimal.h"

namespace animation_header_detail {

// scanf's white space.
bool IsScanSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsScanSpace(text[at])) ++at;
    return at;
}

}  // namespace animation_header_detail

bool ParseAnimationHeaderEntry(std::string_view line, std::string& name, std::int32_t& number) {
    using animation_header_detail::IsScanSpace;
    using animation_header_detail::SkipSpace;
    std::size_t at = SkipSpace(line, 0);
    const std::size_t nameStart = at;
    while (at < line.size() && !IsScanSpace(line[at]) && line[at] != '\0') ++at;
    const std::size_t nameLength = at - nameStart;
    if (nameLength == 0 || nameLength > AnimationHeader::kMaxNameLength) return false;
    at = SkipSpace(line, at);
    if (at >= line.size() || line[at] != '=') return false;
    // The number: scanned from a copy so that it stops at the line's end.
    const std::string rest(line.substr(at + 1));
    std::int64_t value = 0;
    std::size_t used = 0;
    if (!ScanDecimalInt(rest.c_str(), value, used)) return false;
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) value = std::numeric_limits<std::int32_t>::min();
    name.assign(line.substr(nameStart, nameLength));
    number = static_cast<std::int32_t>(value);
    return true;
}

bool AnimationHeader::ParseAnimationHeader(std::string_view text) {
    if (m_names == nullptr) m_names = std::make_shared<std::map<std::string, std::int32_t>>();
    bool inList = false;
    while (true) {
        const std::size_t end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        if (!inList) {
            inList = line == "    {";
        } else if (!line.empty()) {
            std::string name;
            std::int32_t number = 0;
            if (!ParseAnimationHeaderEntry(line, name, number)) break;
            (*m_names)[name] = number;
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 2);
    }
    return true;
}

void AnimationHeader::ListAnimationHeaderNames(std::vector<std::string>& out) const {
    if (m_names == nullptr) return;
    for (const auto& [name, number] : *m_names) out.push_back(name);
}
