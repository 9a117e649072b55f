#pragma once
// AMF3 output of UI-kit values: the form in which a UI value travels inside a
// game message. A writer serves one value (or one named member): its string
// and object reference tables start empty, so references never point into
// another value.
//
// What is written (AMF3, multi-byte numbers in network byte order):
//   undefined 0x00, null 0x01, false 0x02, true 0x03 (no body);
//   number 0x05 and the value as an IEEE 754 double;
//   string and wide string 0x06 and the text as UTF-8;
//   object, array and display object 0x09 and the array form: the element
//   count, the named members (name, value) up to an empty name, then the
//   elements. A payload written before in the same writer is written as a
//   reference to it, which also ends cycles.
// Counts and lengths that do not fit AMF3's 29-bit integers, and nesting
// deeper than kAmf3MaxDepth, fail the writer; it then writes an empty string
// or an undefined value in their place so that the output stays readable.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/kit_value.h"

namespace ui {

inline constexpr int kAmf3MaxDepth = 64;

class Amf3Writer {
public:
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // True once anything could not be written as it is.
    bool Failed() const { return m_failed; }

    // The bodies of Amf3WriteString and Amf3WriteValue.
    void WriteText(std::string_view text);
    void WriteValue(const KitValue& value, int depth);

private:
    void WriteByte(std::uint8_t byte) { m_bytes.push_back(byte); }
    // A 29-bit variable-length integer; false (and failed) when it does not fit.
    bool WriteU29(std::uint32_t value);
    void WriteDouble(double value);
    void WriteObject(const KitValue& value, int depth);

    std::vector<std::uint8_t> m_bytes;
    std::unordered_map<std::string, std::uint32_t> m_strings;
    std::map<const KitObjectData*, std::uint32_t> m_objects;
    bool m_failed = false;
};

// A UTF-8 text without type marker (as a member name is written): its length
// and bytes, or a reference to the same text written before. False when the
// writer has failed.
bool Amf3WriteString(Amf3Writer& writer, std::string_view text);

// One value with its type marker. False when the writer has failed.
bool Amf3WriteValue(Amf3Writer& writer, const KitValue& value);

}  // namespace ui
