#include "client/core/ui/ui_value_setters.h"

#include <charconv>

namespace {

// Room for the decimal text of any 64-bit number and its terminator.
constexpr std::size_t kUIValueDecimalCapacity = 32;

template <typename Integer>
UIValue& SetUIValueDecimal(UIValue& value, Integer n) {
    char text[kUIValueDecimalCapacity] = {};
    std::to_chars(text, text + sizeof text - 1, n);
    value.SetString(text);
    return value;
}

}  // namespace

UIValue& SetUIValueBool(UIValue& value, bool b) {
    value.SetBool(b);
    return value;
}

UIValue& SetUIValueNumber(UIValue& value, double d) {
    value.SetNumber(d);
    return value;
}

UIValue& SetUIValueInt(UIValue& value, std::int32_t n) {
    return SetUIValueNumber(value, static_cast<double>(n));
}

UIValue& SetUIValueUInt(UIValue& value, std::uint32_t n) {
    return SetUIValueNumber(value, static_cast<double>(n));
}

UIValue& SetUIValueInt64(UIValue& value, std::int64_t n) { return SetUIValueDecimal(value, n); }

UIValue& SetUIValueUInt64(UIValue& value, std::uint64_t n) { return SetUIValueDecimal(value, n); }

UIValue& SetUIValueString(UIValue& value, const char* text) {
    value.SetString(text);
    return value;
}

UIValue& SetUIValueWString(UIValue& value, const char16_t* text) {
    value.SetWString(text);
    return value;
}

void SetUIMemberBool(UIValue& object, const std::string& name, bool b) {
    UIValue value(object.Movie());
    object.SetMember(name, SetUIValueBool(value, b));
}

void SetUIMemberInt(UIValue& object, const std::string& name, std::int32_t n) {
    UIValue value(object.Movie());
    object.SetMember(name, SetUIValueInt(value, n));
}

void SetUIMemberInt64(UIValue& object, const std::string& name, std::int64_t n) {
    UIValue value(object.Movie());
    object.SetMember(name, SetUIValueInt64(value, n));
}

void SetUIMemberString(UIValue& object, const std::string& name, const char* text) {
    UIValue value(object.Movie());
    object.SetMember(name, SetUIValueString(value, text));
}

void SetUIMemberWString(UIValue& object, const std::string& name, const char16_t* text) {
    UIValue value(object.Movie());
    object.SetMember(name, SetUIValueWString(value, text));
}
