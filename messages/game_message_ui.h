#pragma once
// How the fields of game messages are written to and read from a UI value:
// one writer and one reader per field kind, each handling one named member of
// the target or source object. The generated toGFx and fromGFx of every
// message with the UI bits are one call per field.
#include <cstdint>
#include <string>

#include "messages/game_message_enum_names.h"

class NiColorA;
class NiPoint2;
class NiPoint3;
class NiQuaternion;
class UIValue;
class ZatZoneID;

void UiWriteBool(UIValue& target, const char* name, bool v);
void UiWriteU8(UIValue& target, const char* name, std::uint8_t v);
void UiWriteI8(UIValue& target, const char* name, std::int8_t v);
void UiWriteU16(UIValue& target, const char* name, std::uint16_t v);
void UiWriteI16(UIValue& target, const char* name, std::int16_t v);
void UiWriteU32(UIValue& target, const char* name, std::uint32_t v);
void UiWriteI32(UIValue& target, const char* name, std::int32_t v);
void UiWriteU64(UIValue& target, const char* name, std::uint64_t v);
void UiWriteI64(UIValue& target, const char* name, std::int64_t v);
void UiWriteF32(UIValue& target, const char* name, float v);
void UiWriteF64(UIValue& target, const char* name, double v);
// An object id is the signed decimal text of its 64 bits.
void UiWriteObjectId(UIValue& target, const char* name, std::uint64_t v);
void UiWriteKot(UIValue& target, const char* name, std::int32_t v);
// A zone id is the signed decimal text of its 64-bit value.
void UiWriteZoneId(UIValue& target, const char* name, const ZatZoneID& v);
void UiWriteString(UIValue& target, const char* name, const std::string& v);
void UiWriteWString(UIValue& target, const char* name, const std::u16string& v);
// Members "y", "x", "z" in that order.
void UiWriteVector(UIValue& target, const char* name, const NiPoint3& v);
// Members "m_fW", "m_fZ", "m_fX", "m_fY" in that order.
void UiWriteQuaternion(UIValue& target, const char* name, const NiQuaternion& v);
// An enum value's name as wide text; a value without a name (null) writes
// no member.
void UiWriteEnumName(UIValue& target, const char* name, const char16_t* valueName);
// Members "a", "r", "b", "g" in that order.
void UiWriteColorA(UIValue& target, const char* name, const NiColorA& v);
// Members "y", "x" in that order.
void UiWritePoint2(UIValue& target, const char* name, const NiPoint2& v);
// A copy of the value (objects and arrays are shared).
void UiWriteUIValue(UIValue& target, const char* name, const UIValue& v);

// The readers of fromGFx. A member that is missing, undefined or an empty
// array leaves the field unchanged. A number goes to an integer field cut to
// an integer (CutToInteger: truncation toward zero, NaN 0, saturated) of
// which the field keeps its own width of low bits, and to a float field
// narrowed to the nearest float; a bool takes true for true or a number above
// 0. 64-bit fields and zone ids also take their decimal text (as toGFx writes
// them). Texts take narrow (UTF-8) or wide text. Points, rotations and
// colours read their sub-members one by one, each only when present.
void UiReadBool(const UIValue& source, const char* name, bool& v);
void UiReadU8(const UIValue& source, const char* name, std::uint8_t& v);
void UiReadI8(const UIValue& source, const char* name, std::int8_t& v);
void UiReadU16(const UIValue& source, const char* name, std::uint16_t& v);
void UiReadI16(const UIValue& source, const char* name, std::int16_t& v);
void UiReadU32(const UIValue& source, const char* name, std::uint32_t& v);
void UiReadI32(const UIValue& source, const char* name, std::int32_t& v);
void UiReadU64(const UIValue& source, const char* name, std::uint64_t& v);
void UiReadI64(const UIValue& source, const char* name, std::int64_t& v);
void UiReadF32(const UIValue& source, const char* name, float& v);
void UiReadF64(const UIValue& source, const char* name, double& v);
void UiReadObjectId(const UIValue& source, const char* name, std::uint64_t& v);
void UiReadKot(const UIValue& source, const char* name, std::int32_t& v);
void UiReadZoneId(const UIValue& source, const char* name, ZatZoneID& v);
void UiReadString(const UIValue& source, const char* name, std::string& v);
void UiReadWString(const UIValue& source, const char* name, std::u16string& v);
void UiReadVector(const UIValue& source, const char* name, NiPoint3& v);
void UiReadQuaternion(const UIValue& source, const char* name, NiQuaternion& v);
void UiReadColorA(const UIValue& source, const char* name, NiColorA& v);
void UiReadPoint2(const UIValue& source, const char* name, NiPoint2& v);
void UiReadUIValue(const UIValue& source, const char* name, UIValue& v);
// True when the member held a value's exact name (narrow or wide text) or a
// number (cut to 32 bits); the value is stored in v.
bool UiReadEnum(const UIValue& source, const char* name, const GameMessageEnumNames& names, std::int32_t& v);
