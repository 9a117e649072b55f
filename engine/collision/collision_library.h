// Start-up and shut-down of the collision library: the intersection tables
// and the loader of its streamable classes.
#pragma once

class NiCollisionLibrary {
public:
    // Installs the library's pair with the static-data manager (once).
    static void Register();
    static void Init();
    static void Shutdown();
};
