// Fuzz target for the reading of HTTP response heads: every line of the input
// goes through the reader; a valid Content-Length must be a number it could read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/http/http_response_head.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    inet::HttpResponseHead head;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        inet::ReadHttpResponseHeadLine(line, head);
        text.remove_prefix(line.size());
    }
    if (head.status < 0 || head.status > 999) std::abort();
    if (head.contentLengthValid && (!head.hasContentLength || head.contentLength > (std::uint64_t{1} << 53)))
        std::abort();
    return 0;
}
