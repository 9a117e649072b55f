// Start-up and shut-down of the collision library: the intersection tables
// and the loader of its streamable classes.
#pragma once

#include <cstdint>

class NiCollisionLibrary {
public:
    // Installs the library's pair with the static-data manager on the first
    // call; later calls only count.
    static void RegisterStaticData();
    // Each runs once per start: a second Init before Shutdown, or a second
    // Shutdown, does nothing.
    static void Init();
    static void Shutdown();

    static std::uint32_t GetRegisterCount() { return ms_uiRegisterCount; }
    static bool IsStarted() { return ms_bStarted; }

private:
    static std::uint32_t ms_uiRegisterCount;
    static bool ms_bStarted;
};
