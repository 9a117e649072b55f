// Start-up and shut-down of the shader support of the Direct3D 9 library:
// the standard program creators and the pass pool.
#pragma once

class NiD3DShaderSupport {
public:
    static void Init();
    static void Shutdown();
};
