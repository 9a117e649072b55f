// Start-up and shut-down of the animation library: the key operation tables
// and the loader of every streamable animation class.
#pragma once

class NiAnimationLibrary {
public:
    // Installs the library's pair with the static-data manager (once).
    static void Register();
    static void Init();
    static void Shutdown();
};
