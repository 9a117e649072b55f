#pragma once
// Text building that is safe inside a signal handler: a fixed buffer owned by
// the caller, no allocation, no locale, no stdio. Text that does not fit is cut
// (the buffer always stays terminated).
#include <cstddef>
#include <cstdint>

namespace crashsys {

class SafeText {
public:
    SafeText(char* buffer, std::size_t capacity);

    void Clear();
    void Append(const char* text);
    void Append(const char* text, std::size_t length);
    // Each UTF-16 unit reduced to its low byte (the crash files are 8-bit).
    void AppendLowBytes(const char16_t* text);
    void AppendChar(char c);
    // Decimal, right-aligned in `width` characters (blanks in front).
    void AppendDec(std::int64_t value, int width = 0);
    void AppendUDec(std::uint64_t value, int width = 0);
    // Hexadecimal, zero-padded to at least `minDigits` digits.
    void AppendHex(std::uint64_t value, int minDigits = 0, bool upperCase = false);
    // `count` copies of `c`.
    void AppendRepeat(char c, int count);

    const char* Data() const { return m_buffer; }
    std::size_t Size() const { return m_size; }
    bool Truncated() const { return m_truncated; }

private:
    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_size = 0;
    bool m_truncated = false;
};

// Length of a terminated text (strlen without the library).
std::size_t SafeLength(const char* text);

// Copies `text` into `buffer` (capacity with terminator), cutting it; returns
// the length copied.
std::size_t SafeCopy(char* buffer, std::size_t capacity, const char* text);

}  // namespace crashsys

namespace crashsys {

// printf-style formatting of integers into a SafeText: "%d", "%i", "%u", "%x"
// with the flags "0", a width (digits or "*", taken from the next argument),
// and the length modifiers "l", "ll", "I64" (all values are 64-bit here);
// "%%" is a percent sign. Other text is copied. Arguments beyond `count` read as 0.
void SafeFormat(SafeText& out, const char* format, const std::int64_t* args, int count);

}  // namespace crashsys
