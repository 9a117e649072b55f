#include "messages/game_message_wire.h"

#include <cstring>
#include <vector>

#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/ui/ui_value.h"
#include "client/core/types/zone_id.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "platform/ui/amf3_reader.h"
#include "platform/ui/amf3_writer.h"
#include "engine/main/ni_quaternion.h"
#include "messages/game_message.h"
#include "platform/net/bit_stream.h"

namespace {

template <class T>
void WriteOptionalPlain(net::BitStream& s, T v, T d) {
    if (v == d) {
        s.Write0();
        return;
    }
    s.Write1();
    s.Write(v);
}

// A missing presence bit is not a failure: the field takes its default.
template <class T>
bool ReadOptionalPlain(net::BitStream& s, T& v, T d) {
    if (s.GetNumberOfUnreadBits() == 0 || !s.ReadBit()) {
        v = d;
        return true;
    }
    return s.Read(v);
}

// True when `count` elements of `unitBits` bits each fit in the unread bits;
// divides rather than multiplies so that no count overflows.
bool CountFits(const net::BitStream& s, std::uint32_t count, std::size_t unitBits) {
    return count <= s.GetNumberOfUnreadBits() / unitBits;
}

const NiPoint3 kZeroVector(0.0f, 0.0f, 0.0f);
const NiQuaternion kIdentityQuaternion(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void WireWriteZoneId(net::BitStream& s, const ZatZoneID& v) {
    s.Write(static_cast<std::uint64_t>(v.mapID) | (static_cast<std::uint64_t>(v.instanceID) << 16) |
            (static_cast<std::uint64_t>(v.cloneID) << 32));
}

void WireWriteVector(net::BitStream& s, const NiPoint3& v) {
    s.Write(v.x);
    s.Write(v.y);
    s.Write(v.z);
}

void WireWriteQuaternion(net::BitStream& s, const NiQuaternion& v) {
    s.Write(v.m_fW);
    s.Write(v.m_fX);
    s.Write(v.m_fY);
    s.Write(v.m_fZ);
}

void WireWriteColorA(net::BitStream& s, const NiColorA& v) {
    s.Write(v.r);
    s.Write(v.g);
    s.Write(v.b);
    s.Write(v.a);
}

void WireWritePoint2(net::BitStream& s, const NiPoint2& v) {
    s.Write(v.x);
    s.Write(v.y);
}

void WireWriteMatrix3(net::BitStream& s, const NiMatrix3& v) {
    for (std::uint32_t row = 0; row < 3; ++row)
        for (std::uint32_t col = 0; col < 3; ++col) s.Write(v.GetEntry(row, col));
}

void WireWriteString(net::BitStream& s, const std::string& v) {
    s.Write(static_cast<std::uint32_t>(v.size()));
    if (!v.empty()) s.WriteBytes(v.data(), v.size());
}

void WireWriteWString(net::BitStream& s, const std::u16string& v) {
    s.Write(static_cast<std::uint32_t>(v.size()));
    for (char16_t unit : v) s.Write(static_cast<std::uint16_t>(unit));
}

void WireWriteNameValue(net::BitStream& s, const NameValue& v) {
    const std::u16string text = v.ToText();
    s.Write(static_cast<std::uint32_t>(text.size()));
    if (text.empty()) return;
    for (char16_t unit : text) s.Write(static_cast<std::uint16_t>(unit));
    s.Write(static_cast<std::uint16_t>(0));
}

bool WireReadZoneId(net::BitStream& s, ZatZoneID& v) {
    std::uint64_t word = 0;
    if (!s.Read(word)) return false;
    v.Set(word);
    return true;
}

bool WireReadVector(net::BitStream& s, NiPoint3& v) {
    if (s.GetNumberOfUnreadBits() < 96) return false;
    return s.Read(v.x) && s.Read(v.y) && s.Read(v.z);
}

bool WireReadQuaternion(net::BitStream& s, NiQuaternion& v) {
    if (s.GetNumberOfUnreadBits() < 128) return false;
    return s.Read(v.m_fW) && s.Read(v.m_fX) && s.Read(v.m_fY) && s.Read(v.m_fZ);
}

bool WireReadColorA(net::BitStream& s, NiColorA& v) {
    if (s.GetNumberOfUnreadBits() < 128) return false;
    return s.Read(v.r) && s.Read(v.g) && s.Read(v.b) && s.Read(v.a);
}

bool WireReadPoint2(net::BitStream& s, NiPoint2& v) {
    if (s.GetNumberOfUnreadBits() < 64) return false;
    return s.Read(v.x) && s.Read(v.y);
}

bool WireReadMatrix3(net::BitStream& s, NiMatrix3& v) {
    if (s.GetNumberOfUnreadBits() < 9 * 32) return false;
    for (std::uint32_t row = 0; row < 3; ++row) {
        for (std::uint32_t col = 0; col < 3; ++col) {
            float f = 0.0f;
            if (!s.Read(f)) return false;
            v.SetEntry(row, col, f);
        }
    }
    return true;
}

bool WireReadString(net::BitStream& s, std::string& v) {
    std::uint32_t count = 0;
    if (!s.Read(count)) return false;
    if (!CountFits(s, count, 8)) return false;
    if (count == 0) {
        v.clear();
        return true;
    }
    if (count > kMaxWireTextCount) {
        Logger::Get()->Log(3, u"Invalid size for String: %d", static_cast<int>(count));
        return false;
    }
    v.assign(count, '\0');
    if (!s.ReadBytes(v.data(), count)) {
        v.clear();
        return false;
    }
    return true;
}

void WireWriteBinaryBuffer(net::BitStream& s, const std::vector<std::uint8_t>& v) {
    const auto count = static_cast<std::uint32_t>(v.size());
    s.Write(count);
    if (count != 0) s.WriteBytes(v.data(), count);
}

bool WireReadBinaryBuffer(net::BitStream& s, std::vector<std::uint8_t>& v) {
    std::uint32_t count = 0;
    if (!s.Read(count)) return false;
    // Unlike the texts, an empty buffer is taken before the bits are counted.
    if (count == 0) {
        v.clear();
        return true;
    }
    if (!CountFits(s, count, 8)) return false;
    if (count >= kMaxWireTextCount) {
        Logger::Get()->Log(3, u"Invalid size for BinaryBuffer: %d", static_cast<int>(count));
        return false;
    }
    v.assign(count, 0);
    if (!s.ReadBytes(v.data(), count)) {
        v.clear();
        return false;
    }
    return true;
}

namespace {

// The unread whole bytes of a message body, for the AMF3 reader.
class WireAmf3Source : public ui::Amf3Source {
public:
    explicit WireAmf3Source(net::BitStream& stream) : m_stream(stream) {}
    std::size_t BytesLeft() const override { return m_stream.GetNumberOfUnreadBits() / 8; }
    bool ReadBytes(std::uint8_t* out, std::size_t length) override { return m_stream.ReadBytes(out, length); }

private:
    net::BitStream& m_stream;
};

}  // namespace

void WireWriteUIValue(net::BitStream& s, const UIValue& v) {
    ui::Amf3Writer writer;  // fresh reference tables for each field
    ui::Amf3WriteValue(writer, v.Kit());
    const std::vector<std::uint8_t>& bytes = writer.Bytes();
    s.WriteBytes(bytes.data(), bytes.size());
}

bool WireReadUIValue(net::BitStream& s, UIValue& v) {
    WireAmf3Source source(s);
    ui::Amf3Reader reader(source);
    ui::KitValue value;
    if (!reader.ReadValue(value)) return false;
    v.Kit() = value;
    return true;
}

bool WireReadWString(net::BitStream& s, std::u16string& v) {
    std::uint32_t count = 0;
    if (!s.Read(count)) return false;
    if (!CountFits(s, count, 16)) return false;
    if (count == 0) {
        v.clear();
        return true;
    }
    if (count > kMaxWireTextCount) {
        Logger::Get()->Log(3, u"Invalid size for WString: %d", static_cast<int>(count));
        return false;
    }
    v.assign(count, u'\0');
    for (char16_t& unit : v) {
        std::uint16_t raw = 0;
        if (!s.Read(raw)) {
            v.clear();
            return false;
        }
        unit = static_cast<char16_t>(raw);
    }
    return true;
}

bool WireReadNameValue(net::BitStream& s, NameValue& v) {
    std::uint32_t count = 0;
    if (!s.Read(count)) return false;
    if (!CountFits(s, count, 16)) return false;
    if (count == 0) {
        v.Clear();
        return true;
    }
    if (count > kMaxWireTextCount) {
        Logger::Get()->Log(3, u"Invalid size for NameValue: %d", static_cast<int>(count));
        return false;
    }
    // The text and its terminating unit; the text ends at count units
    // whatever the sender put in the last one.
    if (!CountFits(s, count + 1, 16)) return false;
    std::u16string text(count, u'\0');
    for (char16_t& unit : text) {
        std::uint16_t raw = 0;
        s.Read(raw);
        unit = static_cast<char16_t>(raw);
    }
    std::uint16_t terminator = 0;
    s.Read(terminator);
    v.ParseText(std::u16string_view(text.data(), text.size()));
    return true;
}

void WireWriteOptionalU8(net::BitStream& s, std::uint8_t v, std::uint8_t d) { WriteOptionalPlain(s, v, d); }
void WireWriteOptionalI8(net::BitStream& s, std::int8_t v, std::int8_t d) { WriteOptionalPlain(s, v, d); }
void WireWriteOptionalU16(net::BitStream& s, std::uint16_t v, std::uint16_t d) {
    WriteOptionalPlain(s, v, d);
}
void WireWriteOptionalI16(net::BitStream& s, std::int16_t v, std::int16_t d) { WriteOptionalPlain(s, v, d); }
void WireWriteOptionalU32(net::BitStream& s, std::uint32_t v, std::uint32_t d) {
    WriteOptionalPlain(s, v, d);
}
void WireWriteOptionalI32(net::BitStream& s, std::int32_t v, std::int32_t d) { WriteOptionalPlain(s, v, d); }
void WireWriteOptionalU64(net::BitStream& s, std::uint64_t v, std::uint64_t d) {
    WriteOptionalPlain(s, v, d);
}
void WireWriteOptionalI64(net::BitStream& s, std::int64_t v, std::int64_t d) { WriteOptionalPlain(s, v, d); }
void WireWriteOptionalF32(net::BitStream& s, float v, float d) { WriteOptionalPlain(s, v, d); }
void WireWriteOptionalF64(net::BitStream& s, double v, double d) { WriteOptionalPlain(s, v, d); }
void WireWriteOptionalObjectId(net::BitStream& s, std::uint64_t v, std::uint64_t d) {
    WriteOptionalPlain(s, v, d);
}
void WireWriteOptionalKot(net::BitStream& s, std::int32_t v, std::int32_t d) { WriteOptionalPlain(s, v, d); }

void WireWriteOptionalZoneId(net::BitStream& s, const ZatZoneID& v, const ZatZoneID& d) {
    if (v == d) {
        s.Write0();
        return;
    }
    s.Write1();
    WireWriteZoneId(s, v);
}

void WireWriteOptionalVector(net::BitStream& s, const NiPoint3& v) {
    if (v == kZeroVector) {
        s.Write0();
        return;
    }
    s.Write1();
    WireWriteVector(s, v);
}

void WireWriteOptionalQuaternion(net::BitStream& s, const NiQuaternion& v) {
    if (v == kIdentityQuaternion) {
        s.Write0();
        return;
    }
    s.Write1();
    WireWriteQuaternion(s, v);
}

bool WireReadOptionalU8(net::BitStream& s, std::uint8_t& v, std::uint8_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalI8(net::BitStream& s, std::int8_t& v, std::int8_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalU16(net::BitStream& s, std::uint16_t& v, std::uint16_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalI16(net::BitStream& s, std::int16_t& v, std::int16_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalU32(net::BitStream& s, std::uint32_t& v, std::uint32_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalI32(net::BitStream& s, std::int32_t& v, std::int32_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalU64(net::BitStream& s, std::uint64_t& v, std::uint64_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalI64(net::BitStream& s, std::int64_t& v, std::int64_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalF32(net::BitStream& s, float& v, float d) { return ReadOptionalPlain(s, v, d); }
bool WireReadOptionalF64(net::BitStream& s, double& v, double d) { return ReadOptionalPlain(s, v, d); }
bool WireReadOptionalObjectId(net::BitStream& s, std::uint64_t& v, std::uint64_t d) {
    return ReadOptionalPlain(s, v, d);
}
bool WireReadOptionalKot(net::BitStream& s, std::int32_t& v, std::int32_t d) {
    return ReadOptionalPlain(s, v, d);
}

bool WireReadOptionalZoneId(net::BitStream& s, ZatZoneID& v, const ZatZoneID& d) {
    if (s.GetNumberOfUnreadBits() == 0 || !s.ReadBit()) {
        v = d;
        return true;
    }
    return WireReadZoneId(s, v);
}

bool WireReadOptionalVector(net::BitStream& s, NiPoint3& v) {
    if (s.GetNumberOfUnreadBits() == 0 || !s.ReadBit()) {
        v = kZeroVector;
        return true;
    }
    return WireReadVector(s, v);
}

bool WireReadOptionalQuaternion(net::BitStream& s, NiQuaternion& v) {
    if (s.GetNumberOfUnreadBits() == 0 || !s.ReadBit()) {
        v = kIdentityQuaternion;
        return true;
    }
    return WireReadQuaternion(s, v);
}

std::u16string GameMessageLogName(const GameMessage& message) {
    if (const char* name = message.GetName()) return std::u16string(name, name + std::strlen(name));
    const std::string id = "MsgId" + std::to_string(message.messageID);
    return std::u16string(id.begin(), id.end());
}

void LogPendingGameMessage(const GameMessage& message, const char16_t* operation) {
    const std::u16string name = GameMessageLogName(message);
    Logger::Get()->Log(3, u"%s of game message %s: its fields are not known; nothing is written", operation,
                       name.c_str());
}
