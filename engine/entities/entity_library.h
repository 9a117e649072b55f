// Start-up and shut-down of the entity library: the class names, property
// names and type names as shared strings, and the three factory registries
// with their registrations. Each runs once; a second start-up without a
// shut-down does nothing.
#pragma once

class NiFactoryRegistry;

class NiEntityLibrary {
public:
    // Installs the library's pair with the static-data manager (once).
    static void Register();
    static void Init();
    static void Shutdown();
    static bool IsInitialized() { return ms_bInitialized; }

    static NiFactoryRegistry* GetEntityCompFactory() { return ms_pkEntityCompFactory; }
    static NiFactoryRegistry* GetAssetHandlerRegistry() { return ms_pkAssetHandlers; }
    static NiFactoryRegistry* GetStreamingRegistry() { return ms_pkStreaming; }

private:
    static bool ms_bInitialized;
    static NiFactoryRegistry* ms_pkEntityCompFactory;
    static NiFactoryRegistry* ms_pkAssetHandlers;
    static NiFactoryRegistry* ms_pkStreaming;
};
