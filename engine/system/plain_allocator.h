// An allocator that hands every request straight to the C runtime heap. It is
// the engine's allocator in sanitizer builds (so that every block is visible
// to the sanitizer) and serves allocations made outside the engine's
// start-up/shut-down window.
#pragma once

#include "engine/system/allocator.h"

class NiPlainAllocator : public NiAllocator {
public:
    void* Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                   bool bProvideAccurateSizeOnDeallocate, const char* pcFile, int iLine,
                   const char* pcFunction) override;
    void Deallocate(void* pvMemory, NiMemEventType eEvent, std::size_t stSize) override;
    void* Reallocate(void* pvMemory, std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                     bool bProvideAccurateSizeOnDeallocate, std::size_t stSizeCurrent, const char* pcFile,
                     int iLine, const char* pcFunction) override;
    void Initialize() override {}
    void Shutdown() override {}
};
