#include "engine/system/static_data_manager.h"

#include "engine/engine_libraries.h"
#include "engine/system/allocator.h"
#include "engine/system/engine_log.h"
#include "engine/system/plain_allocator.h"
#include "engine/system/small_object_allocator.h"

#include <cstdlib>
#include <new>

NiStaticDataManager::LibraryFunction NiStaticDataManager::ms_apfnInit[MAX_LIBRARIES] = {};
NiStaticDataManager::LibraryFunction NiStaticDataManager::ms_apfnShutdown[MAX_LIBRARIES] = {};
std::uint32_t NiStaticDataManager::ms_uiNumLibraries = 0;
std::uint32_t NiStaticDataManager::ms_uiNumInitializedLibraries = 0;
NiStaticDataManager::LibraryFunction NiStaticDataManager::ms_pfnMainInit = nullptr;
NiStaticDataManager::LibraryFunction NiStaticDataManager::ms_pfnMainShutdown = nullptr;
bool NiStaticDataManager::ms_bAllocatorRecordCreated = false;
bool NiStaticDataManager::ms_bAllocatorHostSetUp = false;
bool NiStaticDataManager::ms_bInitialized = false;
NiStaticDataManager::AllocatorRecord* NiStaticDataManager::ms_pkAllocatorRecord = nullptr;

namespace ni_sdm {

// Sanitizer builds hand every block to the C runtime so that the sanitizer
// sees each allocation on its own.
NiAllocator* CreateDefaultAllocator() {
#if defined(ZAT_PLAIN_ALLOCATOR) && ZAT_PLAIN_ALLOCATOR
    return new NiPlainAllocator();
#else
    return new NiSmallObjectAllocator();
#endif
}

}  // namespace ni_sdm

void NiStaticDataManager::Init() {
    if (ms_bInitialized) {
        return;
    }
    // The engine's libraries are listed in one place and registered here,
    // explicitly; nothing registers itself from a static initialiser.
    NiRegisterEngineLibraries();

    ms_pkAllocatorRecord = new AllocatorRecord{ni_sdm::CreateDefaultAllocator(), true};
    ms_bAllocatorRecordCreated = true;

    if (!ms_bAllocatorHostSetUp) {
        ms_bAllocatorHostSetUp = true;
        g_pkNiAllocatorHost = new NiAllocatorHost{ms_pkAllocatorRecord->m_pkAllocator};
        g_pkNiAllocatorHost->m_pkAllocator->Initialize();
    }

    if (ms_pfnMainInit) {
        ms_pfnMainInit();
    }
    ms_bInitialized = true;
    ProcessAccumulatedLibraries();
}

void NiStaticDataManager::Shutdown() {
    if (!ms_bInitialized) {
        return;
    }
    for (std::uint32_t i = ms_uiNumLibraries; i-- > 0;) {
        if (ms_apfnShutdown[i]) {
            ms_apfnShutdown[i]();
        }
    }
    ms_uiNumInitializedLibraries = 0;

    if (ms_pfnMainShutdown) {
        ms_pfnMainShutdown();
    }

    ShutdownMemory();
    ms_bInitialized = false;
}

void NiStaticDataManager::ShutdownMemory() {
    if (ms_bAllocatorHostSetUp) {
        ms_bAllocatorHostSetUp = false;
        NiAllocatorHost* pkHost = g_pkNiAllocatorHost;
        g_pkNiAllocatorHost = nullptr;
        if (pkHost) {
            if (pkHost->m_pkAllocator) {
                pkHost->m_pkAllocator->Shutdown();
            }
            delete pkHost;
        }
    }
    if (ms_bAllocatorRecordCreated) {
        ms_bAllocatorRecordCreated = false;
        if (ms_pkAllocatorRecord->m_bOwned) {
            delete ms_pkAllocatorRecord->m_pkAllocator;
        }
        delete ms_pkAllocatorRecord;
        ms_pkAllocatorRecord = nullptr;
    }
}

bool NiStaticDataManager::AddLibrary(LibraryFunction pfnInit, LibraryFunction pfnShutdown) {
    if (ms_uiNumLibraries >= MAX_LIBRARIES) {
        NiEngineLog("NiStaticDataManager: more than %u engine libraries", MAX_LIBRARIES);
        return false;
    }
    ms_apfnInit[ms_uiNumLibraries] = pfnInit;
    ms_apfnShutdown[ms_uiNumLibraries] = pfnShutdown;
    ++ms_uiNumLibraries;
    return true;
}

void NiStaticDataManager::ProcessAccumulatedLibraries() {
    for (std::uint32_t i = ms_uiNumInitializedLibraries; i < ms_uiNumLibraries; ++i) {
        if (ms_apfnInit[i]) {
            ms_apfnInit[i]();
        }
    }
    ms_uiNumInitializedLibraries = ms_uiNumLibraries;
}

void NiStaticDataManager::SetMainLibrary(LibraryFunction pfnInit, LibraryFunction pfnShutdown) {
    ms_pfnMainInit = pfnInit;
    ms_pfnMainShutdown = pfnShutdown;
}
