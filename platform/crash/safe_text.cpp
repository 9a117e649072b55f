#include "platform/crash/safe_text.h"

namespace crashsys {

SafeText::SafeText(char* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity) {
    if (m_capacity > 0) m_buffer[0] = '\0';
}

void SafeText::Clear() {
    m_size = 0;
    m_truncated = false;
    if (m_capacity > 0) m_buffer[0] = '\0';
}

void SafeText::AppendChar(char c) {
    if (m_capacity == 0 || m_size + 1 >= m_capacity) {
        m_truncated = true;
        return;
    }
    m_buffer[m_size++] = c;
    m_buffer[m_size] = '\0';
}

void SafeText::Append(const char* text, std::size_t length) {
    if (text == nullptr) return;
    for (std::size_t i = 0; i < length; ++i) AppendChar(text[i]);
}

void SafeText::Append(const char* text) {
    if (text == nullptr) return;
    Append(text, SafeLength(text));
}

void SafeText::AppendLowBytes(const char16_t* text) {
    if (text == nullptr) return;
    for (; *text != 0; ++text) AppendChar(static_cast<char>(*text & 0xFF));
}

void SafeText::AppendUDec(std::uint64_t value, int width) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = width - n; pad > 0; --pad) AppendChar(' ');
    while (n > 0) AppendChar(digits[--n]);
}

void SafeText::AppendDec(std::int64_t value, int width) {
    if (value >= 0) {
        AppendUDec(static_cast<std::uint64_t>(value), width);
        return;
    }
    const std::uint64_t magnitude = ~static_cast<std::uint64_t>(value) + 1;
    char digits[24];
    int n = 0;
    std::uint64_t v = magnitude;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int pad = width - n - 1; pad > 0; --pad) AppendChar(' ');
    AppendChar('-');
    while (n > 0) AppendChar(digits[--n]);
}

void SafeText::AppendHex(std::uint64_t value, int minDigits, bool upperCase) {
    const char* kHexDigits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[20];
    int n = 0;
    do {
        digits[n++] = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int pad = minDigits - n; pad > 0; --pad) AppendChar('0');
    while (n > 0) AppendChar(digits[--n]);
}

void SafeText::AppendRepeat(char c, int count) {
    for (int i = 0; i < count; ++i) AppendChar(c);
}

std::size_t SafeLength(const char* text) {
    if (text == nullptr) return 0;
    std::size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

std::size_t SafeCopy(char* buffer, std::size_t capacity, const char* text) {
    if (capacity == 0) return 0;
    std::size_t n = 0;
    if (text != nullptr) {
        while (text[n] != '\0' && n + 1 < capacity) {
            buffer[n] = text[n];
            ++n;
        }
    }
    buffer[n] = '\0';
    return n;
}

}  // namespace crashsys

namespace crashsys {

void SafeFormat(SafeText& out, const char* format, const std::int64_t* args, int count) {
    int next = 0;
    auto take = [&]() -> std::int64_t { return next < count ? args[next++] : (++next, 0); };
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.AppendChar(*p);
            continue;
        }
        ++p;
        if (*p == '%') {
            out.AppendChar('%');
            continue;
        }
        bool zero = false;
        if (*p == '0') {
            zero = true;
            ++p;
        }
        int width = 0;
        if (*p == '*') {
            width = static_cast<int>(take());
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
        }
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4') p += 3;
        while (*p == 'l' || *p == 'h' || *p == 'z') ++p;
        switch (*p) {
            case 'd':
            case 'i':
                if (zero) {
                    const std::int64_t v = take();
                    if (v < 0) out.AppendChar('-');
                    const std::uint64_t m =
                        v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
                    std::uint64_t probe = m;
                    int digits = 1;
                    while (probe >= 10) {
                        probe /= 10;
                        ++digits;
                    }
                    out.AppendRepeat('0', width - digits - (v < 0 ? 1 : 0));
                    out.AppendUDec(m);
                } else {
                    out.AppendDec(take(), width);
                }
                break;
            case 'u':
                out.AppendUDec(static_cast<std::uint64_t>(take()), width);
                break;
            case 'x':
                out.AppendHex(static_cast<std::uint64_t>(take()), zero ? width : 0);
                break;
            case '\0':
                return;
            default:
                out.AppendChar('%');
                out.AppendChar(*p);
                break;
        }
    }
}

}  // namespace crashsys
