#include "client/core/ui/ui_value.h"

#include <cmath>

#include "client/core/ui/ui_requests.h"

UIValue::UIValue() { Bind(GetUIMovie("HUD")); }

UIValue::UIValue(ui::Movie* movie) { Bind(movie); }

UIValue::UIValue(const UIValue& other) : m_value(other.m_value) { Bind(other.m_movie); }

UIValue::~UIValue() { Bind(nullptr); }

void UIValue::Bind(ui::Movie* movie) {
    if (movie == m_movie) return;
    if (movie != nullptr) movie->AddRef();
    if (m_movie != nullptr) m_movie->Release();
    m_movie = movie;
}

UIValue& UIValue::operator=(const UIValue& other) {
    if (this == &other) return *this;
    m_value = other.m_value;
    Bind(other.m_movie);
    return *this;
}

UIValue& UIValue::operator=(double number) {
    SetNumber(number);
    return *this;
}

bool UIValue::operator==(const UIValue& other) const {
    if (GetType() != other.GetType()) return false;
    switch (GetType()) {
        case ui::ValueType::Boolean: return GetBool() == other.GetBool();
        case ui::ValueType::Number: return GetNumber() == other.GetNumber();  // NaN equals nothing
        case ui::ValueType::String: return GetString() == other.GetString();
        case ui::ValueType::WideString: return GetWString() == other.GetWString();
        case ui::ValueType::Undefined:
        case ui::ValueType::Null: return true;
        default: return m_value.Payload() == other.m_value.Payload();
    }
}

bool UIValue::GetBool() const {
    if (GetType() == ui::ValueType::Number) return m_value.GetNumber() > 0.0;
    return m_value.GetBool();
}

double UIValue::GetNumber() const {
    if (GetType() == ui::ValueType::Boolean) return m_value.GetBool() ? 1.0 : 0.0;
    return m_value.GetNumber();
}

std::string UIValue::GetString() const { return m_value.GetString(); }

std::u16string UIValue::GetWString() const { return m_value.GetWString(); }

bool UIValue::SetMember(const std::string& name, const UIValue& value) {
    if (GetType() == ui::ValueType::Undefined) m_value = ui::KitValue::MakeObject();
    return m_value.SetMember(name, value.m_value);
}

bool UIValue::GetMember(const std::string& name, UIValue* out) const {
    ui::KitValue member;
    if (!m_value.GetMember(name, &member)) return false;
    if (out != nullptr) {
        out->m_value = member;
        out->Bind(m_movie);
    }
    return true;
}

bool UIValue::IsObject() const {
    const ui::ValueType t = GetType();
    return t == ui::ValueType::Object || t == ui::ValueType::Array || t == ui::ValueType::DisplayObject;
}

bool UIValue::IsEmpty() const {
    const ui::ValueType t = GetType();
    return t == ui::ValueType::Undefined || (t == ui::ValueType::Array && GetArraySize() == 0);
}

std::uint32_t UIValue::GetArraySize() const { return m_value.GetArraySize(); }
