#include "client/core/util/wide_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace wide_format_detail {

constexpr int kMaxField = 65536;

inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Collects the formatted text, either into a growing string or into a caller's
// buffer of fixed capacity. In the bounded form the text is cut at the
// capacity; a high surrogate whose low partner did not fit is taken back.
class Output {
public:
    explicit Output(std::u16string& text) : text_(&text) {}
    Output(char16_t* buffer, std::size_t limit) : buffer_(buffer), limit_(limit) {}

    void Put(char16_t c) {
        if (text_ != nullptr) {
            text_->push_back(c);
            return;
        }
        if (cut_) return;
        if (length_ < limit_) {
            buffer_[length_++] = c;
            return;
        }
        cut_ = true;
        if (IsLowSurrogate(c) && length_ > 0 && IsHighSurrogate(buffer_[length_ - 1])) --length_;
    }

    void Repeat(char16_t c, std::size_t count) {
        if (text_ != nullptr) {
            text_->append(count, c);
            return;
        }
        for (std::size_t i = 0; i < count && !cut_; ++i) Put(c);
    }

    void Append(const char16_t* s, std::size_t n) {
        if (text_ != nullptr) {
            text_->append(s, n);
            return;
        }
        for (std::size_t i = 0; i < n && !cut_; ++i) Put(s[i]);
    }

    // ASCII text (from the number converters) widened.
    void AppendAscii(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) Put(static_cast<char16_t>(static_cast<unsigned char>(s[i])));
    }

    bool cut() const { return cut_; }
    std::size_t length() const { return length_; }

private:
    std::u16string* text_ = nullptr;
    char16_t* buffer_ = nullptr;
    std::size_t limit_ = 0;
    std::size_t length_ = 0;
    bool cut_ = false;
};

enum class Length { kNone, kChar, kShort, kLong, kLongLong, kSize };

struct Spec {
    bool left = false;       // '-'
    bool plus = false;       // '+'
    bool space = false;      // ' '
    bool alternate = false;  // '#'
    bool zero = false;       // '0'
    int width = 0;
    int precision = -1;  // -1: none given
    Length length = Length::kNone;
    bool explicitNarrow = false;  // 'h' before s/S/c/C
    bool explicitWide = false;    // 'l' before s/S/c/C
};

// The argument list travels by pointer so every helper consumes the same one.
struct Args {
    va_list list;
};

// Writes `body` with the sign/prefix in front and pads it to the width.
// Zero padding goes between the prefix and the body.
void EmitPadded(Output& out, const Spec& spec, const char* prefix, std::size_t prefixLength,
                std::size_t leadingZeros, const char* body, std::size_t bodyLength, bool zeroPad) {
    const std::size_t width = static_cast<std::size_t>(spec.width);
    std::size_t total = prefixLength + leadingZeros + bodyLength;
    if (zeroPad && !spec.left && total < width) {
        leadingZeros += width - total;
        total = width;
    }
    const std::size_t padding = total < width ? width - total : 0;
    if (!spec.left) out.Repeat(u' ', padding);
    out.AppendAscii(prefix, prefixLength);
    out.Repeat(u'0', leadingZeros);
    out.AppendAscii(body, bodyLength);
    if (spec.left) out.Repeat(u' ', padding);
}

void EmitInteger(Output& out, const Spec& spec, std::uint64_t magnitude, bool negative, bool isSigned,
                 unsigned base, bool upper) {
    const char* digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[24];
    std::size_t count = 0;
    char reversed[24];
    for (std::uint64_t v = magnitude; v != 0; v /= base) reversed[count++] = digitSet[v % base];
    for (std::size_t i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
    if (magnitude == 0 && spec.precision != 0) digits[count++] = '0';

    std::size_t zeros = 0;
    if (spec.precision > 0 && static_cast<std::size_t>(spec.precision) > count)
        zeros = static_cast<std::size_t>(spec.precision) - count;
    // "#" with octal: the first digit printed must be a zero.
    if (base == 8 && spec.alternate && zeros == 0 && (count == 0 || digits[0] != '0')) zeros = 1;

    char prefix[3];
    std::size_t prefixLength = 0;
    if (negative)
        prefix[prefixLength++] = '-';
    else if (isSigned && spec.plus)
        prefix[prefixLength++] = '+';
    else if (isSigned && spec.space)
        prefix[prefixLength++] = ' ';
    if (base == 16 && spec.alternate && magnitude != 0) {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = upper ? 'X' : 'x';
    }
    EmitPadded(out, spec, prefix, prefixLength, zeros, digits, count, spec.zero && spec.precision < 0);
}

void EmitSigned(Output& out, const Spec& spec, Args& args) {
    std::int64_t value;
    switch (spec.length) {
        case Length::kChar:
            value = static_cast<signed char>(va_arg(args.list, int));
            break;
        case Length::kShort:
            value = static_cast<short>(va_arg(args.list, int));
            break;
        case Length::kLongLong:
            value = va_arg(args.list, long long);
            break;
        case Length::kSize:
            value = va_arg(args.list, std::ptrdiff_t);
            break;
        default:
            value = va_arg(args.list, int);
            break;  // none, l, I32: 32 bits
    }
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    EmitInteger(out, spec, magnitude, negative, true, 10, false);
}

void EmitUnsigned(Output& out, const Spec& spec, Args& args, unsigned base, bool upper) {
    std::uint64_t value;
    switch (spec.length) {
        case Length::kChar:
            value = static_cast<unsigned char>(va_arg(args.list, unsigned));
            break;
        case Length::kShort:
            value = static_cast<unsigned short>(va_arg(args.list, unsigned));
            break;
        case Length::kLongLong:
            value = va_arg(args.list, unsigned long long);
            break;
        case Length::kSize:
            value = va_arg(args.list, std::size_t);
            break;
        default:
            value = va_arg(args.list, unsigned);
            break;
    }
    EmitInteger(out, spec, value, false, false, base, upper);
}

void EmitPointer(Output& out, Spec spec, Args& args) {
    const auto value = reinterpret_cast<std::uintptr_t>(va_arg(args.list, void*));
    spec.precision = static_cast<int>(2 * sizeof(void*));
    spec.alternate = false;
    EmitInteger(out, spec, value, false, false, 16, true);
}

void EmitCharacter(Output& out, const Spec& spec, char16_t c) {
    const std::size_t padding = spec.width > 1 ? static_cast<std::size_t>(spec.width) - 1 : 0;
    if (!spec.left) out.Repeat(u' ', padding);
    out.Put(c);
    if (spec.left) out.Repeat(u' ', padding);
}

template <typename Unit>
std::size_t BoundedLength(const Unit* s, int precision) {
    std::size_t n = 0;
    if (precision < 0) {
        while (s[n] != 0) ++n;
    } else {
        while (n < static_cast<std::size_t>(precision) && s[n] != 0) ++n;
    }
    return n;
}

void EmitWideString(Output& out, const Spec& spec, const char16_t* s) {
    if (s == nullptr) s = u"(null)";
    std::size_t n = BoundedLength(s, spec.precision);
    // A precision that ends inside a surrogate pair drops the whole pair.
    if (spec.precision >= 0 && n == static_cast<std::size_t>(spec.precision) && n > 0 &&
        IsHighSurrogate(s[n - 1]))
        --n;
    const std::size_t width = static_cast<std::size_t>(spec.width);
    const std::size_t padding = n < width ? width - n : 0;
    if (!spec.left) out.Repeat(u' ', padding);
    out.Append(s, n);
    if (spec.left) out.Repeat(u' ', padding);
}

void EmitNarrowString(Output& out, const Spec& spec, const char* s) {
    if (s == nullptr) s = "(null)";
    const std::size_t n = BoundedLength(s, spec.precision);
    const std::size_t width = static_cast<std::size_t>(spec.width);
    const std::size_t padding = n < width ? width - n : 0;
    if (!spec.left) out.Repeat(u' ', padding);
    out.AppendAscii(s, n);
    if (spec.left) out.Repeat(u' ', padding);
}

// Strips trailing zeros of the fraction (and a point left alone) in `text`,
// keeping any exponent part.
void StripFractionZeros(std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return;
    std::size_t end = text.find('e');
    if (end == std::string::npos) end = text.size();
    std::size_t last = end;
    while (last > point + 1 && text[last - 1] == '0') --last;
    if (last == point + 1) last = point;
    text.erase(last, end - last);
}

// Makes sure the number has a decimal point ("#" flag), before any exponent.
void EnsurePoint(std::string& text) {
    if (text.find('.') != std::string::npos) return;
    const std::size_t exponent = text.find('e');
    text.insert(exponent == std::string::npos ? text.size() : exponent, 1, '.');
}

std::string ToChars(double value, std::chars_format format, int precision) {
    // Fixed notation of the largest double has 309 integer digits.
    std::string text(static_cast<std::size_t>(precision) + 330, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    text.resize(result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0);
    return text;
}

void EmitFloat(Output& out, const Spec& spec, Args& args, char16_t conversion) {
    const double value = va_arg(args.list, double);
    const bool upper = conversion == u'F' || conversion == u'E' || conversion == u'G';
    const char lowerConversion = static_cast<char>(upper ? conversion + ('a' - 'A') : conversion);
    const bool negative = std::signbit(value);

    std::string body;
    const bool finite = std::isfinite(value);
    if (!finite) {
        body = std::isnan(value) ? "nan" : "inf";
    } else {
        const double magnitude = std::fabs(value);
        const int precision = spec.precision < 0 ? 6 : spec.precision;
        if (lowerConversion == 'f') {
            body = ToChars(magnitude, std::chars_format::fixed, precision);
            if (spec.alternate) EnsurePoint(body);
        } else if (lowerConversion == 'e') {
            body = ToChars(magnitude, std::chars_format::scientific, precision);
            if (spec.alternate) EnsurePoint(body);
        } else {
            // %g: the style follows the exponent X that %e would print with P - 1 digits.
            const int p = precision == 0 ? 1 : precision;
            int exponent = 0;
            if (magnitude != 0) {
                const std::string scientific = ToChars(magnitude, std::chars_format::scientific, p - 1);
                const std::size_t e = scientific.find('e');
                if (e != std::string::npos) exponent = std::atoi(scientific.c_str() + e + 1);
            }
            if (p > exponent && exponent >= -4)
                body = ToChars(magnitude, std::chars_format::fixed, p - 1 - exponent);
            else
                body = ToChars(magnitude, std::chars_format::scientific, p - 1);
            if (spec.alternate)
                EnsurePoint(body);
            else
                StripFractionZeros(body);
        }
    }
    if (upper)
        for (char& c : body) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);

    char sign[1];
    std::size_t signLength = 0;
    if (negative)
        sign[signLength++] = '-';
    else if (spec.plus)
        sign[signLength++] = '+';
    else if (spec.space)
        sign[signLength++] = ' ';
    EmitPadded(out, spec, sign, signLength, 0, body.data(), body.size(), spec.zero && finite);
}

// Reads a decimal number of the format (width or precision), capped.
int ReadNumber(const char16_t*& p) {
    int value = 0;
    while (*p >= u'0' && *p <= u'9') {
        value = std::min(kMaxField, value * 10 + (*p - u'0'));
        ++p;
    }
    return value;
}

void Format(Output& out, const char16_t* format, Args& args) {
    if (format == nullptr) return;
    const char16_t* p = format;
    while (*p != u'\0' && !out.cut()) {
        if (*p != u'%') {
            out.Put(*p++);
            continue;
        }
        const char16_t* directive = p++;
        Spec spec;
        for (;; ++p) {
            if (*p == u'-')
                spec.left = true;
            else if (*p == u'+')
                spec.plus = true;
            else if (*p == u' ')
                spec.space = true;
            else if (*p == u'#')
                spec.alternate = true;
            else if (*p == u'0')
                spec.zero = true;
            else
                break;
        }
        if (*p == u'*') {
            ++p;
            const int width = va_arg(args.list, int);
            if (width < 0) {
                spec.left = true;
                spec.width = width == INT32_MIN ? kMaxField : std::min(kMaxField, -width);
            } else {
                spec.width = std::min(kMaxField, width);
            }
        } else {
            spec.width = ReadNumber(p);
        }
        if (*p == u'.') {
            ++p;
            if (*p == u'*') {
                ++p;
                const int precision = va_arg(args.list, int);
                spec.precision = precision < 0 ? -1 : std::min(kMaxField, precision);
            } else {
                spec.precision = ReadNumber(p);
            }
        }
        switch (*p) {
            case u'h':
                ++p;
                spec.explicitNarrow = true;
                spec.length = Length::kShort;
                if (*p == u'h') {
                    ++p;
                    spec.length = Length::kChar;
                }
                break;
            case u'l':
                ++p;
                spec.explicitWide = true;
                spec.length = Length::kLong;
                if (*p == u'l') {
                    ++p;
                    spec.length = Length::kLongLong;
                }
                break;
            case u'z':
                ++p;
                spec.length = Length::kSize;
                break;
            case u'I':
                ++p;
                if (p[0] == u'6' && p[1] == u'4') {
                    p += 2;
                    spec.length = Length::kLongLong;
                } else if (p[0] == u'3' && p[1] == u'2') {
                    p += 2;
                    spec.length = Length::kNone;
                } else {
                    spec.length = Length::kSize;
                }
                break;
            default:
                break;
        }

        const char16_t conversion = *p;
        switch (conversion) {
            case u'd':
            case u'i':
                EmitSigned(out, spec, args);
                break;
            case u'u':
                EmitUnsigned(out, spec, args, 10, false);
                break;
            case u'x':
                EmitUnsigned(out, spec, args, 16, false);
                break;
            case u'X':
                EmitUnsigned(out, spec, args, 16, true);
                break;
            case u'o':
                EmitUnsigned(out, spec, args, 8, false);
                break;
            case u'p':
                EmitPointer(out, spec, args);
                break;
            case u'c':
            case u'C': {
                const bool narrow = spec.explicitNarrow || (conversion == u'C' && !spec.explicitWide);
                const int value = va_arg(args.list, int);
                EmitCharacter(out, spec,
                              narrow ? static_cast<char16_t>(static_cast<unsigned char>(value))
                                     : static_cast<char16_t>(value));
                break;
            }
            case u's':
            case u'S': {
                const bool narrow = spec.explicitNarrow || (conversion == u'S' && !spec.explicitWide);
                if (narrow)
                    EmitNarrowString(out, spec, va_arg(args.list, const char*));
                else
                    EmitWideString(out, spec, va_arg(args.list, const char16_t*));
                break;
            }
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
                EmitFloat(out, spec, args, conversion);
                break;
            case u'%':
                out.Put(u'%');
                break;
            default:
                // Not understood: the argument it would take is unknown, so nothing
                // more is read; the rest of the format is copied as it stands.
                for (const char16_t* q = directive; *q != u'\0'; ++q) out.Put(*q);
                return;
        }
        ++p;
    }
}

}  // namespace wide_format_detail

std::u16string FormatWideV(const char16_t* format, va_list args) {
    std::u16string text;
    wide_format_detail::Output out(text);
    wide_format_detail::Args copy;
    va_copy(copy.list, args);
    wide_format_detail::Format(out, format, copy);
    va_end(copy.list);
    return text;
}

std::u16string FormatWide(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string text = FormatWideV(format, args);
    va_end(args);
    return text;
}

int FormatWideNV(char16_t* buffer, std::size_t capacity, const char16_t* format, va_list args) {
    if (buffer == nullptr || capacity == 0) return -1;
    wide_format_detail::Output out(buffer, capacity - 1);
    wide_format_detail::Args copy;
    va_copy(copy.list, args);
    wide_format_detail::Format(out, format, copy);
    va_end(copy.list);
    buffer[out.length()] = u'\0';
    if (out.cut()) return -1;
    return static_cast<int>(std::min<std::size_t>(out.length(), INT32_MAX));
}

int FormatWideN(char16_t* buffer, std::size_t capacity, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = FormatWideNV(buffer, capacity, format, args);
    va_end(args);
    return result;
}

int FormatWide255(char16_t* buffer, const char16_t* format, ...) {
    constexpr std::size_t kLimit = 255;
    if (buffer == nullptr) return -1;
    va_list args;
    va_start(args, format);
    const std::u16string text = FormatWideV(format, args);
    va_end(args);
    const std::size_t written = text.size() < kLimit ? text.size() : kLimit;
    std::copy_n(text.data(), written, buffer);
    buffer[written] = u'\0';
    return text.size() > kLimit ? -1 : static_cast<int>(written);
}
