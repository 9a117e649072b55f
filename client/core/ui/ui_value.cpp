#include "client/core/ui/ui_value.h"

#include <cstring>

#include "client/core/ui/ui_requests.h"

UIValue::UIValue() { Bind(GetUIMovie("HUD")); }

UIValue::UIValue(ui::Movie* movie) { Bind(movie); }

UIValue::UIValue(const UIValue& other) : m_value(other.m_value) { Bind(other.m_movie); }

UIValue::~UIValue() {
    m_value.ReleaseManaged();
    Bind(nullptr);
}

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
    if (TypeWord() != other.TypeWord()) return false;
    switch (GetType()) {
        case ui::ValueType::Boolean:
            return m_value.GetBool() == other.m_value.GetBool();
        case ui::ValueType::Number:
            return m_value.GetNumber() == other.m_value.GetNumber();
        case ui::ValueType::String:
            return std::strcmp(GetString(), other.GetString()) == 0;
        case ui::ValueType::WideString:
            return m_value.GetWString() == other.m_value.GetWString();
        default:
            return m_value.Payload() == other.m_value.Payload();
    }
}

ui::ValueType UIValue::GetType() const { return static_cast<ui::ValueType>(TypeWord() & kTypeMask); }

bool UIValue::GetBool() const {
    switch (GetType()) {
        case ui::ValueType::Boolean:
            return m_value.GetBool();
        case ui::ValueType::Number:
            return m_value.GetNumber() > 0.0;
        default:
            return false;
    }
}

double UIValue::GetNumber() const { return GetType() == ui::ValueType::Number ? m_value.GetNumber() : 0.0; }

const char* UIValue::GetString() const {
    return GetType() == ui::ValueType::String ? m_value.GetString().c_str() : "";
}

const char16_t* UIValue::GetWString() const {
    return GetType() == ui::ValueType::WideString ? m_value.GetWString().c_str() : u"";
}

void UIValue::SetBool(bool value) { m_value.SetBool(value); }

void UIValue::SetNumber(double value) { m_value.SetNumber(value); }

void UIValue::SetString(const char* text) { m_value.SetString(text != nullptr ? text : ""); }

void UIValue::SetWString(const char16_t* text) { m_value.SetWString(text != nullptr ? text : u""); }

void UIValue::SetTypeWord(ui::ValueType type) {
    if (type == ui::ValueType::Undefined) {
        m_value.SetUndefined();
    } else {
        m_value.SetType(type);
    }
}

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

std::uint32_t UIValue::GetArraySize() const {
    return GetType() == ui::ValueType::Array ? m_value.GetArraySize() : 0;
}
