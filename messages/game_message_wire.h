#pragma once
// How the fields of game messages travel in a bit stream: one writer and one
// reader per field kind, and an optional form of each for the kinds that may
// travel under the optional rule (a presence bit, then the value only when
// it differs from the field's default). The generated Serialize and
// Unserialize of every networked message are one call per field to these.
//
// The fixed-width helpers are inline: a generated codec then runs as fast as
// the same bit-stream calls written by hand.
//
// Readers return false at the first value, count or body they cannot read;
// an optional reader returns false only when the presence bit said 1 and the
// value is missing: a missing presence bit defaults the field.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/bit_stream.h"

class GameMessage;
class NameValue;
class NiColorA;
class NiMatrix3;
class NiPoint2;
class NiPoint3;
class NiQuaternion;
class UIValue;
class ZatZoneID;

// Texts and stores longer than this (in bytes or code units) are refused.
inline constexpr std::uint32_t kMaxWireTextCount = 0x500000;
// Vectors of plain elements carry an 8-bit count.
inline constexpr std::size_t kMaxWireVectorCount = 255;

inline void WireWriteBool(net::BitStream& s, bool v) { s.Write(v); }
inline void WireWriteU8(net::BitStream& s, std::uint8_t v) { s.Write(v); }
inline void WireWriteI8(net::BitStream& s, std::int8_t v) { s.Write(v); }
inline void WireWriteU16(net::BitStream& s, std::uint16_t v) { s.Write(v); }
inline void WireWriteI16(net::BitStream& s, std::int16_t v) { s.Write(v); }
inline void WireWriteU32(net::BitStream& s, std::uint32_t v) { s.Write(v); }
inline void WireWriteI32(net::BitStream& s, std::int32_t v) { s.Write(v); }
inline void WireWriteU64(net::BitStream& s, std::uint64_t v) { s.Write(v); }
inline void WireWriteI64(net::BitStream& s, std::int64_t v) { s.Write(v); }
inline void WireWriteF32(net::BitStream& s, float v) { s.Write(v); }
inline void WireWriteF64(net::BitStream& s, double v) { s.Write(v); }
inline void WireWriteObjectId(net::BitStream& s, std::uint64_t v) { s.Write(v); }
inline void WireWriteKot(net::BitStream& s, std::int32_t v) { s.Write(v); }
void WireWriteZoneId(net::BitStream& s, const ZatZoneID& v);
void WireWriteVector(net::BitStream& s, const NiPoint3& v);
void WireWriteQuaternion(net::BitStream& s, const NiQuaternion& v);
// r, g, b, a; x, y; the nine entries row by row: 32 bits each.
void WireWriteColorA(net::BitStream& s, const NiColorA& v);
void WireWritePoint2(net::BitStream& s, const NiPoint2& v);
void WireWriteMatrix3(net::BitStream& s, const NiMatrix3& v);
void WireWriteString(net::BitStream& s, const std::string& v);
void WireWriteWString(net::BitStream& s, const std::u16string& v);
void WireWriteNameValue(net::BitStream& s, const NameValue& v);
// One AMF3 value written with reference tables of its own.
void WireWriteUIValue(net::BitStream& s, const UIValue& v);
// A 32-bit byte count, then the bytes.
void WireWriteBinaryBuffer(net::BitStream& s, const std::vector<std::uint8_t>& v);

inline bool WireReadBool(net::BitStream& s, bool& v) { return s.Read(v); }
inline bool WireReadU8(net::BitStream& s, std::uint8_t& v) { return s.Read(v); }
inline bool WireReadI8(net::BitStream& s, std::int8_t& v) { return s.Read(v); }
inline bool WireReadU16(net::BitStream& s, std::uint16_t& v) { return s.Read(v); }
inline bool WireReadI16(net::BitStream& s, std::int16_t& v) { return s.Read(v); }
inline bool WireReadU32(net::BitStream& s, std::uint32_t& v) { return s.Read(v); }
inline bool WireReadI32(net::BitStream& s, std::int32_t& v) { return s.Read(v); }
inline bool WireReadU64(net::BitStream& s, std::uint64_t& v) { return s.Read(v); }
inline bool WireReadI64(net::BitStream& s, std::int64_t& v) { return s.Read(v); }
inline bool WireReadF32(net::BitStream& s, float& v) { return s.Read(v); }
inline bool WireReadF64(net::BitStream& s, double& v) { return s.Read(v); }
inline bool WireReadObjectId(net::BitStream& s, std::uint64_t& v) { return s.Read(v); }
inline bool WireReadKot(net::BitStream& s, std::int32_t& v) { return s.Read(v); }
bool WireReadZoneId(net::BitStream& s, ZatZoneID& v);
bool WireReadVector(net::BitStream& s, NiPoint3& v);
bool WireReadQuaternion(net::BitStream& s, NiQuaternion& v);
bool WireReadColorA(net::BitStream& s, NiColorA& v);
bool WireReadPoint2(net::BitStream& s, NiPoint2& v);
bool WireReadMatrix3(net::BitStream& s, NiMatrix3& v);
// Texts: the count is checked against the unread bits (by division, no
// overflow) before anything is allocated; a count above kMaxWireTextCount is
// logged and refused. A failed body read leaves the text empty.
bool WireReadString(net::BitStream& s, std::string& v);
bool WireReadWString(net::BitStream& s, std::u16string& v);
// Reads exactly count + 1 units and parses the first count of them; a failed
// read leaves the store as it was.
bool WireReadNameValue(net::BitStream& s, NameValue& v);
// A count of 0 empties the buffer first; a count beyond the unread bits
// fails without a line; one of kMaxWireTextCount or more (one lower than the
// texts' limit) is logged and refused; a failed body read empties it.
bool WireReadBinaryBuffer(net::BitStream& s, std::vector<std::uint8_t>& v);
// One AMF3 value (platform/ui/amf3_reader.h); a malformed value fails the
// read and leaves the field as it was.
bool WireReadUIValue(net::BitStream& s, UIValue& v);

// The optional rule. Floats compare by floating-point equality, so a NaN is
// always sent; zone ids compare as their 64-bit value.
void WireWriteOptionalU8(net::BitStream& s, std::uint8_t v, std::uint8_t d);
void WireWriteOptionalI8(net::BitStream& s, std::int8_t v, std::int8_t d);
void WireWriteOptionalU16(net::BitStream& s, std::uint16_t v, std::uint16_t d);
void WireWriteOptionalI16(net::BitStream& s, std::int16_t v, std::int16_t d);
void WireWriteOptionalU32(net::BitStream& s, std::uint32_t v, std::uint32_t d);
void WireWriteOptionalI32(net::BitStream& s, std::int32_t v, std::int32_t d);
void WireWriteOptionalU64(net::BitStream& s, std::uint64_t v, std::uint64_t d);
void WireWriteOptionalI64(net::BitStream& s, std::int64_t v, std::int64_t d);
void WireWriteOptionalF32(net::BitStream& s, float v, float d);
void WireWriteOptionalF64(net::BitStream& s, double v, double d);
void WireWriteOptionalObjectId(net::BitStream& s, std::uint64_t v, std::uint64_t d);
void WireWriteOptionalKot(net::BitStream& s, std::int32_t v, std::int32_t d);
void WireWriteOptionalZoneId(net::BitStream& s, const ZatZoneID& v, const ZatZoneID& d);
// Points and rotations compare with the zero vector and the identity.
void WireWriteOptionalVector(net::BitStream& s, const NiPoint3& v);
void WireWriteOptionalQuaternion(net::BitStream& s, const NiQuaternion& v);

bool WireReadOptionalU8(net::BitStream& s, std::uint8_t& v, std::uint8_t d);
bool WireReadOptionalI8(net::BitStream& s, std::int8_t& v, std::int8_t d);
bool WireReadOptionalU16(net::BitStream& s, std::uint16_t& v, std::uint16_t d);
bool WireReadOptionalI16(net::BitStream& s, std::int16_t& v, std::int16_t d);
bool WireReadOptionalU32(net::BitStream& s, std::uint32_t& v, std::uint32_t d);
bool WireReadOptionalI32(net::BitStream& s, std::int32_t& v, std::int32_t d);
bool WireReadOptionalU64(net::BitStream& s, std::uint64_t& v, std::uint64_t d);
bool WireReadOptionalI64(net::BitStream& s, std::int64_t& v, std::int64_t d);
bool WireReadOptionalF32(net::BitStream& s, float& v, float d);
bool WireReadOptionalF64(net::BitStream& s, double& v, double d);
bool WireReadOptionalObjectId(net::BitStream& s, std::uint64_t& v, std::uint64_t d);
bool WireReadOptionalKot(net::BitStream& s, std::int32_t& v, std::int32_t d);
bool WireReadOptionalZoneId(net::BitStream& s, ZatZoneID& v, const ZatZoneID& d);
bool WireReadOptionalVector(net::BitStream& s, NiPoint3& v);
bool WireReadOptionalQuaternion(net::BitStream& s, NiQuaternion& v);

// Enums travel as their 32-bit number.
template <class E>
void WireWriteEnum(net::BitStream& s, E v) {
    WireWriteI32(s, static_cast<std::int32_t>(v));
}
template <class E>
bool WireReadEnum(net::BitStream& s, E& v) {
    std::int32_t n = 0;
    if (!WireReadI32(s, n)) return false;
    v = static_cast<E>(n);
    return true;
}
template <class E>
void WireWriteOptionalEnum(net::BitStream& s, E v, E d) {
    WireWriteOptionalI32(s, static_cast<std::int32_t>(v), static_cast<std::int32_t>(d));
}
template <class E>
bool WireReadOptionalEnum(net::BitStream& s, E& v, E d) {
    std::int32_t n = static_cast<std::int32_t>(v);
    if (!WireReadOptionalI32(s, n, static_cast<std::int32_t>(d))) return false;
    v = static_cast<E>(n);
    return true;
}

// A message's name for log lines: its name, or "MsgId<id>" for a message
// without one.
std::u16string GameMessageLogName(const GameMessage& message);
// The level-3 line of a message whose fields are not known yet, written
// instead of its body.
void LogPendingGameMessage(const GameMessage& message, const char16_t* operation);
