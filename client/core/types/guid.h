#pragma once
// A 128-bit globally unique identifier in the usual four-part form, with its
// 38-character text form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (lower-case
// hexadecimal, braces included).
#include <cstdint>

class GUID {
public:
    // The null GUID (all fields 0).
    GUID();
    // Data4 is copied from `data4` (8 bytes), or zero when it is null.
    GUID(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3, const std::uint8_t* data4);
    // Parses `text`; a text that is not a GUID text leaves the null GUID.
    explicit GUID(const char* text);

    GUID(const GUID&) = default;
    GUID& operator=(const GUID&) = default;

    // Copies 8 bytes into Data4.
    void SetData4(const std::uint8_t* data4);

    // Reads a 38-character GUID text. False (and nothing changed) for a null
    // text, a length other than 38, or braces and dashes out of place. Each
    // group is read as strtoul reads base-16 text: reading stops at the first
    // character that is not a digit, so a bad digit leaves the value of the
    // digits before it; the value is cut to the field's width.
    bool Parse(const char* text);

    // The text form, in a buffer shared by every GUID of the calling thread:
    // valid until that thread's next ToString; copy it at once.
    const char* ToString() const;

    bool operator==(const GUID& other) const;
    bool operator!=(const GUID& other) const { return !(*this == other); }
    // Data1, Data2, Data3 as unsigned numbers, then the Data4 bytes in order.
    bool operator<(const GUID& other) const;
    bool operator<=(const GUID& other) const { return *this == other || *this < other; }
    bool operator>(const GUID& other) const { return !(*this == other) && !(*this < other); }
    bool operator>=(const GUID& other) const { return *this == other || *this > other; }

    static const GUID kNull;

    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
