#include "client/core/namevalue/namevalue_number_text.h"

#include <charconv>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

namespace namevalue_number_text {

namespace {

std::u16string WidenDigits(const char* begin, const char* end) {
    return std::u16string(begin, end);  // ASCII only: each byte is one unit
}

template <typename T>
std::u16string FormatInteger(T value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return WidenDigits(buffer, result.ptr);
}

// The part of the text that a number could be read from: a number is made of
// ASCII characters only, so the text is cut at the first unit outside ASCII
// (or at a zero unit); the stream then stops there as it would at any other
// character that does not fit.
std::string AsciiHead(std::u16string_view text) {
    std::string head;
    head.reserve(text.size());
    for (char16_t unit : text) {
        if (unit == 0 || unit > 0x7F) break;
        head.push_back(static_cast<char>(unit));
    }
    return head;
}

template <typename T>
T ExtractNumber(std::u16string_view text) {
    std::istringstream stream(AsciiHead(text));
    stream.imbue(std::locale::classic());
    T value{};
    stream >> value;
    // The standard extraction stores 0 when nothing converts and the nearest
    // limit on overflow; both are what the store keeps.
    return value;
}

}  // namespace

std::u16string FormatSigned(std::int64_t value) { return FormatInteger(value); }

std::u16string FormatUnsigned(std::uint64_t value) { return FormatInteger(value); }

std::u16string FormatGeneral(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    if (result.ec != std::errc()) return u"0";
    return WidenDigits(buffer, result.ptr);
}

std::int32_t ReadInt32(std::u16string_view text) { return ExtractNumber<std::int32_t>(text); }
std::uint32_t ReadUInt32(std::u16string_view text) { return ExtractNumber<std::uint32_t>(text); }
std::int64_t ReadInt64(std::u16string_view text) { return ExtractNumber<std::int64_t>(text); }
std::uint64_t ReadUInt64(std::u16string_view text) { return ExtractNumber<std::uint64_t>(text); }
float ReadFloat(std::u16string_view text) { return ExtractNumber<float>(text); }
double ReadDouble(std::u16string_view text) { return ExtractNumber<double>(text); }

std::int32_t ReadLeadingLong(std::u16string_view text) {
    std::size_t i = 0;
    auto isSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate the magnitude, held at one past the 32-bit limit once it passes it.
    constexpr std::int64_t kCap = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        if (magnitude > kCap) magnitude = kCap + 1;
    }
    if (negative) return static_cast<std::int32_t>(magnitude > kCap ? -kCap : -magnitude);
    return static_cast<std::int32_t>(magnitude >= kCap ? kCap - 1 : magnitude);
}

}  // namespace namevalue_number_text
