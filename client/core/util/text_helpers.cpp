#include "client/core/util/text_helpers.h"

std::u16string ToLowerAscii(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& c : result)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    return result;
}

std::string ToLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return result;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool IsAsciiSpace(char16_t c) { return c == 9 || c == 10 || c == 13 || c == 32; }

std::u16string TrimWhitespace(std::u16string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsAsciiSpace(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && IsAsciiSpace(text[begin])) ++begin;
    return std::u16string(text.substr(begin, end - begin));
}

std::u16string StripControlChars(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t c : text) {
        const bool control = c < 32 || (c >= 127 && c <= 159) || c == 0x2028 || c == 0x2029;
        if (!control) result.push_back(c);
    }
    return result;
}

std::u16string ArgumentsAfterFirstWord(std::u16string_view text) {
    std::size_t pos = text.find(u' ');
    if (pos == std::u16string_view::npos) return {};
    while (pos < text.size() && text[pos] == u' ') ++pos;
    return std::u16string(text.substr(pos));
}
