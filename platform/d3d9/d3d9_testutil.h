// A headless Direct3D 9 device for tests of the layers above.
#pragma once

#include "platform/d3d9/direct3d.h"

namespace d3d9 {

// Creates a device on the default headless adapter (hardware vertex
// processing, 640 x 480 back buffer, automatic D24S8 depth buffer). The
// caller owns one reference to each.
struct TestDevice {
    TestDevice(DWORD uiBehaviorFlags = D3DCREATE_HARDWARE_VERTEXPROCESSING);
    ~TestDevice();
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    IDirect3D9* pkDirect3D = nullptr;
    IDirect3DDevice9* pkDevice = nullptr;
};

}  // namespace d3d9
