#include "platform/d3d9/d3d9_testutil.h"

namespace d3d9 {

TestDevice::TestDevice(DWORD uiBehaviorFlags) {
    pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS kParams;
    kParams.BackBufferWidth = 640;
    kParams.BackBufferHeight = 480;
    kParams.BackBufferFormat = D3DFMT_X8R8G8B8;
    kParams.EnableAutoDepthStencil = 1;
    kParams.AutoDepthStencilFormat = D3DFMT_D24S8;
    pkDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, uiBehaviorFlags, &kParams, &pkDevice);
}

TestDevice::~TestDevice() {
    SafeRelease(pkDevice);
    SafeRelease(pkDirect3D);
}

}  // namespace d3d9
