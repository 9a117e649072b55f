// The square-root mantissa table of the engine's math set-up: entry i (0 to
// 127) holds the 23 mantissa bits of the square root of 1 + i/128, entry
// 128 + i those of the square root of 2 + i/64 (NiBuildFastSqrtTable). The
// process keeps one, built once at engine start-up and read-only after.
#pragma once

#include <array>
#include <cstdint>

const std::array<std::uint32_t, 256>& SqrtMantissaTable();

// The square root of a positive float from its exponent and the table entry
// of its top mantissa bits (odd exponents use the upper half of the table).
float SqrtByMantissaTable(float fSquared);

// The standalone forms of building and freeing a table (engine allocator).
struct NiFastSqrtTable {
    static std::uint32_t* Create();
    static void Destroy(std::uint32_t* puiTable);
};
