#include "engine/system/plain_allocator.h"

void* NiPlainAllocator::Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType, bool,
                                 const char*, int, const char*) {
    return NiCrtAlignedMalloc(stSize, stAlignment);
}

void NiPlainAllocator::Deallocate(void* pvMemory, NiMemEventType, std::size_t) { NiCrtAlignedFree(pvMemory); }

void* NiPlainAllocator::Reallocate(void* pvMemory, std::size_t& stSize, std::size_t& stAlignment,
                                   NiMemEventType, bool, std::size_t, const char*, int, const char*) {
    return NiCrtAlignedRealloc(pvMemory, stSize, stAlignment);
}
