#include "client/core/util/local_time.h"

#include <ctime>
#include <cwchar>
#include <string>

namespace local_time_detail {

// 3000-12-31 23:59:59 UTC, the last moment the calendar conversion accepts.
constexpr std::int64_t kLastSecond = 32535215999;

// wchar_t is 32 bits here: the format goes over as code points.
std::wstring ToCodePoints(const char16_t* text) {
    std::wstring result;
    for (std::size_t i = 0; text[i] != u'\0'; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        result.push_back(static_cast<wchar_t>(c));
    }
    return result;
}

}  // namespace local_time_detail

bool FormatLocalTime(std::int64_t time, char16_t* buffer, std::uint32_t capacity, const char16_t* format) {
    if (buffer == nullptr || format == nullptr || capacity == 0) return false;
    buffer[0] = u'\0';
    if (time < 0 || time > local_time_detail::kLastSecond) return false;

    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm calendar{};
    if (localtime_r(&seconds, &calendar) == nullptr) return false;

    const std::wstring wideFormat = local_time_detail::ToCodePoints(format);
    std::wstring text(capacity, L'\0');
    const std::size_t written = std::wcsftime(text.data(), capacity, wideFormat.c_str(), &calendar);
    if (written == 0) return false;

    // Back to UTF-16; a result that does not fit is refused whole.
    std::size_t length = 0;
    for (std::size_t i = 0; i < written; ++i) {
        const auto c = static_cast<char32_t>(text[i]);
        const std::size_t units = c >= 0x10000 && c <= 0x10FFFF ? 2 : 1;
        if (length + units >= capacity) {
            buffer[0] = u'\0';
            return false;
        }
        if (units == 2) {
            buffer[length++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            buffer[length++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            buffer[length++] = static_cast<char16_t>(c);
        }
    }
    buffer[length] = u'\0';
    return true;
}
