#pragma once
// Reading the head of an HTTP response, one header line at a time, as it
// comes from the server.
#include <cstdint>
#include <string_view>

namespace inet {

struct HttpResponseHead {
    std::int32_t status = 0;        // 0 until a status line was read
    bool hasContentLength = false;  // a Content-Length header was present
    bool contentLengthValid = false;
    std::uint64_t contentLength = 0;
};

// Takes one line (with or without its CR LF). A status line ("HTTP/x.y NNN
// ...") starts a new head (a 1xx answer is followed by the real one). A
// Content-Length whose value is not a plain decimal number (or above 2^53) is
// present but not valid. False for a line that is neither a status line nor a
// "name: value" header nor the empty line.
bool ReadHttpResponseHeadLine(std::string_view line, HttpResponseHead& head);

}  // namespace inet
