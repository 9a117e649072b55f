#include "BKR/Source/Foundation/text_conversions.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace Orvo {
namespace {

template <class Unsigned>
char16_t* DigitsToText(Unsigned value, char16_t* buffer, int radix, bool negative) {
    if (radix < 2 || radix > 36) radix = 10;
    char16_t* out = buffer;
    if (negative) *out++ = u'-';
    char16_t* first = out;
    do {
        const auto digit = static_cast<unsigned>(value % static_cast<Unsigned>(radix));
        *out++ = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10);
        value /= static_cast<Unsigned>(radix);
    } while (value != 0);
    *out = 0;
    for (char16_t* last = out - 1; first < last; ++first, --last) {
        const char16_t t = *first;
        *first = *last;
        *last = t;
    }
    return buffer;
}

// The value of a digit in radices up to 36, or 99.
int DigitValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'a' && unit <= u'z') return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'Z') return unit - u'A' + 10;
    return 99;
}

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// The "C" locale, so that the decimal point is a full stop whatever the
// process has set.
locale_t ClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

char16_t* UInt8ToText(std::uint8_t value, char16_t* buffer, int radix) {
    return DigitsToText<std::uint32_t>(value, buffer, radix, false);
}
char16_t* UInt16ToText(std::uint16_t value, char16_t* buffer, int radix) {
    return DigitsToText<std::uint32_t>(value, buffer, radix, false);
}
char16_t* Int32ToText(std::int32_t value, char16_t* buffer, int radix) {
    // The magnitude as unsigned, so the most negative value prints in full.
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    return DigitsToText<std::uint32_t>(magnitude, buffer, radix, value < 0);
}
char16_t* UInt32ToText(std::uint32_t value, char16_t* buffer, int radix) {
    return DigitsToText<std::uint32_t>(value, buffer, radix, false);
}
char16_t* UInt64ToText(std::uint64_t value, char16_t* buffer, int radix) {
    return DigitsToText<std::uint64_t>(value, buffer, radix, false);
}

char16_t* DoubleToText(double value, char16_t* buffer, int precision) {
    if (precision < 0) precision = 0;
    if (precision > 40) precision = 40;
    char text[kNumberTextSize];
    const locale_t old = uselocale(ClassicLocale());
    std::snprintf(text, sizeof text, "%.*LG", precision, static_cast<long double>(value));
    uselocale(old);
    bool commaReplaced = false;
    int i = 0;
    for (; text[i] != 0 && i < kNumberTextSize - 1; ++i) {
        char c = text[i];
        if (c == ',' && !commaReplaced) {
            c = '.';
            commaReplaced = true;
        }
        buffer[i] = static_cast<unsigned char>(c);
    }
    buffer[i] = 0;
    return buffer;
}

char16_t* FloatToText(float value, char16_t* buffer, int precision) {
    return DoubleToText(static_cast<double>(value), buffer, precision);
}

std::uint64_t TextToUInt64(const char16_t* text, const char16_t** end, int radix, bool* rangeError) {
    if (rangeError != nullptr) *rangeError = false;
    if (end != nullptr) *end = text;
    if (text == nullptr || radix < 0 || radix == 1 || radix > 36) return 0;
    const char16_t* p = text;
    while (IsSpace(*p)) ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
    const bool hexPrefix = p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16;
    if (radix == 0) radix = hexPrefix ? 16 : (p[0] == u'0' ? 8 : 10);
    if (radix == 16 && hexPrefix) p += 2;
    std::uint64_t value = 0;
    bool overflow = false;
    const char16_t* digits = p;
    for (int digit; (digit = DigitValue(*p)) < radix; ++p) {
        if (__builtin_mul_overflow(value, static_cast<std::uint64_t>(radix), &value) ||
            __builtin_add_overflow(value, static_cast<std::uint64_t>(digit), &value)) {
            overflow = true;
        }
    }
    if (p == digits) return 0;
    if (end != nullptr) *end = p;
    if (overflow) {
        if (rangeError != nullptr) *rangeError = true;
        return UINT64_MAX;
    }
    return negative ? 0 - value : value;
}

float TextToFloat(const char16_t* text, const char16_t** end, bool* rangeError) {
    if (rangeError != nullptr) *rangeError = false;
    if (end != nullptr) *end = text;
    if (text == nullptr) return 0.0f;
    const char16_t* p = text;
    while (IsSpace(*p)) ++p;
    std::string ascii;
    if (*p == u'+' || *p == u'-') ascii.push_back(static_cast<char>(*p++));
    bool anyDigit = false;
    for (; IsDigit(*p); ++p, anyDigit = true) ascii.push_back(static_cast<char>(*p));
    if (*p == u'.') {
        ascii.push_back('.');
        ++p;
        for (; IsDigit(*p); ++p, anyDigit = true) ascii.push_back(static_cast<char>(*p));
    }
    if (!anyDigit) return 0.0f;
    if (*p == u'e' || *p == u'E') {
        const char16_t* q = p + 1;
        if (*q == u'+' || *q == u'-') ++q;
        if (IsDigit(*q)) {
            ascii.push_back('e');
            for (++p; p < q; ++p) ascii.push_back(static_cast<char>(*p));
            for (; IsDigit(*p); ++p) ascii.push_back(static_cast<char>(*p));
        }
    }
    if (end != nullptr) *end = p;
    errno = 0;
    const double value = strtod_l(ascii.c_str(), nullptr, ClassicLocale());
    const bool outside = value < -3.4028234663852886e38 || value > 3.4028234663852886e38;
    if (rangeError != nullptr && (outside || errno == ERANGE)) *rangeError = true;
    return static_cast<float>(value);
}

int CompareNoCase(const char16_t* a, const char16_t* b, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
        const int ca = FoldCase(a[i]);
        const int cb = FoldCase(b[i]);
        if (ca != cb || ca == 0) return ca - cb;
    }
    return 0;
}

int CompareNoCase(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        const int ca = FoldCase(*a);
        const int cb = FoldCase(*b);
        if (ca != cb || ca == 0) return ca - cb;
    }
}

}  // namespace Orvo
