#include "client/core/util/text_convert.h"

#include <cstdint>
#include <cstring>

namespace text_convert_detail {

// Result of reading one UTF-8 sequence: the code point and the bytes used,
// or 0 bytes when the sequence is invalid.
struct Utf8Sequence {
    char32_t codePoint;
    std::size_t length;
};

inline bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Reads one strictly valid UTF-8 sequence at data[0] (at most `left` bytes).
Utf8Sequence ReadUtf8Sequence(const unsigned char* data, std::size_t left) {
    const unsigned char lead = data[0];
    if (lead < 0x80) return {lead, 1};

    std::size_t length;
    char32_t codePoint;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {0, 0};  // continuation byte, C0/C1 (always overlong) or F5..FF
    }
    if (left < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(data[i])) return {0, 0};
        codePoint = (codePoint << 6) | (data[i] & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF) return {0, 0};
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return {0, 0};
    return {codePoint, length};
}

// Measures the UTF-16 length of valid UTF-8; returns false for invalid input.
bool MeasureUtf8(const unsigned char* data, std::size_t size, std::size_t& units) {
    units = 0;
    std::size_t pos = 0;
    while (pos < size) {
        const Utf8Sequence seq = ReadUtf8Sequence(data + pos, size - pos);
        if (seq.length == 0) return false;
        units += seq.codePoint >= 0x10000 ? 2 : 1;
        pos += seq.length;
    }
    return true;
}

std::u16string DecodeUtf8(const char* bytes, std::size_t size) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t units = 0;
    if (size == 0 || !MeasureUtf8(data, size, units)) return {};

    std::u16string result(units, u'\0');
    char16_t* out = result.data();
    std::size_t pos = 0;
    while (pos < size) {
        const Utf8Sequence seq = ReadUtf8Sequence(data + pos, size - pos);
        pos += seq.length;
        if (seq.codePoint >= 0x10000) {
            const char32_t v = seq.codePoint - 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (v >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(seq.codePoint);
        }
    }
    return result;
}

inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads one code point at text[pos]; an unpaired surrogate reads as U+FFFD.
char32_t ReadUtf16CodePoint(std::u16string_view text, std::size_t& pos) {
    const char16_t unit = text[pos++];
    if (IsHighSurrogate(unit)) {
        if (pos < text.size() && IsLowSurrogate(text[pos])) {
            const char16_t low = text[pos++];
            return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
        }
        return kReplacementCharacter;
    }
    if (IsLowSurrogate(unit)) return kReplacementCharacter;
    return unit;
}

inline std::size_t Utf8Length(char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    if (codePoint < 0x800) return 2;
    if (codePoint < 0x10000) return 3;
    return 4;
}

}  // namespace text_convert_detail

std::u16string Utf8ToWide(const char* text) {
    if (text == nullptr) return {};
    return text_convert_detail::DecodeUtf8(text, std::strlen(text));
}

std::u16string Utf8StringToWide(std::string_view text) {
    return text_convert_detail::DecodeUtf8(text.data(), text.size());
}

bool IsValidUtf8(std::string_view text) {
    std::size_t units = 0;
    return text_convert_detail::MeasureUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                            units);
}

std::string WideToUtf8(std::u16string_view text) {
    using namespace text_convert_detail;
    std::size_t bytes = 0;
    for (std::size_t pos = 0; pos < text.size();) bytes += Utf8Length(ReadUtf16CodePoint(text, pos));

    std::string result(bytes, '\0');
    char* out = result.data();
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = ReadUtf16CodePoint(text, pos);
        switch (Utf8Length(cp)) {
            case 1:
                *out++ = static_cast<char>(cp);
                break;
            case 2:
                *out++ = static_cast<char>(0xC0 | (cp >> 6));
                *out++ = static_cast<char>(0x80 | (cp & 0x3F));
                break;
            case 3:
                *out++ = static_cast<char>(0xE0 | (cp >> 12));
                *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                *out++ = static_cast<char>(0x80 | (cp & 0x3F));
                break;
            default:
                *out++ = static_cast<char>(0xF0 | (cp >> 18));
                *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                *out++ = static_cast<char>(0x80 | (cp & 0x3F));
                break;
        }
    }
    return result;
}

std::string WideToUtf8(const char16_t* text) {
    if (text == nullptr) return {};
    return WideToUtf8(std::u16string_view(text));
}

std::u16string WidenAsciiString(std::string_view text) {
    std::u16string result(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        result[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    return result;
}

std::string NarrowWideString(std::u16string_view text) {
    std::string result(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) result[i] = static_cast<char>(text[i] & 0xFF);
    return result;
}

char* NarrowCopy(char* destination, std::size_t capacity, const char16_t* source) {
    if (destination == nullptr || capacity == 0) return destination;
    std::size_t i = 0;
    if (source != nullptr) {
        for (; i + 1 < capacity && source[i] != u'\0'; ++i)
            destination[i] = static_cast<char>(source[i] & 0xFF);
    }
    destination[i] = '\0';
    return destination;
}

char16_t* WidenCopy(char16_t* destination, std::size_t capacity, const char* source) {
    if (destination == nullptr || capacity == 0) return destination;
    std::size_t i = 0;
    if (source != nullptr) {
        for (; i + 1 < capacity && source[i] != '\0'; ++i)
            destination[i] = static_cast<char16_t>(static_cast<unsigned char>(source[i]));
    }
    destination[i] = u'\0';
    return destination;
}
