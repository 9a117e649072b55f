#include "engine/system/mem_object.h"

#include "engine/system/allocator.h"

#include <new>

void* NiMemObject::operator new(std::size_t stSize) {
    if (stSize == 0) {
        stSize = 1;
    }
    std::size_t stAlignment = NI_MEM_DEFAULT_ALIGNMENT;
    void* pv = NiGetAllocator()->Allocate(stSize, stAlignment, NI_MEM_OPER_NEW, true, nullptr, -1, nullptr);
    if (!pv) {
        throw std::bad_alloc();
    }
    return pv;
}

void* NiMemObject::operator new[](std::size_t stSize) {
    if (stSize == 0) {
        stSize = 1;
    }
    std::size_t stAlignment = NI_MEM_DEFAULT_ALIGNMENT;
    void* pv =
        NiGetAllocator()->Allocate(stSize, stAlignment, NI_MEM_OPER_NEW_ARRAY, false, nullptr, -1, nullptr);
    if (!pv) {
        throw std::bad_alloc();
    }
    return pv;
}

void NiMemObject::operator delete(void* pvMemory, std::size_t stSize) {
    if (!pvMemory) {
        return;
    }
    // operator new raised a request of 0 bytes to 1.
    NiGetAllocator()->Deallocate(pvMemory, NI_MEM_OPER_DELETE, stSize == 0 ? 1 : stSize);
}

void NiMemObject::operator delete[](void* pvMemory) {
    if (!pvMemory) {
        return;
    }
    NiGetAllocator()->Deallocate(pvMemory, NI_MEM_OPER_DELETE_ARRAY, NI_MEM_SIZE_UNKNOWN);
}
