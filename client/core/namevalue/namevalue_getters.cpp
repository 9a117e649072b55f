// Typed reads of a NameValue; the conversions are those of NameValueConvert.
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_convert.h"
#include "client/core/namevalue/namevalue_number_text.h"

namespace {

// Stores the converted value of a present key; false (out untouched) for an
// absent one.
template <typename T>
bool ReadNameValueNumber(const NameValueEntry* entry, T& out, T (*convert)(const NameValueEntry&)) {
    if (entry == nullptr) return false;
    out = convert(*entry);
    return true;
}

}  // namespace

bool NameValue::GetInt32(const char16_t* key, std::int32_t& out) const {
    return ReadNameValueNumber(Find(key), out, &NameValueConvert::ToInt32);
}

bool NameValue::GetUInt32(const char16_t* key, std::uint32_t& out) const {
    return ReadNameValueNumber(Find(key), out, &NameValueConvert::ToUInt32);
}

bool NameValue::GetInt64(const char16_t* key, std::int64_t& out) const {
    return ReadNameValueNumber(Find(key), out, &NameValueConvert::ToInt64);
}

bool NameValue::GetUInt64(const char16_t* key, std::uint64_t& out) const {
    return ReadNameValueNumber(Find(key), out, &NameValueConvert::ToUInt64);
}

bool NameValue::GetFloat(const char16_t* key, float& out) const {
    return ReadNameValueNumber(Find(key), out, &NameValueConvert::ToFloat);
}

bool NameValue::GetDouble(const char16_t* key, double& out) const {
    return ReadNameValueNumber(Find(key), out, &NameValueConvert::ToDouble);
}

bool NameValue::GetBool(const char16_t* key, bool& out) const {
    return ReadNameValueNumber(Find(key), out, &NameValueConvert::ToBool);
}

bool NameValue::GetString(const char16_t* key, std::string& out) const {
    const NameValueEntry* entry = Find(key);
    return entry != nullptr && NameValueConvert::ToString(*entry, out);
}

bool NameValue::GetWString(const char16_t* key, std::u16string& out) const {
    const NameValueEntry* entry = Find(key);
    return entry != nullptr && NameValueConvert::ToWString(*entry, out);
}

// An absent key reads as the shared invalid entry, which converts to 0,
// false and the empty text.
std::int32_t NameValue::GetInt32Value(const char16_t* key) const {
    return NameValueConvert::ToInt32(GetEntry(key));
}
std::uint32_t NameValue::GetUInt32Value(const char16_t* key) const {
    return NameValueConvert::ToUInt32(GetEntry(key));
}
std::int64_t NameValue::GetInt64Value(const char16_t* key) const {
    return NameValueConvert::ToInt64(GetEntry(key));
}
std::uint64_t NameValue::GetUInt64Value(const char16_t* key) const {
    return NameValueConvert::ToUInt64(GetEntry(key));
}
float NameValue::GetFloatValue(const char16_t* key) const { return NameValueConvert::ToFloat(GetEntry(key)); }
double NameValue::GetDoubleValue(const char16_t* key) const {
    return NameValueConvert::ToDouble(GetEntry(key));
}
bool NameValue::GetBoolValue(const char16_t* key) const { return NameValueConvert::ToBool(GetEntry(key)); }
std::int64_t NameValue::GetTimeValue(const char16_t* key) const {
    return NameValueConvert::ToTime(GetEntry(key));
}

std::string NameValue::GetStringValue(const char16_t* key) const {
    std::string text;
    NameValueConvert::ToString(GetEntry(key), text);
    return text;
}

std::u16string NameValue::GetWStringValue(const char16_t* key) const {
    std::u16string text;
    NameValueConvert::ToWString(GetEntry(key), text);
    return text;
}

std::vector<std::uint8_t> NameValue::GetBinary(const char16_t* key) const {
    const NameValueEntry& entry = GetEntry(key);
    const std::uint8_t* data = entry.BlobData();
    if (data == nullptr) return {};
    return std::vector<std::uint8_t>(data, data + entry.BlockLength());
}

std::u16string NameValue::GetValueText(const char16_t* key, bool withCode) const {
    const NameValueEntry* entry = Find(key);
    if (entry == nullptr) return {};
    if (!withCode) return entry->ToText();
    std::u16string text = namevalue_number_text::FormatSigned(TypeToTextCode(entry->Kind()));
    text.push_back(u':');
    text += entry->ToText();
    return text;
}
