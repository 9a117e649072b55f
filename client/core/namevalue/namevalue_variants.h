#pragma once
// Query parameters given as automation values, turned into NameValue
// entries (the parameter block of a database query).
#include <string>
#include <vector>

#include "platform/win/variant.h"

class NameValue;

// One parameter: its name and its value. The record does not own the value:
// whoever made the VARIANT clears it.
struct VariantParameter {
    std::u16string name;
    win::VARIANT value{};
};

// For each parameter in order: one leading "@" is dropped from the name, and
// the store's entry of that name is set by the value's type (none, signed or
// unsigned 32- and 64-bit integers, float, double, wide text, byte buffer).
// Small signed types are sign-extended, small unsigned ones zero-extended, a
// VARIANT boolean becomes -1 or 0. VT_BLOB and VT_ARRAY|VT_UI1 are read as
// one-dimensional byte arrays; an empty or inaccessible array sets nothing.
// Parameters of any other type are skipped.
void FillNameValueFromVariants(const std::vector<VariantParameter>& parameters, NameValue& store);
