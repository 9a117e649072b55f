#include "engine/system/raw_alloc.h"

#include "engine/system/allocator.h"

#include <cstring>

void* NiMalloc(std::size_t stSize) {
    if (stSize == 0) {
        stSize = 1;
    }
    std::size_t stAlignment = NI_MEM_DEFAULT_ALIGNMENT;
    return NiGetAllocator()->Allocate(stSize, stAlignment, NI_MEM_MALLOC, false, nullptr, -1, nullptr);
}

void NiFree(void* pvMemory) {
    if (!pvMemory) {
        return;
    }
    NiGetAllocator()->Deallocate(pvMemory, NI_MEM_FREE, NI_MEM_SIZE_UNKNOWN);
}

void* NiRealloc(void* pvMemory, std::size_t stSize) {
    if (!pvMemory) {
        // Also for size 0: a one-byte block.
        return NiMalloc(stSize);
    }
    if (stSize == 0) {
        NiFree(pvMemory);
        return nullptr;
    }
    std::size_t stAlignment = NI_MEM_DEFAULT_ALIGNMENT;
    return NiGetAllocator()->Reallocate(pvMemory, stSize, stAlignment, NI_MEM_REALLOC, false,
                                        NI_MEM_SIZE_UNKNOWN, nullptr, -1, nullptr);
}

void* NiAlignedMalloc(std::size_t stSize, std::size_t stAlignment) {
    if (stSize == 0) {
        stSize = 1;
    }
    return NiGetAllocator()->Allocate(stSize, stAlignment, NI_MEM_ALIGNED_MALLOC, false, nullptr, -1,
                                      nullptr);
}

void NiAlignedFree(void* pvMemory) {
    if (!pvMemory) {
        return;
    }
    NiGetAllocator()->Deallocate(pvMemory, NI_MEM_ALIGNED_FREE, NI_MEM_SIZE_UNKNOWN);
}

char* NiStrDup(const char* pcText) {
    if (!pcText) {
        return nullptr;
    }
    std::size_t stLen = std::strlen(pcText);
    char* pc = static_cast<char*>(NiMalloc(stLen + 1));
    if (pc) {
        std::memcpy(pc, pcText, stLen + 1);
    }
    return pc;
}
