#include "platform/d3d9/constant_table.h"
#include "platform/d3d9/d3d9_testutil.h"

#include <gtest/gtest.h>

namespace {

using namespace d3d9;

TEST(D3D9Device, CountsCallsPerMethodAndKeepsStates) {
    TestDevice kDev;
    ASSERT_NE(kDev.pkDevice, nullptr);
    IDirect3DDevice9* pkDevice = kDev.pkDevice;
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::SetRenderState), 0u);
    EXPECT_EQ(pkDevice->SetRenderState(D3DRS_VERTEXBLEND, 3), D3D_OK);
    EXPECT_EQ(pkDevice->SetRenderState(D3DRS_VERTEXBLEND, 3), D3D_OK);
    EXPECT_EQ(pkDevice->SetRenderState(256, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::SetRenderState), 3u);
    DWORD uiValue = 0;
    ASSERT_EQ(pkDevice->GetRenderState(D3DRS_VERTEXBLEND, &uiValue), D3D_OK);
    EXPECT_EQ(uiValue, 3u);

    EXPECT_EQ(pkDevice->SetSamplerState(15, D3DSAMP_DMAPOFFSET, 7), D3D_OK);
    EXPECT_EQ(pkDevice->SetSamplerState(16, D3DSAMP_ADDRESSU, 7), D3DERR_INVALIDCALL);
    ASSERT_EQ(pkDevice->GetSamplerState(15, D3DSAMP_DMAPOFFSET, &uiValue), D3D_OK);
    EXPECT_EQ(uiValue, 7u);
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::SetSamplerState), 2u);

    pkDevice->SetFVF(0x142);
    ASSERT_EQ(pkDevice->GetFVF(&uiValue), D3D_OK);
    EXPECT_EQ(uiValue, 0x142u);
    pkDevice->ResetCallCounts();
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::SetFVF), 0u);
}

TEST(D3D9Device, BoundObjectsAreCountedAndNullUnbinds) {
    const std::uint32_t uiLiveBefore = Unknown::GetLiveObjectCount();
    {
        TestDevice kDev;
        IDirect3DDevice9* pkDevice = kDev.pkDevice;
        const DWORD auiTokens[] = {D3DVS_VERSION(2, 0), 0x1234, D3DSIO_END, 0xDEAD};
        IDirect3DVertexShader9* pkShader = nullptr;
        ASSERT_EQ(pkDevice->CreateVertexShader(auiTokens, &pkShader), D3D_OK);
        EXPECT_EQ(pkShader->GetTokens().size(), 3u);  // stops at the end token
        pkDevice->SetVertexShader(pkShader);
        EXPECT_EQ(pkShader->GetRefCount(), 2u);
        pkDevice->SetVertexShader(nullptr);
        EXPECT_EQ(pkShader->GetRefCount(), 1u);
        pkDevice->SetPixelShader(nullptr);
        EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::SetPixelShader), 1u);

        IDirect3DTexture9* pkTexture = nullptr;
        ASSERT_EQ(pkDevice->CreateTexture(8, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr),
                  D3D_OK);
        EXPECT_EQ(pkTexture->GetLevelCount(), 4u);  // 8x4, 4x2, 2x1, 1x1
        pkDevice->SetTexture(3, pkTexture);
        IDirect3DBaseTexture9* pkBound = nullptr;
        ASSERT_EQ(pkDevice->GetTexture(3, &pkBound), D3D_OK);
        EXPECT_EQ(pkBound, pkTexture);
        pkBound->Release();
        EXPECT_EQ(pkDevice->SetTexture(16, pkTexture), D3DERR_INVALIDCALL);
        pkShader->Release();
        pkTexture->Release();  // the device still holds it at stage 3
    }
    EXPECT_EQ(Unknown::GetLiveObjectCount(), uiLiveBefore);
}

TEST(D3D9Device, DepthStencilGetAndSet) {
    TestDevice kDev;
    IDirect3DDevice9* pkDevice = kDev.pkDevice;
    IDirect3DSurface9* pkAuto = nullptr;
    ASSERT_EQ(pkDevice->GetDepthStencilSurface(&pkAuto), D3D_OK);
    D3DSURFACE_DESC kDesc;
    pkAuto->GetDesc(&kDesc);
    EXPECT_EQ(kDesc.Format, D3DFMT_D24S8);
    EXPECT_EQ(kDesc.Width, 640u);
    pkDevice->SetDepthStencilSurface(nullptr);
    IDirect3DSurface9* pkNone = pkAuto;
    EXPECT_EQ(pkDevice->GetDepthStencilSurface(&pkNone), D3DERR_NOTFOUND);
    EXPECT_EQ(pkNone, nullptr);
    pkDevice->SetDepthStencilSurface(pkAuto);
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::SetDepthStencilSurface), 2u);
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::GetDepthStencilSurface), 2u);
    pkAuto->Release();
}

TEST(D3D9VertexBuffer, LockFlagsAndRangesAreRecorded) {
    TestDevice kDev;
    IDirect3DVertexBuffer9* pkBuffer = nullptr;
    ASSERT_EQ(
        kDev.pkDevice->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0x2, D3DPOOL_MANAGED, &pkBuffer, nullptr),
        D3D_OK);
    D3DVERTEXBUFFER_DESC kDesc;
    pkBuffer->GetDesc(&kDesc);
    EXPECT_EQ(kDesc.Size, 64u);
    EXPECT_EQ(kDesc.FVF, 0x2u);
    EXPECT_EQ(kDesc.Pool, D3DPOOL_MANAGED);

    void* pvData = nullptr;
    ASSERT_EQ(pkBuffer->Lock(0, 0, &pvData, D3DLOCK_DISCARD), D3D_OK);
    static_cast<std::uint8_t*>(pvData)[63] = 0xAB;
    EXPECT_EQ(pkBuffer->Lock(0, 4, &pvData, 0), D3DERR_INVALIDCALL);  // already locked
    EXPECT_EQ(pkBuffer->Unlock(), D3D_OK);
    EXPECT_EQ(pkBuffer->Unlock(), D3DERR_INVALIDCALL);
    ASSERT_EQ(pkBuffer->Lock(32, 32, &pvData, D3DLOCK_NOOVERWRITE), D3D_OK);
    pkBuffer->Unlock();
    EXPECT_EQ(pkBuffer->Lock(33, 32, &pvData, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(pvData, nullptr);
    EXPECT_EQ(pkBuffer->Lock(65, 0, &pvData, 0), D3DERR_INVALIDCALL);

    ASSERT_EQ(pkBuffer->GetLocks().size(), 2u);
    EXPECT_EQ(pkBuffer->GetLocks()[0].uiSize, 64u);
    EXPECT_EQ(pkBuffer->GetLocks()[0].uiFlags, D3DLOCK_DISCARD);
    EXPECT_EQ(pkBuffer->GetLocks()[1].uiOffset, 32u);
    EXPECT_EQ(pkBuffer->GetLocks()[1].uiFlags, D3DLOCK_NOOVERWRITE);
    EXPECT_EQ(pkBuffer->GetData()[63], 0xAB);
    pkBuffer->Release();

    IDirect3DVertexBuffer9* pkEmpty = nullptr;
    EXPECT_EQ(kDev.pkDevice->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &pkEmpty, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(kDev.pkDevice->GetCallCount(DeviceCall::CreateVertexBuffer), 2u);
}

TEST(D3D9Device, SceneClearAndPresent) {
    TestDevice kDev;
    IDirect3DDevice9* pkDevice = kDev.pkDevice;
    EXPECT_EQ(pkDevice->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->BeginScene(), D3D_OK);
    EXPECT_EQ(pkDevice->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0), D3D_OK);
    EXPECT_EQ(pkDevice->Clear(0, nullptr, 0, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->GetLastClear().uiColor, 0xFF102030u);
    EXPECT_EQ(pkDevice->GetLastClear().uiFlags, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    EXPECT_EQ(pkDevice->EndScene(), D3D_OK);
    EXPECT_EQ(pkDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    IDirect3DSwapChain9* pkChain = nullptr;
    ASSERT_EQ(pkDevice->GetSwapChain(0, &pkChain), D3D_OK);
    EXPECT_EQ(pkChain->GetPresentCount(), 1u);
    pkChain->Release();
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::Clear), 3u);
}

TEST(D3D9Device, ShaderConstantRangesAreChecked) {
    TestDevice kDev;
    IDirect3DDevice9* pkDevice = kDev.pkDevice;
    const float afValues[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(pkDevice->SetVertexShaderConstantF(D3D9_VERTEX_FLOAT_CONSTANTS - 2, afValues, 2), D3D_OK);
    EXPECT_EQ(pkDevice->GetVertexConstantF(D3D9_VERTEX_FLOAT_CONSTANTS - 1)[3], 8.0f);
    EXPECT_EQ(pkDevice->SetVertexShaderConstantF(D3D9_VERTEX_FLOAT_CONSTANTS - 1, afValues, 2),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->SetPixelShaderConstantF(D3D9_PIXEL_FLOAT_CONSTANTS, afValues, 1), D3DERR_INVALIDCALL);
    const int aiValues[4] = {9, 8, 7, 6};
    EXPECT_EQ(pkDevice->SetPixelShaderConstantI(15, aiValues, 1), D3D_OK);
    EXPECT_EQ(pkDevice->GetPixelConstantI(15)[0], 9);
    const BOOL abValues[2] = {1, 0};
    EXPECT_EQ(pkDevice->SetVertexShaderConstantB(14, abValues, 2), D3D_OK);
    EXPECT_EQ(pkDevice->GetVertexConstantB(14), 1);
    EXPECT_EQ(pkDevice->SetPixelShaderConstantB(15, abValues, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::SetVertexShaderConstantF), 2u);
    EXPECT_EQ(pkDevice->GetCallCount(DeviceCall::SetPixelShaderConstantB), 1u);
}

TEST(D3D9Direct3D, AdapterModesCapsAndCreationFlags) {
    IDirect3D9* pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(pkDirect3D, nullptr);
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION + 1), nullptr);
    EXPECT_EQ(pkDirect3D->GetAdapterCount(), 1u);
    const UINT uiModes = pkDirect3D->GetAdapterModeCount(0, D3DFMT_X8R8G8B8);
    EXPECT_GT(uiModes, 0u);
    D3DDISPLAYMODE kMode;
    ASSERT_EQ(pkDirect3D->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 1, &kMode), D3D_OK);
    EXPECT_EQ(kMode.RefreshRate, 75u);
    EXPECT_EQ(pkDirect3D->EnumAdapterModes(0, D3DFMT_X8R8G8B8, uiModes, &kMode), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDirect3D->GetAdapterModeCount(0, D3DFMT_A2R10G10B10), 0u);
    EXPECT_EQ(pkDirect3D->GetAdapterModeCount(1, D3DFMT_X8R8G8B8), 0u);

    D3DCAPS9 kCaps;
    ASSERT_EQ(pkDirect3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &kCaps), D3D_OK);
    EXPECT_EQ(kCaps.MaxVertexBlendMatrices, 4u);
    EXPECT_EQ(kCaps.MaxSimultaneousTextures, 8u);

    struct FlagCase {
        DWORD uiFlags;
        HRESULT hrExpected;
    };
    const FlagCase akCases[] = {
        {D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE, D3D_OK},
        {D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, D3D_OK},
        {D3DCREATE_MIXED_VERTEXPROCESSING, D3D_OK},
        {0, D3DERR_INVALIDCALL},
        {D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DERR_INVALIDCALL},
        {D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE, D3DERR_INVALIDCALL},
    };
    for (const FlagCase& kCase : akCases) {
        D3DPRESENT_PARAMETERS kParams;
        IDirect3DDevice9* pkDevice = nullptr;
        EXPECT_EQ(pkDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, kCase.uiFlags, &kParams, &pkDevice),
                  kCase.hrExpected)
            << kCase.uiFlags;
        if (pkDevice) {
            D3DDEVICE_CREATION_PARAMETERS kCreation;
            pkDevice->GetCreationParameters(&kCreation);
            EXPECT_EQ(kCreation.BehaviorFlags, kCase.uiFlags);
            EXPECT_EQ(kParams.BackBufferWidth, 1u);  // filled in by the device
            pkDevice->Release();
        }
    }
    pkDirect3D->Release();
}

TEST(D3D9Direct3D, AdapterDescriptionsCanBeReplaced) {
    AdapterDescription kAdapter;
    kAdapter.kModes = {{800, 600, 60, D3DFMT_R5G6B5}, {800, 600, 85, D3DFMT_R5G6B5}};
    kAdapter.kCaps.MaxVertexBlendMatrices = 2;
    SetAdapterDescriptions({kAdapter, kAdapter});
    IDirect3D9* pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    ResetAdapterDescriptions();
    EXPECT_EQ(pkDirect3D->GetAdapterCount(), 2u);
    EXPECT_EQ(pkDirect3D->GetAdapterModeCount(1, D3DFMT_R5G6B5), 2u);
    D3DCAPS9 kCaps;
    pkDirect3D->GetDeviceCaps(1, D3DDEVTYPE_HAL, &kCaps);
    EXPECT_EQ(kCaps.AdapterOrdinal, 1u);
    EXPECT_EQ(kCaps.MaxVertexBlendMatrices, 2u);
    pkDirect3D->Release();
}

TEST(D3D9ConstantTable, LooksUpByNameAndSetsFloatRegisters) {
    TestDevice kDev;
    ID3DXConstantTable* pkTable = new ID3DXConstantTable(
        {{"WorldViewProj", D3DXRS_FLOAT4, 4, 4}, {"UseFog", D3DXRS_BOOL, 0, 1}}, false);
    D3DXHANDLE hMatrix = pkTable->GetConstantByName(nullptr, "WorldViewProj");
    ASSERT_NE(hMatrix, nullptr);
    EXPECT_EQ(pkTable->GetConstantByName(nullptr, "Missing"), nullptr);
    D3DXCONSTANT_DESC kDesc;
    UINT uiCount = 1;
    ASSERT_EQ(pkTable->GetConstantDesc(hMatrix, &kDesc, &uiCount), D3D_OK);
    EXPECT_EQ(kDesc.RegisterIndex, 4u);
    EXPECT_EQ(kDesc.RegisterCount, 4u);

    const float afValues[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(pkTable->SetFloatArray(kDev.pkDevice, hMatrix, afValues, 6), D3D_OK);
    EXPECT_EQ(kDev.pkDevice->GetVertexConstantF(5)[1], 6.0f);
    EXPECT_EQ(kDev.pkDevice->GetVertexConstantF(5)[2], 0.0f);
    EXPECT_EQ(pkTable->SetFloatArray(kDev.pkDevice, pkTable->GetConstant(nullptr, 1), afValues, 1),
              D3DERR_INVALIDCALL);
    pkTable->Release();
}

}  // namespace
