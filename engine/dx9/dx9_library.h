// Start-up and shut-down of the Direct3D 9 renderer library: the candidate
// display formats and the record pools.
#pragma once

class NiDX9Library {
public:
    // Installs the library's pair with the static-data manager (once).
    static void Register();
    static void Init();
    static void Shutdown();
};
