#pragma once
// How the fields of game messages are written to a UI value: one writer per
// field kind, each setting one named member of the target object. The
// generated toGFx of every message with the UI-out bit is one call per field.
#include <cstdint>
#include <string>

class NiColorA;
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
