#include "engine/dx9/dx9_buffer_data.h"
#include "engine/engine_testutil.h"
#include "platform/d3d9/d3d9_testutil.h"

namespace dx9_buffer_data_test {

class DX9BufferDataTest : public NiEngineTest {
protected:
    void TearDown() override {
        NiDX9DepthStencilBufferData::SetRendererHooks(nullptr, nullptr);
        ms_pkDevice = nullptr;
        NiEngineTest::TearDown();
    }
    static d3d9::IDirect3DDevice9* RendererDevice() { return ms_pkDevice; }
    static void Unbind(d3d9::IDirect3DSurface9*) {
        ++ms_iUnbinds;
        ms_pkDevice->SetDepthStencilSurface(nullptr);
    }

    d3d9::TestDevice m_kDev;
    static d3d9::IDirect3DDevice9* ms_pkDevice;
    static int ms_iUnbinds;
};

d3d9::IDirect3DDevice9* DX9BufferDataTest::ms_pkDevice = nullptr;
int DX9BufferDataTest::ms_iUnbinds = 0;

TEST_F(DX9BufferDataTest, DestructionReleasesSurfaceTextureAndSwapChain) {
    d3d9::IDirect3DTexture9* pkTexture = nullptr;
    m_kDev.pkDevice->CreateTexture(4, 4, 1, d3d9::D3DUSAGE_RENDERTARGET, d3d9::D3DFMT_A8R8G8B8,
                                   d3d9::D3DPOOL_DEFAULT, &pkTexture, nullptr);
    d3d9::IDirect3DSurface9* pkSurface = nullptr;
    pkTexture->GetSurfaceLevel(0, &pkSurface);
    {
        NiRefPtr<NiDX9TextureBufferData> spData = new NiDX9TextureBufferData;
        spData->SetTexture(pkTexture);
        spData->SetSurface(pkSurface);
        spData->SetPixelFormat(NiPixelFormat::DXT1);
        EXPECT_EQ(pkTexture->GetRefCount(), 2u);
        EXPECT_EQ(pkSurface->GetRefCount(), 3u);  // texture, this test, the buffer data
        EXPECT_TRUE(NiIsKindOf<NiDX92DBufferData>(spData));
        EXPECT_STREQ(spData->GetRTTI()->GetName(), "NiDX9TextureBufferData");
    }
    EXPECT_EQ(pkTexture->GetRefCount(), 1u);
    EXPECT_EQ(pkSurface->GetRefCount(), 2u);
    pkSurface->Release();
    pkTexture->Release();

    d3d9::IDirect3DSwapChain9* pkChain = nullptr;
    m_kDev.pkDevice->GetSwapChain(0, &pkChain);
    {
        NiRefPtr<NiDX9SwapChainBufferData> spData = new NiDX9SwapChainBufferData;
        spData->SetSwapChain(pkChain);
        EXPECT_EQ(pkChain->GetRefCount(), 3u);  // device, this test, the buffer data
    }
    EXPECT_EQ(pkChain->GetRefCount(), 2u);
    pkChain->Release();
}

TEST_F(DX9BufferDataTest, BoundDepthStencilIsUnboundByTheRendererFirst) {
    ms_pkDevice = m_kDev.pkDevice;
    ms_iUnbinds = 0;
    NiDX9DepthStencilBufferData::SetRendererHooks(&RendererDevice, &Unbind);
    d3d9::IDirect3DSurface9* pkBound = nullptr;
    m_kDev.pkDevice->GetDepthStencilSurface(&pkBound);
    d3d9::IDirect3DSurface9* pkOther = nullptr;
    m_kDev.pkDevice->CreateDepthStencilSurface(8, 8, d3d9::D3DFMT_D16, d3d9::D3DMULTISAMPLE_NONE, 0, 0,
                                               &pkOther, nullptr);
    {
        NiRefPtr<NiDX9ImplicitDepthStencilBufferData> spOther = new NiDX9ImplicitDepthStencilBufferData;
        spOther->SetSurface(pkOther);
    }
    EXPECT_EQ(ms_iUnbinds, 0);
    const d3d9::ULONG uiRefs = pkBound->GetRefCount();
    {
        NiRefPtr<NiDX9ImplicitDepthStencilBufferData> spBound = new NiDX9ImplicitDepthStencilBufferData;
        spBound->SetSurface(pkBound);
    }
    EXPECT_EQ(ms_iUnbinds, 1);
    EXPECT_EQ(pkBound->GetRefCount(), uiRefs - 1);  // the device let go of it; the query's reference too
    pkBound->Release();
    pkOther->Release();
}

TEST_F(DX9BufferDataTest, AdditionalDepthStencilRegistry) {
    using Additional = NiDX9AdditionalDepthStencilBufferData;
    NiRefPtr<Additional> spA = new Additional;
    NiRefPtr<Additional> spB = new Additional;
    NiRefPtr<Additional> spC = new Additional;
    const auto& kRegistry = Additional::GetRegistry();
    ASSERT_EQ(kRegistry.GetSize(), 3u);
    EXPECT_EQ(kRegistry.GetHead(), spC);
    EXPECT_EQ(kRegistry.GetTail(), spA);
    spB = nullptr;  // middle
    EXPECT_EQ(kRegistry.GetSize(), 2u);
    EXPECT_EQ(kRegistry.GetHead(), spC);
    EXPECT_EQ(kRegistry.GetTail(), spA);

    // One that is no longer in the registry leaves it unchanged.
    spC->RemoveFromRegistry();
    EXPECT_EQ(kRegistry.GetSize(), 1u);
    spC = nullptr;
    EXPECT_EQ(kRegistry.GetSize(), 1u);
    EXPECT_EQ(kRegistry.GetHead(), spA);
    spA = nullptr;
    EXPECT_TRUE(kRegistry.IsEmpty());
}

}  // namespace dx9_buffer_data_test
