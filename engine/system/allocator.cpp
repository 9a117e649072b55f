#include "engine/system/allocator.h"

#include "engine/system/plain_allocator.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

NiAllocatorHost* g_pkNiAllocatorHost = nullptr;

NiAllocator* NiGetAllocator() {
    NiAllocatorHost* pkHost = g_pkNiAllocatorHost;
    if (pkHost && pkHost->m_pkAllocator) {
        return pkHost->m_pkAllocator;
    }
    // Stateless, so one instance with static storage serves any time.
    static NiPlainAllocator s_kFallback;
    return &s_kFallback;
}

void* NiCrtAlignedMalloc(std::size_t stSize, std::size_t stAlignment) {
    if (stSize == 0) {
        stSize = 1;
    }
    if (stAlignment <= alignof(std::max_align_t)) {
        return std::malloc(stSize);
    }
    void* pv = nullptr;
    if (posix_memalign(&pv, stAlignment, stSize) != 0) {
        return nullptr;
    }
    return pv;
}

void* NiCrtAlignedRealloc(void* pvMemory, std::size_t stSize, std::size_t stAlignment) {
    if (!pvMemory) {
        return NiCrtAlignedMalloc(stSize, stAlignment);
    }
    if (stSize == 0) {
        stSize = 1;
    }
    if (stAlignment <= alignof(std::max_align_t)) {
        return std::realloc(pvMemory, stSize);
    }
    void* pvNew = NiCrtAlignedMalloc(stSize, stAlignment);
    if (!pvNew) {
        return nullptr;
    }
    std::size_t stOld = malloc_usable_size(pvMemory);
    std::memcpy(pvNew, pvMemory, stOld < stSize ? stOld : stSize);
    std::free(pvMemory);
    return pvNew;
}

void NiCrtAlignedFree(void* pvMemory) { std::free(pvMemory); }
