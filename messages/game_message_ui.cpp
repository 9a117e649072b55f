#include "messages/game_message_ui.h"

#include <cstdlib>

#include "client/core/types/zone_id.h"
#include "client/core/ui/ui_value.h"
#include "client/core/ui/ui_value_setters.h"
#include "client/core/util/number_clamp.h"
#include "client/core/util/text_convert.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

namespace {

// A member value bound to the target's movie.
UIValue MemberValue(const UIValue& target) { return UIValue(target.Movie()); }

void SetNumberMember(UIValue& target, const char* name, double v) {
    UIValue member = MemberValue(target);
    SetUIValueNumber(member, v);
    target.SetMember(name, member);
}

// Starts from the member the target already holds, so that sub-members add
// to one object.
UIValue ObjectMember(UIValue& target, const char* name) {
    UIValue member = MemberValue(target);
    if (!target.GetMember(name, &member) || !member.IsObject()) member = MemberValue(target);
    return member;
}

// The member of that name when it holds a value (not undefined, not an
// empty array).
bool UiReadMember(const UIValue& source, const char* name, UIValue& member) {
    if (!source.GetMember(name, &member)) return false;
    return !member.IsEmpty();
}

// The member as an integer: its number cut to an integer, or, for a text,
// the decimal number it starts with (64-bit fields travel to the UI as text).
bool UiReadInteger(const UIValue& source, const char* name, std::int64_t& out) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return false;
    if (member.GetType() == ui::ValueType::String) {
        out = static_cast<std::int64_t>(std::strtoll(member.GetString(), nullptr, 10));
        return true;
    }
    out = CutToInteger(member.GetNumber());
    return true;
}

bool UiReadUnsigned64(const UIValue& source, const char* name, std::uint64_t& out) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return false;
    if (member.GetType() == ui::ValueType::String) {
        out = static_cast<std::uint64_t>(std::strtoull(member.GetString(), nullptr, 10));
        return true;
    }
    out = static_cast<std::uint64_t>(CutToInteger(member.GetNumber()));
    return true;
}

void UiReadFloatMember(const UIValue& source, const char* name, float& v) {
    UIValue member(source.Movie());
    if (UiReadMember(source, name, member)) v = RoundToFloat(member.GetNumber());
}

// The member's text, narrow (UTF-8) or wide.
bool UiReadText(const UIValue& source, const char* name, std::u16string& out) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return false;
    if (member.GetType() == ui::ValueType::WideString)
        out = member.GetWString();
    else
        out = Utf8ToWide(member.GetString());
    return true;
}

}  // namespace

#define ZAT_UI_SETTER(Helper, Type, Setter)                           \
    void UiWrite##Helper(UIValue& target, const char* name, Type v) { \
        UIValue member = MemberValue(target);                         \
        Setter(member, v);                                            \
        target.SetMember(name, member);                               \
    }

ZAT_UI_SETTER(Bool, bool, SetUIValueBool)
ZAT_UI_SETTER(U8, std::uint8_t, SetUIValueInt)
ZAT_UI_SETTER(I8, std::int8_t, SetUIValueInt)
ZAT_UI_SETTER(U16, std::uint16_t, SetUIValueInt)
ZAT_UI_SETTER(I16, std::int16_t, SetUIValueInt)
ZAT_UI_SETTER(U32, std::uint32_t, SetUIValueUInt)
ZAT_UI_SETTER(I32, std::int32_t, SetUIValueInt)
ZAT_UI_SETTER(U64, std::uint64_t, SetUIValueUInt64)
ZAT_UI_SETTER(I64, std::int64_t, SetUIValueInt64)
ZAT_UI_SETTER(F32, float, SetUIValueNumber)
ZAT_UI_SETTER(F64, double, SetUIValueNumber)
ZAT_UI_SETTER(Kot, std::int32_t, SetUIValueInt)

#undef ZAT_UI_SETTER

void UiWriteObjectId(UIValue& target, const char* name, std::uint64_t v) {
    const std::string text = std::to_string(static_cast<std::int64_t>(v));
    UIValue member = MemberValue(target);
    SetUIValueString(member, text.c_str());
    target.SetMember(name, member);
}

void UiWriteZoneId(UIValue& target, const char* name, const ZatZoneID& v) {
    const std::uint64_t word = static_cast<std::uint64_t>(v.mapID) |
                               (static_cast<std::uint64_t>(v.instanceID) << 16) |
                               (static_cast<std::uint64_t>(v.cloneID) << 32);
    UiWriteI64(target, name, static_cast<std::int64_t>(word));
}

void UiWriteString(UIValue& target, const char* name, const std::string& v) {
    UIValue member = MemberValue(target);
    SetUIValueString(member, v.c_str());
    target.SetMember(name, member);
}

void UiWriteWString(UIValue& target, const char* name, const std::u16string& v) {
    UIValue member = MemberValue(target);
    SetUIValueWString(member, v.c_str());
    target.SetMember(name, member);
}

void UiWriteVector(UIValue& target, const char* name, const NiPoint3& v) {
    UIValue member = ObjectMember(target, name);
    SetNumberMember(member, "y", v.y);
    SetNumberMember(member, "x", v.x);
    SetNumberMember(member, "z", v.z);
    target.SetMember(name, member);
}

void UiWriteQuaternion(UIValue& target, const char* name, const NiQuaternion& v) {
    UIValue member = ObjectMember(target, name);
    SetNumberMember(member, "m_fW", v.m_fW);
    SetNumberMember(member, "m_fZ", v.m_fZ);
    SetNumberMember(member, "m_fX", v.m_fX);
    SetNumberMember(member, "m_fY", v.m_fY);
    target.SetMember(name, member);
}

void UiWriteEnumName(UIValue& target, const char* name, const char16_t* valueName) {
    if (!valueName) return;
    UIValue member = MemberValue(target);
    SetUIValueWString(member, valueName);
    target.SetMember(name, member);
}

void UiWriteColorA(UIValue& target, const char* name, const NiColorA& v) {
    UIValue member = ObjectMember(target, name);
    SetNumberMember(member, "a", v.a);
    SetNumberMember(member, "r", v.r);
    SetNumberMember(member, "b", v.b);
    SetNumberMember(member, "g", v.g);
    target.SetMember(name, member);
}

void UiWritePoint2(UIValue& target, const char* name, const NiPoint2& v) {
    UIValue member = ObjectMember(target, name);
    SetNumberMember(member, "y", v.y);
    SetNumberMember(member, "x", v.x);
    target.SetMember(name, member);
}

void UiWriteUIValue(UIValue& target, const char* name, const UIValue& v) { target.SetMember(name, v); }

void UiReadBool(const UIValue& source, const char* name, bool& v) {
    UIValue member(source.Movie());
    if (UiReadMember(source, name, member)) v = member.GetBool();
}

#define ZAT_UI_INTEGER_READER(Helper, Type)                                 \
    void UiRead##Helper(const UIValue& source, const char* name, Type& v) { \
        std::int64_t n = 0;                                                 \
        if (UiReadInteger(source, name, n)) v = static_cast<Type>(n);       \
    }

ZAT_UI_INTEGER_READER(U8, std::uint8_t)
ZAT_UI_INTEGER_READER(I8, std::int8_t)
ZAT_UI_INTEGER_READER(U16, std::uint16_t)
ZAT_UI_INTEGER_READER(I16, std::int16_t)
ZAT_UI_INTEGER_READER(U32, std::uint32_t)
ZAT_UI_INTEGER_READER(I32, std::int32_t)
ZAT_UI_INTEGER_READER(I64, std::int64_t)
ZAT_UI_INTEGER_READER(Kot, std::int32_t)

#undef ZAT_UI_INTEGER_READER

void UiReadU64(const UIValue& source, const char* name, std::uint64_t& v) {
    UiReadUnsigned64(source, name, v);
}

void UiReadObjectId(const UIValue& source, const char* name, std::uint64_t& v) {
    std::int64_t n = 0;
    if (UiReadInteger(source, name, n)) v = static_cast<std::uint64_t>(n);
}

void UiReadZoneId(const UIValue& source, const char* name, ZatZoneID& v) {
    std::int64_t n = 0;
    if (UiReadInteger(source, name, n)) v.Set(static_cast<std::uint64_t>(n));
}

void UiReadF32(const UIValue& source, const char* name, float& v) { UiReadFloatMember(source, name, v); }

void UiReadF64(const UIValue& source, const char* name, double& v) {
    UIValue member(source.Movie());
    if (UiReadMember(source, name, member)) v = member.GetNumber();
}

void UiReadString(const UIValue& source, const char* name, std::string& v) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return;
    if (member.GetType() == ui::ValueType::WideString)
        v = WideToUtf8(member.GetWString());
    else
        v = member.GetString();
}

void UiReadWString(const UIValue& source, const char* name, std::u16string& v) {
    UiReadText(source, name, v);
}

void UiReadVector(const UIValue& source, const char* name, NiPoint3& v) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return;
    UiReadFloatMember(member, "y", v.y);
    UiReadFloatMember(member, "x", v.x);
    UiReadFloatMember(member, "z", v.z);
}

void UiReadQuaternion(const UIValue& source, const char* name, NiQuaternion& v) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return;
    UiReadFloatMember(member, "m_fW", v.m_fW);
    UiReadFloatMember(member, "m_fZ", v.m_fZ);
    UiReadFloatMember(member, "m_fX", v.m_fX);
    UiReadFloatMember(member, "m_fY", v.m_fY);
}

void UiReadColorA(const UIValue& source, const char* name, NiColorA& v) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return;
    UiReadFloatMember(member, "a", v.a);
    UiReadFloatMember(member, "r", v.r);
    UiReadFloatMember(member, "b", v.b);
    UiReadFloatMember(member, "g", v.g);
}

void UiReadPoint2(const UIValue& source, const char* name, NiPoint2& v) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return;
    UiReadFloatMember(member, "y", v.y);
    UiReadFloatMember(member, "x", v.x);
}

void UiReadUIValue(const UIValue& source, const char* name, UIValue& v) {
    UIValue member(source.Movie());
    if (UiReadMember(source, name, member)) v = member;
}

bool UiReadEnum(const UIValue& source, const char* name, const GameMessageEnumNames& names, std::int32_t& v) {
    UIValue member(source.Movie());
    if (!UiReadMember(source, name, member)) return false;
    const ui::ValueType type = member.GetType();
    if (type == ui::ValueType::Number) {
        v = static_cast<std::int32_t>(CutToInteger(member.GetNumber()));
        return true;
    }
    if (type != ui::ValueType::String && type != ui::ValueType::WideString) return false;
    const std::string text =
        type == ui::ValueType::String ? std::string(member.GetString()) : WideToUtf8(member.GetWString());
    return GameMessageEnumValueOf(names, text.data(), text.size(), v);
}
