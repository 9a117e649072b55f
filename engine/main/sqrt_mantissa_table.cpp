#include "engine/main/sqrt_mantissa_table.h"

#include <algorithm>
#include <cstring>

#include "engine/main/ni_math.h"
#include "engine/system/raw_alloc.h"

const std::array<std::uint32_t, 256>& SqrtMantissaTable() {
    // Built at the first call, which the engine's start-up makes.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        std::uint32_t* built = NiBuildFastSqrtTable();
        std::copy_n(built, entries.size(), entries.begin());
        NiFree(built);
        return entries;
    }();
    return table;
}

float SqrtByMantissaTable(float fSquared) {
    std::uint32_t uiBits;
    std::memcpy(&uiBits, &fSquared, 4);
    const std::int32_t iExponent = static_cast<std::int32_t>(uiBits >> 23) - 127;
    std::uint32_t uiMantissa = uiBits & 0x007FFFFFu;
    if (iExponent & 1) {
        uiMantissa |= 0x00800000u;
    }
    const std::uint32_t uiRoot =
        (static_cast<std::uint32_t>((iExponent >> 1) + 127) << 23) | SqrtMantissaTable()[uiMantissa >> 16];
    float fRoot;
    std::memcpy(&fRoot, &uiRoot, 4);
    return fRoot;
}

std::uint32_t* NiFastSqrtTable::Create() { return NiBuildFastSqrtTable(); }

void NiFastSqrtTable::Destroy(std::uint32_t* puiTable) { NiFree(puiTable); }
