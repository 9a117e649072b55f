#include "platform/d3d9/d3d9_testutil.h"

#include <gtest/gtest.h>

namespace {

using namespace d3d9;

D3DPRESENT_PARAMETERS ResetParameters(UINT uiWidth, UINT uiHeight) {
    D3DPRESENT_PARAMETERS kParams;
    kParams.BackBufferWidth = uiWidth;
    kParams.BackBufferHeight = uiHeight;
    kParams.BackBufferFormat = D3DFMT_X8R8G8B8;
    kParams.EnableAutoDepthStencil = 1;
    kParams.AutoDepthStencilFormat = D3DFMT_D24S8;
    return kParams;
}

TEST(D3D9DeviceReset, RefusedWhileTheCallerHoldsADefaultPoolBuffer) {
    TestDevice kDev;
    IDirect3DDevice9* pkDevice = kDev.pkDevice;
    IDirect3DVertexBuffer9* pkBuffer = nullptr;
    ASSERT_EQ(pkDevice->CreateVertexBuffer(64, 0, 0, D3DPOOL_DEFAULT, &pkBuffer, nullptr), D3D_OK);
    // A managed buffer does not stand in the way.
    IDirect3DVertexBuffer9* pkManaged = nullptr;
    ASSERT_EQ(pkDevice->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &pkManaged, nullptr), D3D_OK);
    pkDevice->SetStreamSource(0, pkBuffer, 0, 16);

    D3DPRESENT_PARAMETERS kParams = ResetParameters(800, 600);
    EXPECT_EQ(pkDevice->Reset(&kParams), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // The device's own binding was cleared: only the caller's reference is left.
    EXPECT_EQ(pkBuffer->GetRefCount(), 1u);
    pkBuffer->Release();
    EXPECT_EQ(pkDevice->Reset(&kParams), D3D_OK);
    EXPECT_EQ(pkDevice->TestCooperativeLevel(), D3D_OK);
    IDirect3DSurface9* pkBackBuffer = nullptr;
    ASSERT_EQ(pkDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pkBackBuffer), D3D_OK);
    EXPECT_EQ(pkBackBuffer->Desc().Width, 800u);
    D3DVIEWPORT9 kViewport;
    pkDevice->GetViewport(&kViewport);
    EXPECT_EQ(kViewport.Height, 600u);
    // A held back buffer blocks the next reset.
    EXPECT_EQ(pkDevice->Reset(&kParams), D3DERR_INVALIDCALL);
    pkBackBuffer->Release();
    EXPECT_EQ(pkDevice->Reset(&kParams), D3D_OK);
    pkManaged->Release();
}

TEST(D3D9DeviceReset, ExtraSwapChainsAndDepthSurfacesBlockIt) {
    TestDevice kDev;
    IDirect3DDevice9* pkDevice = kDev.pkDevice;
    IDirect3DSurface9* pkAutoDepth = nullptr;
    ASSERT_EQ(pkDevice->GetDepthStencilSurface(&pkAutoDepth), D3D_OK);
    IDirect3DSurface9* pkDepth = nullptr;
    ASSERT_EQ(
        pkDevice->CreateDepthStencilSurface(32, 32, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, 0, &pkDepth, nullptr),
        D3D_OK);
    D3DPRESENT_PARAMETERS kParams = ResetParameters(640, 480);
    EXPECT_EQ(pkDevice->Reset(&kParams), D3DERR_INVALIDCALL);
    pkDepth->Release();
    IDirect3DSwapChain9* pkChain = nullptr;
    D3DPRESENT_PARAMETERS kChainParams = ResetParameters(64, 64);
    ASSERT_EQ(pkDevice->CreateAdditionalSwapChain(&kChainParams, &pkChain), D3D_OK);
    EXPECT_EQ(pkDevice->Reset(&kParams), D3DERR_INVALIDCALL);
    pkChain->Release();
    // Still held: the automatic depth buffer.
    EXPECT_EQ(pkDevice->Reset(&kParams), D3DERR_INVALIDCALL);
    pkAutoDepth->Release();
    EXPECT_EQ(pkDevice->Reset(&kParams), D3D_OK);
}

TEST(D3D9DeviceReset, TheLostSwitchGivesDeviceLostThenNotReset) {
    TestDevice kDev;
    IDirect3DDevice9* pkDevice = kDev.pkDevice;
    pkDevice->SetLost(true);
    EXPECT_EQ(pkDevice->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(pkDevice->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS kParams = ResetParameters(640, 480);
    EXPECT_EQ(pkDevice->Reset(&kParams), D3DERR_DEVICELOST);
    pkDevice->SetLost(false);
    EXPECT_EQ(pkDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(pkDevice->Reset(&kParams), D3D_OK);
    EXPECT_EQ(pkDevice->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(pkDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST(D3D9DeviceReset, ABackBufferCountAboveTheMaximumIsLoweredAndRefused) {
    IDirect3D9* pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS kParams = ResetParameters(640, 480);
    kParams.BackBufferCount = 5;
    IDirect3DDevice9* pkDevice = nullptr;
    EXPECT_EQ(pkDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                       &kParams, &pkDevice),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice, nullptr);
    EXPECT_EQ(kParams.BackBufferCount, 3u);
    ASSERT_EQ(pkDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                       &kParams, &pkDevice),
              D3D_OK);
    kParams.BackBufferCount = 4;
    EXPECT_EQ(pkDevice->Reset(&kParams), D3DERR_INVALIDCALL);
    EXPECT_EQ(kParams.BackBufferCount, 3u);
    pkDevice->Release();
    pkDirect3D->Release();
}

TEST(D3D9DeviceReset, AnInjectedFailureHappensOnce) {
    TestDevice kDev;
    IDirect3DDevice9* pkDevice = kDev.pkDevice;
    pkDevice->FailNextCall(DeviceCall::CreateTexture, D3DERR_OUTOFVIDEOMEMORY);
    IDirect3DTexture9* pkTexture = nullptr;
    EXPECT_EQ(pkDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr),
              D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(pkTexture, nullptr);
    ASSERT_EQ(pkDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr),
              D3D_OK);
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::CreateTexture), 2u);
    pkTexture->Release();
}

TEST(D3D9DeviceReset, SoftwareVertexProcessingSwitchesOnMixedDevicesOnly) {
    TestDevice kHardware;
    EXPECT_EQ(kHardware.pkDevice->SetSoftwareVertexProcessing(1), D3DERR_INVALIDCALL);
    TestDevice kMixed(D3DCREATE_MIXED_VERTEXPROCESSING);
    EXPECT_EQ(kMixed.pkDevice->SetSoftwareVertexProcessing(1), D3D_OK);
    EXPECT_EQ(kMixed.pkDevice->GetSoftwareVertexProcessing(), 1);
    TestDevice kSoftware(D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    EXPECT_EQ(kSoftware.pkDevice->GetSoftwareVertexProcessing(), 1);
}

}  // namespace
