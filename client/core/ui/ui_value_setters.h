#pragma once
// Setters that put game numbers and texts into UI values. Each sets the value
// through its own setters and returns it.
#include <cstdint>
#include <string>

#include "client/core/ui/ui_value.h"

UIValue& SetUIValueBool(UIValue& value, bool b);
UIValue& SetUIValueNumber(UIValue& value, double d);
// 32-bit integers become numbers (exact in a double).
UIValue& SetUIValueInt(UIValue& value, std::int32_t n);
UIValue& SetUIValueUInt(UIValue& value, std::uint32_t n);
// 64-bit integers do not fit a double: they become the narrow decimal text of
// the number, which the value copies.
UIValue& SetUIValueInt64(UIValue& value, std::int64_t n);
UIValue& SetUIValueUInt64(UIValue& value, std::uint64_t n);
// A null text counts as the empty text.
UIValue& SetUIValueString(UIValue& value, const char* text);
UIValue& SetUIValueWString(UIValue& value, const char16_t* text);

// Each sets the named member of an object to a new value (of the object's
// movie) made by the setter above.
void SetUIMemberBool(UIValue& object, const std::string& name, bool b);
void SetUIMemberInt(UIValue& object, const std::string& name, std::int32_t n);
void SetUIMemberInt64(UIValue& object, const std::string& name, std::int64_t n);
void SetUIMemberString(UIValue& object, const std::string& name, const char* text);
void SetUIMemberWString(UIValue& object, const std::string& name, const char16_t* text);
