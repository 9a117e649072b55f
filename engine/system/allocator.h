// The engine's replaceable allocator interface and the host through which
// every engine allocation reaches the active allocator.
#pragma once

#include <cstddef>
#include <cstdint>

// Which entry point made a request; the allocator decides from it whether a
// block carries a size header.
enum NiMemEventType : std::uint32_t {
    NI_MEM_OPER_NEW = 1,           // object operator new (size known at free)
    NI_MEM_OPER_NEW_ARRAY = 2,     // array operator new[]
    NI_MEM_OPER_DELETE = 3,        // object operator delete (passes the size)
    NI_MEM_OPER_DELETE_ARRAY = 4,  // array operator delete[] (size unknown)
    NI_MEM_MALLOC = 5,             // NiMalloc
    NI_MEM_REALLOC = 6,            // NiRealloc
    NI_MEM_ALIGNED_MALLOC = 7,     // NiAlignedMalloc (never a header)
    NI_MEM_ALIGNED_REALLOC = 8,    // aligned reallocation (never a header)
    NI_MEM_FREE = 9,               // NiFree (size unknown)
    NI_MEM_ALIGNED_FREE = 10,      // NiAlignedFree (size unknown)
};

// "Size not known" as passed to Deallocate / Reallocate.
inline constexpr std::size_t NI_MEM_SIZE_UNKNOWN = static_cast<std::size_t>(-1);

// Default alignment of every engine allocation on this platform. Blocks that
// must remember their size carry a header of the same size in front of the
// caller's pointer so that the pointer keeps this alignment.
inline constexpr std::size_t NI_MEM_DEFAULT_ALIGNMENT = 16;
inline constexpr std::size_t NI_MEM_HEADER_SIZE = 16;

// Requests up to this size (header included) come from the size-class pools.
inline constexpr std::size_t NI_MEM_MAX_SMALL_OBJECT_SIZE = 256;

inline bool NiMemEventIsAligned(NiMemEventType eEvent) {
    return eEvent == NI_MEM_ALIGNED_MALLOC || eEvent == NI_MEM_ALIGNED_REALLOC;
}

class NiAllocator {
public:
    virtual ~NiAllocator() = default;

    // stSize and stAlignment are in/out: the allocator may raise the size to
    // what it really reserved. File, line and function are debugging context.
    virtual void* Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                           bool bProvideAccurateSizeOnDeallocate, const char* pcFile, int iLine,
                           const char* pcFunction) = 0;
    // stSize is the block's size or NI_MEM_SIZE_UNKNOWN.
    virtual void Deallocate(void* pvMemory, NiMemEventType eEvent, std::size_t stSize) = 0;
    virtual void* Reallocate(void* pvMemory, std::size_t& stSize, std::size_t& stAlignment,
                             NiMemEventType eEvent, bool bProvideAccurateSizeOnDeallocate,
                             std::size_t stSizeCurrent, const char* pcFile, int iLine,
                             const char* pcFunction) = 0;
    virtual bool TrackAllocate(const void* pvMemory, std::size_t stSize, NiMemEventType eEvent,
                               const char* pcFile, int iLine, const char* pcFunction) {
        return false;
    }
    virtual bool TrackDeallocate(const void* pvMemory, NiMemEventType eEvent) { return false; }
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual bool VerifyAddress(const void* pvMemory) { return true; }
};

// The single host object; its only member is the active allocator.
struct NiAllocatorHost {
    NiAllocator* m_pkAllocator = nullptr;
};

// Null before engine start-up and after shut-down.
extern NiAllocatorHost* g_pkNiAllocatorHost;

// The allocator every engine allocation uses at the moment of the call. Outside
// the start-up/shut-down window it is a process-wide plain heap allocator, so
// that stray allocations never crash; memory must be freed in the same window
// in which it was allocated.
NiAllocator* NiGetAllocator();

// The C runtime's aligned heap, used by the allocators for chunk storage and
// large blocks.
void* NiCrtAlignedMalloc(std::size_t stSize, std::size_t stAlignment);
void* NiCrtAlignedRealloc(void* pvMemory, std::size_t stSize, std::size_t stAlignment);
void NiCrtAlignedFree(void* pvMemory);
