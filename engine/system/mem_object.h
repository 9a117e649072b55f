// Base of engine classes: their operator new and delete go to the engine
// allocator (read from the allocator host on every call).
#pragma once

#include <cstddef>

class NiMemObject {
public:
    // Size 0 becomes 1; throws std::bad_alloc when the allocator gives null.
    static void* operator new(std::size_t stSize);
    static void* operator new[](std::size_t stSize);
    // Every deleting destructor passes the size of its own class.
    static void operator delete(void* pvMemory, std::size_t stSize);
    static void operator delete[](void* pvMemory);

    static void* operator new(std::size_t, void* pvPlace) { return pvPlace; }
    static void operator delete(void*, void*) {}
};
