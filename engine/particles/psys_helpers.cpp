#include "engine/particles/psys_helpers.h"

#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <new>

float* NiPSysResizeFloatArray(float* pfArray, std::uint32_t uiUsed, std::uint32_t uiNewCapacity) {
    if (uiNewCapacity == 0) {
        NiFree(pfArray);
        return nullptr;
    }
    auto* pfNew = static_cast<float*>(NiMalloc(static_cast<std::size_t>(uiNewCapacity) * sizeof(float)));
    if (!pfNew) {
        throw std::bad_alloc();
    }
    std::uint32_t uiKept = pfArray ? std::min(uiUsed, uiNewCapacity) : 0;
    std::copy(pfArray, pfArray + uiKept, pfNew);
    std::fill(pfNew + uiKept, pfNew + uiNewCapacity, 0.0f);
    NiFree(pfArray);
    return pfNew;
}
