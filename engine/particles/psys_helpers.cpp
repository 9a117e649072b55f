#include "engine/particles/psys_helpers.h"

#include "engine/main/engine_arrays.h"
#include "engine/system/raw_alloc.h"

float* NiPSysResizeFloatArray(float* pfArray, std::uint32_t uiUsed, std::uint32_t uiNewCapacity) {
    if (uiNewCapacity == 0) {
        NiFree(pfArray);
        return nullptr;
    }
    // Zero bytes are 0.0f, so the shared resize gives the zero tail.
    return static_cast<float*>(
        ni_engine_arrays::ResizeBlock(pfArray, pfArray ? uiUsed : 0, uiNewCapacity, sizeof(float)));
}
