#include "engine/main/sqrt_mantissa_table.h"

#include <algorithm>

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

std::uint32_t* NiFastSqrtTable::Create() { return NiBuildFastSqrtTable(); }

void NiFastSqrtTable::Destroy(std::uint32_t* puiTable) { NiFree(puiTable); }
