#pragma once
// The client-database table of each component type: the type's own table,
// or an empty text for a type without one.
#include <cstdint>

inline constexpr std::int32_t kComponentTypeCount = 117;

// The table of component type 0..116; "" for any other type.
const char* ComponentTableName(std::int32_t componentType);
