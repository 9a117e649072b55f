#include "platform/ui/kit_value.h"

namespace ui {

KitValue KitValue::MakeNull() {
    KitValue v;
    v.m_type = ValueType::Null;
    return v;
}

KitValue KitValue::MakeObject() {
    KitValue v;
    v.m_type = ValueType::Object;
    v.m_object = std::make_shared<KitObjectData>();
    return v;
}

KitValue KitValue::MakeArray() {
    KitValue v;
    v.m_type = ValueType::Array;
    v.m_object = std::make_shared<KitObjectData>();
    return v;
}

KitValue KitValue::MakeDisplayObject() {
    KitValue v;
    v.m_type = ValueType::DisplayObject;
    v.m_object = std::make_shared<KitObjectData>();
    return v;
}

void KitValue::ClearPayload() {
    m_bool = false;
    m_number = 0.0;
    m_string.clear();
    m_wstring.clear();
    m_object.reset();
}

void KitValue::SetUndefined() {
    ClearPayload();
    m_type = ValueType::Undefined;
}

void KitValue::SetType(ValueType type) {
    ReleaseManaged();
    m_type = type;
}

void KitValue::SetBool(bool value) {
    ClearPayload();
    m_type = ValueType::Boolean;
    m_bool = value;
}

void KitValue::SetNumber(double value) {
    ClearPayload();
    m_type = ValueType::Number;
    m_number = value;
}

void KitValue::SetString(const std::string& value) {
    ClearPayload();
    m_type = ValueType::String;
    m_string = value;
}

void KitValue::SetWString(const std::u16string& value) {
    ClearPayload();
    m_type = ValueType::WideString;
    m_wstring = value;
}

bool KitValue::SetMember(const std::string& name, const KitValue& value) {
    if ((m_type != ValueType::Object && m_type != ValueType::DisplayObject) || !m_object) return false;
    m_object->members[name] = value;
    return true;
}

bool KitValue::GetMember(const std::string& name, KitValue* out) const {
    if ((m_type != ValueType::Object && m_type != ValueType::DisplayObject) || !m_object) return false;
    auto it = m_object->members.find(name);
    if (it == m_object->members.end()) return false;
    if (out != nullptr) *out = it->second;
    return true;
}

bool KitValue::HasMember(const std::string& name) const { return GetMember(name, nullptr); }

std::uint32_t KitValue::GetArraySize() const {
    if (m_type != ValueType::Array || !m_object) return 0;
    return static_cast<std::uint32_t>(m_object->elements.size());
}

bool KitValue::SetElement(std::uint32_t index, const KitValue& value) {
    if (m_type != ValueType::Array || !m_object) return false;
    auto& elements = m_object->elements;
    if (index >= elements.size()) elements.resize(static_cast<std::size_t>(index) + 1);
    elements[index] = value;
    return true;
}

bool KitValue::GetElement(std::uint32_t index, KitValue* out) const {
    if (m_type != ValueType::Array || !m_object || index >= m_object->elements.size()) return false;
    if (out != nullptr) *out = m_object->elements[index];
    return true;
}

bool KitValue::PushBack(const KitValue& value) { return SetElement(GetArraySize(), value); }

void Movie::Release() {
    if (--m_refCount == 0) delete this;
}

}  // namespace ui
