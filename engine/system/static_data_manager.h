// Brings the engine up and down in a fixed order: the allocator first, then
// the main scene library, then every other registered engine library.
#pragma once

#include <cstdint>

class NiAllocator;

class NiStaticDataManager {
public:
    using LibraryFunction = void (*)();
    static constexpr std::uint32_t MAX_LIBRARIES = 16;

    // Creates the default allocator and the allocator host, runs the main
    // library's init and every registered library init not yet run. A second
    // call while initialised does nothing.
    static void Init();
    // Runs the library shut-downs newest first, the main library's shut-down,
    // then releases the allocator. No engine allocation may happen after it.
    static void Shutdown();
    // The last step of Shutdown: shuts the allocator down and releases it
    // (once; a second call does nothing).
    static void ShutdownMemory();

    // Appends a library's pair; each library guards against registering twice.
    // Returns false when the table is full.
    static bool AddLibrary(LibraryFunction pfnInit, LibraryFunction pfnShutdown);
    // Runs every init registered since the last run, in registration order.
    static void ProcessAccumulatedLibraries();
    // Installs the main scene library's pair (run before the other libraries).
    static void SetMainLibrary(LibraryFunction pfnInit, LibraryFunction pfnShutdown);

    static bool IsInitialized() { return ms_bInitialized; }
    static std::uint32_t GetNumLibraries() { return ms_uiNumLibraries; }
    static std::uint32_t GetNumInitializedLibraries() { return ms_uiNumInitializedLibraries; }

private:
    struct AllocatorRecord {
        NiAllocator* m_pkAllocator;
        bool m_bOwned;
    };

    static LibraryFunction ms_apfnInit[MAX_LIBRARIES];
    static LibraryFunction ms_apfnShutdown[MAX_LIBRARIES];
    static std::uint32_t ms_uiNumLibraries;
    static std::uint32_t ms_uiNumInitializedLibraries;
    static LibraryFunction ms_pfnMainInit;
    static LibraryFunction ms_pfnMainShutdown;
    static bool ms_bAllocatorRecordCreated;
    static bool ms_bAllocatorHostSetUp;
    static bool ms_bInitialized;
    static AllocatorRecord* ms_pkAllocatorRecord;
};
