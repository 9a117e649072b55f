// Process-wide data of the rendering framework: the default names of render
// views, clicks, steps and frames, the default render-list processor and the
// shadow technique names. Made by the main library's start-up, released by
// its shut-down.
#pragma once

#include "engine/main/shared_string.h"

class NiRenderFramework {
public:
    static void Init();
    static void Shutdown();

    // "Render Step" and "Render Frame".
    static const NiSharedString& GetDefaultStepName();
    static const NiSharedString& GetDefaultFrameName();
};
