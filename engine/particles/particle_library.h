// Start-up and shut-down of the particle library: the loaders of the
// particle classes (one table, in the order files know them) and the
// library's shared record pool.
#pragma once

#include "engine/main/stream.h"
#include "engine/particles/psys_data.h"

#include <cstdint>

class NiParticleLibrary {
public:
    struct StreamableClass {
        const char* m_pcName;
        NiCreateFunction m_pfnCreate;
    };

    // Installs the library's pair with the static-data manager on the first
    // call; later calls only count.
    static void RegisterStaticData();
    // Each runs once per start: a second Init before Shutdown, or a second
    // Shutdown, does nothing.
    static void Init();
    static void Shutdown();

    static std::uint32_t GetRegisterCount() { return ms_uiRegisterCount; }
    static bool IsStarted() { return ms_bStarted; }
    // The classes the library registers, in registration order.
    static const StreamableClass* GetStreamables(std::uint32_t& uiCount);

    // The shared pool of particle records (none while the library is down:
    // null): hands out and takes back records under one lock, growing by
    // blocks of 8, 16, 32, ...
    static NiParticleInfo* AllocatePoolRecord();
    static void ReleasePoolRecord(NiParticleInfo* pkRecord);
    static bool HasPool();

private:
    static std::uint32_t ms_uiRegisterCount;
    static bool ms_bStarted;
};
