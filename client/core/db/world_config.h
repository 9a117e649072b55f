#pragma once
// Global tuning values from the one-row client-database table "WorldConfig",
// read through the game-object interface (request 5001). Nothing is cached:
// every call asks again.
#include <cstdint>

// The column's value, or `defaultValue` when there is no database, no row,
// no such column, or a value of another kind (an integer column is not read
// as a float, nor the reverse). The column name is narrowed by keeping the
// low byte of each character.
std::int32_t ReadWorldConfigInt(const char16_t* column, std::int32_t defaultValue);
float ReadWorldConfigFloat(const char16_t* column, float defaultValue);
