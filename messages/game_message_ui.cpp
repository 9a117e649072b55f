#include "messages/game_message_ui.h"

#include "client/core/types/zone_id.h"
#include "client/core/ui/ui_value.h"
#include "client/core/ui/ui_value_setters.h"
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

}  // namespace

#define ZAT_UI_SETTER(Helper, Type, Setter)                                  \
    void UiWrite##Helper(UIValue& target, const char* name, Type v) {       \
        UIValue member = MemberValue(target);                                \
        Setter(member, v);                                                   \
        target.SetMember(name, member);                                      \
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
    const std::uint64_t word = static_cast<std::uint64_t>(v.mapID) | (static_cast<std::uint64_t>(v.instanceID) << 16) |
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
