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

}  // namespace ni_engine_arrays
