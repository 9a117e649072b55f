#include "engine/main/engine_arrays.h"

#include <cstring>

namespace ni_engine_arrays {

void* CopyBlock(const void* pvSource, std::size_t stBytes) {
    if (!pvSource || stBytes == 0) {
        return nullptr;
    }
    void* pv = NiMalloc(stBytes);
    if (!pv) {
        throw std::bad_alloc();
    }
    std::memcpy(pv, pvSource, stBytes);
    return pv;
}

void* ResizeBlock(void* pvOld, std::uint32_t uiOldCount, std::uint32_t uiNewCount,
                  std::size_t stElementSize) {
    if (uiNewCount == uiOldCount) {
        return pvOld;
    }
    if (uiNewCount == 0) {
        NiFree(pvOld);
        return nullptr;
    }
    void* pvNew = NiMalloc(static_cast<std::size_t>(uiNewCount) * stElementSize);
    if (!pvNew) {
        throw std::bad_alloc();
    }
    std::memset(pvNew, 0, static_cast<std::size_t>(uiNewCount) * stElementSize);
    std::uint32_t uiKeep = uiNewCount < uiOldCount ? uiNewCount : uiOldCount;
    if (uiKeep > 0) {
        std::memcpy(pvNew, pvOld, uiKeep * stElementSize);
    }
    NiFree(pvOld);
    return pvNew;
}

}  // namespace ni_engine_arrays
