// Start-up and shut-down of the main scene library: the process-wide tables
// of the object model and the stream, and the loader of every streamable
// class of the library.
#pragma once

class NiMainLibrary {
public:
    // Installs the library's pair with the static-data manager (once).
    static void Register();
    static void Init();
    static void Shutdown();
};
