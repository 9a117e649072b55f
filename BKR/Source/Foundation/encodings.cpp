#include "BKR/Source/Foundation/encodings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "BKR/Source/Foundation/object.h"
#include "platform/win/utf.h"

namespace Orvo {
namespace {

bool IsUTF8CodePage(std::uint32_t codePage) {
    return codePage == kCodePageUTF8 || codePage == kCodePageSystem;
}

std::u16string_view Range(const String& text, std::uint32_t start, std::uint32_t count) {
    const std::uint32_t length = text.Length();
    if (start >= length) return {};
    return std::u16string_view(text.CStr() + start, std::min(count, length - start));
}

AString FromBytes(const std::string& bytes) {
    if (bytes.size() > kMaxStringLength) ThrowRangeException();
    return AString(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

String FromUnits(const std::u16string& units) {
    if (units.size() > kMaxStringLength) ThrowRangeException();
    return String(units.data(), static_cast<std::uint32_t>(units.size()));
}

}  // namespace

AString ToCodePage(const String& text, std::uint32_t start, std::uint32_t count, std::uint32_t codePage) {
    const std::u16string_view units = Range(text, start, count);
    if (units.empty() || !IsUTF8CodePage(codePage)) return AString();
    // Sized by what the text needs (up to 3 bytes a unit), not a fixed 2.
    return FromBytes(win::utf::ToUtf8(units));
}

String FromCodePage(const char* bytes, std::uint32_t length, std::uint32_t codePage) {
    if (bytes == nullptr || length == 0 || !IsUTF8CodePage(codePage)) return String();
    return FromUnits(win::utf::FromUtf8(std::string_view(bytes, length)));
}

AString Encode(TextEncoding encoding, const String& text, std::uint32_t start, std::uint32_t count) {
    const std::u16string_view units = Range(text, start, count);
    switch (encoding) {
        case TextEncoding::UTF8:
            if (units.empty()) return AString();
            return FromBytes(win::utf::ToUtf8(units));
        case TextEncoding::UTF16BigEndian:
        case TextEncoding::UTF16LittleEndian: {
            std::string bytes;
            bytes.reserve(units.size() * 2);
            const bool big = encoding == TextEncoding::UTF16BigEndian;
            for (const char16_t unit : units) {
                const char low = static_cast<char>(unit & 0xFF);
                const char high = static_cast<char>(unit >> 8);
                bytes.push_back(big ? high : low);
                bytes.push_back(big ? low : high);
            }
            return FromBytes(bytes);
        }
    }
    return AString();
}

String Decode(TextEncoding encoding, const void* bytes, std::uint32_t length) {
    if (bytes == nullptr || length == 0) return String();
    const auto* p = static_cast<const unsigned char*>(bytes);
    switch (encoding) {
        case TextEncoding::UTF8:
            return FromUnits(win::utf::FromUtf8(std::string_view(reinterpret_cast<const char*>(p), length)));
        case TextEncoding::UTF16BigEndian:
        case TextEncoding::UTF16LittleEndian: {
            const bool big = encoding == TextEncoding::UTF16BigEndian;
            String text;
            text.Reserve(length, true);
            char16_t* out = text.Buffer();
            for (std::uint32_t i = 0; i < length; ++i) {
                const unsigned first = p[2 * std::size_t{i}];
                const unsigned second = p[2 * std::size_t{i} + 1];
                out[i] = static_cast<char16_t>(big ? (first << 8) | second : (second << 8) | first);
            }
            text.SetLength(length);
            return text;
        }
    }
    return String();
}

AString ToUTF8(const String& text) { return Encode(TextEncoding::UTF8, text, 0, kNoPosition); }

std::size_t Base64EncodedSize(std::size_t n) { return n % 3 == 0 ? n / 3 * 4 + 1 : n / 3 * 4 + 5; }

void Base64Encode(const void* bytes, std::size_t n, char* out) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::memset(out, 0, Base64EncodedSize(n));
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned group = (unsigned{p[i]} << 16) | (unsigned{p[i + 1]} << 8) | p[i + 2];
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    if (i < n) {
        const bool two = n - i == 2;
        const unsigned group = (unsigned{p[i]} << 16) | (two ? unsigned{p[i + 1]} << 8 : 0u);
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = two ? kAlphabet[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
}

bool Base64Append(const void* bytes, std::size_t n, AString& out) {
    if (n == 0) return true;
    std::vector<char> text(Base64EncodedSize(n));
    Base64Encode(bytes, n, text.data());
    const std::size_t length = std::strlen(text.data());
    if (length > kMaxStringLength) ThrowRangeException();
    out.Append(text.data(), static_cast<std::uint32_t>(length));
    return true;
}

}  // namespace Orvo
