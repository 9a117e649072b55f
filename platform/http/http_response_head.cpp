#include "platform/http/http_response_head.h"

#include "platform/win/host_path.h"

namespace inet {

namespace {

std::string_view TrimHeadSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

bool ReadHttpResponseHeadLine(std::string_view line, HttpResponseHead& head) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.empty()) return true;

    if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos || line.size() < space + 4) return false;
        std::int32_t status = 0;
        for (std::size_t i = space + 1; i < space + 4; ++i) {
            if (line[i] < '0' || line[i] > '9') return false;
            status = status * 10 + (line[i] - '0');
        }
        if (line.size() > space + 4 && line[space + 4] != ' ') return false;
        head = HttpResponseHead{};
        head.status = status;
        return true;
    }

    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view name = line.substr(0, colon);
    if (!win::NamesEqualNoCase(name, "content-length")) return true;

    const std::string_view value = TrimHeadSpace(line.substr(colon + 1));
    head.hasContentLength = true;
    head.contentLengthValid = false;
    if (value.empty() || value.size() > 16) return true;
    std::uint64_t length = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return true;
        length = length * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (length > (std::uint64_t{1} << 53)) return true;
    head.contentLength = length;
    head.contentLengthValid = true;
    return true;
}

}  // namespace inet
