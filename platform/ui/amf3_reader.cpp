#include "platform/ui/amf3_reader.h"

#include <bit>
#include <cstring>
#include <utility>

namespace ui {

bool Amf3ByteSource::ReadBytes(std::uint8_t* out, std::size_t length) {
    if (length > m_size - m_at) return false;
    if (length != 0) std::memcpy(out, m_data + m_at, length);
    m_at += length;
    return true;
}

bool Amf3Reader::ReadByte(std::uint8_t& out) { return m_source.ReadBytes(&out, 1); }

bool Amf3Reader::ReadU29(std::uint32_t& out) {
    std::uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t b = 0;
        if (!ReadByte(b)) return false;
        value = (value << 7) | (b & 0x7Fu);
        if ((b & 0x80u) == 0) {
            out = value;
            return true;
        }
    }
    std::uint8_t last = 0;
    if (!ReadByte(last)) return false;
    out = (value << 8) | last;
    return true;
}

bool Amf3Reader::ReadDouble(double& out) {
    std::uint8_t bytes[8] = {};
    if (!m_source.ReadBytes(bytes, sizeof bytes)) return false;
    std::uint64_t bits = 0;
    for (std::uint8_t b : bytes) bits = (bits << 8) | b;
    out = std::bit_cast<double>(bits);
    return true;
}

bool Amf3Reader::ReadText(std::string& out) {
    std::uint32_t header = 0;
    if (!ReadU29(header)) return false;
    const std::uint32_t n = header >> 1;
    if ((header & 1u) == 0) {
        if (n >= m_strings.size()) return false;  // only earlier texts
        out = m_strings[n];
        return true;
    }
    if (n > m_source.BytesLeft()) return false;
    std::string text(n, '\0');
    if (!m_source.ReadBytes(reinterpret_cast<std::uint8_t*>(text.data()), n)) return false;
    if (!text.empty()) m_strings.push_back(text);
    out = std::move(text);
    return true;
}

bool Amf3Reader::ReadArray(KitValue& out, int depth) {
    std::uint32_t header = 0;
    if (!ReadU29(header)) return false;
    const std::uint32_t n = header >> 1;
    if ((header & 1u) == 0) {
        // A reference: only to an object read to its end, so no cycle forms.
        if (n >= m_objects.size() || !m_finished[n]) return false;
        out = m_objects[n];
        return true;
    }
    if (depth >= kAmf3MaxDepth) return false;
    // Every element takes at least one byte.
    if (n > m_source.BytesLeft()) return false;
    const std::size_t index = m_objects.size();
    m_objects.emplace_back();
    m_finished.push_back(false);
    KitValue value = n == 0 ? KitValue::MakeObject() : KitValue::MakeArray();
    for (;;) {
        std::string name;
        if (!ReadText(name)) return false;
        if (name.empty()) break;
        KitValue member;
        if (!ReadValueAt(member, depth + 1)) return false;
        if (n == 0) value.SetMember(name, member);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        KitValue element;
        if (!ReadValueAt(element, depth + 1)) return false;
        value.PushBack(element);
    }
    m_objects[index] = value;
    m_finished[index] = true;
    out = std::move(value);
    return true;
}

bool Amf3Reader::ReadValueAt(KitValue& out, int depth) {
    std::uint8_t marker = 0;
    if (!ReadByte(marker)) return false;
    KitValue value;
    switch (marker) {
        case 0x00:
            break;
        case 0x01:
            value = KitValue::MakeNull();
            break;
        case 0x02:
        case 0x03:
            value.SetBool(marker == 0x03);
            break;
        case 0x04: {
            std::uint32_t raw = 0;
            if (!ReadU29(raw)) return false;
            // 29-bit two's complement.
            const std::int32_t signedValue = (raw & 0x10000000u) != 0
                                                 ? static_cast<std::int32_t>(raw) - 0x20000000
                                                 : static_cast<std::int32_t>(raw);
            value.SetNumber(signedValue);
            break;
        }
        case 0x05: {
            double number = 0.0;
            if (!ReadDouble(number)) return false;
            value.SetNumber(number);
            break;
        }
        case 0x06: {
            std::string text;
            if (!ReadText(text)) return false;
            value.SetString(text);
            break;
        }
        case 0x09:
            if (!ReadArray(value, depth)) return false;
            break;
        default:
            return false;
    }
    out = std::move(value);
    return true;
}

bool Amf3Reader::ReadValue(KitValue& out) {
    KitValue value;
    if (!ReadValueAt(value, 0)) return false;
    out = std::move(value);
    return true;
}

}  // namespace ui
