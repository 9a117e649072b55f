#include "BKR/Source/Storage/zip_names.h"

namespace Orvo {

bool IsSafeZipName(const String& name) {
    if (name.IsEmpty() || name == String(u".") || name == String(u"..")) return false;
    for (std::uint32_t i = 0; i < name.Length(); ++i) {
        const char16_t c = name.CharAt(i);
        if (c == u'/' || c == u'\\' || c == 0) return false;
    }
    return true;
}

namespace {

// One code point of strict UTF-8 at `i` (no overlong forms, no surrogates,
// nothing above U+10FFFF); false when the bytes there are not one.
bool NextCodePoint(const unsigned char* p, std::uint32_t length, std::uint32_t& i, std::uint32_t& code) {
    const unsigned char b = p[i];
    std::uint32_t extra = 0;
    std::uint32_t minimum = 0;
    if (b < 0x80) {
        code = b;
        ++i;
        return true;
    }
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        code = b & 0x1F;
        minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        code = b & 0x0F;
        minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        code = b & 0x07;
        minimum = 0x10000;
    } else {
        return false;
    }
    if (length - i <= extra) return false;
    for (std::uint32_t k = 1; k <= extra; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) return false;
        code = (code << 6) | (p[i + k] & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

}  // namespace

String DecodeZipName(const char* bytes, std::uint32_t length) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    String text;
    std::uint32_t i = 0;
    while (i < length) {
        std::uint32_t code = 0;
        if (!NextCodePoint(p, length, i, code)) return String(bytes, length);
        if (code >= 0x10000) {
            code -= 0x10000;
            text.Append(static_cast<char16_t>(0xD800 + (code >> 10)));
            text.Append(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            text.Append(static_cast<char16_t>(code));
        }
    }
    return text;
}

}  // namespace Orvo
