#include "platform/ui/amf3_writer.h"

#include <bit>
#include <cstring>

namespace ui {

namespace {

constexpr std::uint32_t kAmf3U29Max = 0x1FFFFFFF;
// Lengths, counts and indexes carry one flag bit below them.
constexpr std::uint32_t kAmf3FlaggedMax = kAmf3U29Max >> 1;

enum Amf3Marker : std::uint8_t {
    kAmf3Undefined = 0x00,
    kAmf3Null = 0x01,
    kAmf3False = 0x02,
    kAmf3True = 0x03,
    kAmf3Double = 0x05,
    kAmf3String = 0x06,
    kAmf3Array = 0x09,
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Amf3Utf8FromWide(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace

bool Amf3Writer::WriteU29(std::uint32_t value) {
    if (value > kAmf3U29Max) {
        m_failed = true;
        return false;
    }
    if (value < 0x80) {
        WriteByte(static_cast<std::uint8_t>(value));
    } else if (value < 0x4000) {
        WriteByte(static_cast<std::uint8_t>(0x80 | (value >> 7)));
        WriteByte(static_cast<std::uint8_t>(value & 0x7F));
    } else if (value < 0x200000) {
        WriteByte(static_cast<std::uint8_t>(0x80 | (value >> 14)));
        WriteByte(static_cast<std::uint8_t>(0x80 | ((value >> 7) & 0x7F)));
        WriteByte(static_cast<std::uint8_t>(value & 0x7F));
    } else {
        // The fourth byte carries a full eight bits.
        WriteByte(static_cast<std::uint8_t>(0x80 | (value >> 22)));
        WriteByte(static_cast<std::uint8_t>(0x80 | ((value >> 15) & 0x7F)));
        WriteByte(static_cast<std::uint8_t>(0x80 | ((value >> 8) & 0x7F)));
        WriteByte(static_cast<std::uint8_t>(value & 0xFF));
    }
    return true;
}

void Amf3Writer::WriteDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8) WriteByte(static_cast<std::uint8_t>(bits >> shift));
}

void Amf3Writer::WriteText(std::string_view text) {
    // The empty text is never a reference and never enters the table.
    if (text.empty()) {
        WriteByte(0x01);
        return;
    }
    const std::string key(text);
    if (auto it = m_strings.find(key); it != m_strings.end()) {
        WriteU29(it->second << 1);
        return;
    }
    if (text.size() > kAmf3FlaggedMax) {
        m_failed = true;
        WriteByte(0x01);
        return;
    }
    WriteU29((static_cast<std::uint32_t>(text.size()) << 1) | 1);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    if (m_strings.size() < kAmf3FlaggedMax) {
        m_strings.emplace(key, static_cast<std::uint32_t>(m_strings.size()));
    }
}

void Amf3Writer::WriteObject(const KitValue& value, int depth) {
    const KitObjectData* data = value.Payload();
    if (data == nullptr) {
        // An object type without a payload has nothing in it.
        WriteByte(kAmf3Array);
        WriteU29(1);
        WriteByte(0x01);
        return;
    }
    if (auto it = m_objects.find(data); it != m_objects.end()) {
        WriteByte(kAmf3Array);
        WriteU29(it->second << 1);
        return;
    }
    if (depth >= kAmf3MaxDepth || data->elements.size() > kAmf3FlaggedMax) {
        m_failed = true;
        WriteByte(kAmf3Undefined);
        return;
    }
    // Registered before its contents, so that a value inside it that holds
    // the same payload becomes a reference.
    if (m_objects.size() < kAmf3FlaggedMax) {
        m_objects.emplace(data, static_cast<std::uint32_t>(m_objects.size()));
    }
    WriteByte(kAmf3Array);
    WriteU29((static_cast<std::uint32_t>(data->elements.size()) << 1) | 1);
    for (const auto& [name, member] : data->members) {
        if (name.empty()) continue;  // the empty name ends the members
        WriteText(name);
        WriteValue(member, depth + 1);
    }
    WriteByte(0x01);
    for (const KitValue& element : data->elements) WriteValue(element, depth + 1);
}

void Amf3Writer::WriteValue(const KitValue& value, int depth) {
    switch (value.GetType()) {
        case ValueType::Undefined:
            WriteByte(kAmf3Undefined);
            return;
        case ValueType::Null:
            WriteByte(kAmf3Null);
            return;
        case ValueType::Boolean:
            WriteByte(value.GetBool() ? kAmf3True : kAmf3False);
            return;
        case ValueType::Number:
            WriteByte(kAmf3Double);
            WriteDouble(value.GetNumber());
            return;
        case ValueType::String:
            WriteByte(kAmf3String);
            WriteText(value.GetString());
            return;
        case ValueType::WideString:
            WriteByte(kAmf3String);
            WriteText(Amf3Utf8FromWide(value.GetWString()));
            return;
        case ValueType::Object:
        case ValueType::Array:
        case ValueType::DisplayObject:
            WriteObject(value, depth);
            return;
    }
    // A type word from outside the known codes.
    m_failed = true;
    WriteByte(kAmf3Undefined);
}

bool Amf3WriteString(Amf3Writer& writer, std::string_view text) {
    writer.WriteText(text);
    return !writer.Failed();
}

bool Amf3WriteValue(Amf3Writer& writer, const KitValue& value) {
    writer.WriteValue(value, 0);
    return !writer.Failed();
}

}  // namespace ui
