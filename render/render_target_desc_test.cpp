// The surface description of a render-target group's first buffer.
#include "render/render_target_desc.h"

#include <gtest/gtest.h>

#include "engine/dx9/dx9_buffer_data.h"
#include "engine/engine_testutil.h"
#include "engine/main/renderer_testutil.h"
#include "platform/d3d9/surface.h"

namespace {

using RenderTargetDescTest = NiEngineTest;

// A Direct3D texture buffer of the size holding a surface of that size.
Ni2DBuffer* MakeDX9Buffer(std::uint32_t uiWidth, std::uint32_t uiHeight, d3d9::D3DFORMAT eFormat) {
    d3d9::D3DSURFACE_DESC kDesc;
    kDesc.Format = eFormat;
    kDesc.Width = uiWidth;
    kDesc.Height = uiHeight;
    auto* pkSurface = new d3d9::IDirect3DSurface9(kDesc);
    auto* pkData = new NiDX9TextureBufferData;
    pkData->SetSurface(pkSurface);
    pkSurface->Release();
    pkData->SetPixelFormat(NiPixelFormat::RGBA32);
    return Ni2DBuffer::Create(uiWidth, uiHeight, pkData);
}

TEST_F(RenderTargetDescTest, GivenGroupAnswersItsFirstBuffersSurface) {
    NiRenderTargetGroupPtr spGroup = new NiTestRenderTargetGroup(256, 128);
    ASSERT_TRUE(spGroup->AttachBuffer(MakeDX9Buffer(256, 128, d3d9::D3DFMT_A8R8G8B8), 0));
    ASSERT_TRUE(spGroup->AttachBuffer(MakeDX9Buffer(64, 64, d3d9::D3DFMT_R5G6B5), 1));
    const d3d9::D3DSURFACE_DESC* pkDesc = GetRenderTargetBufferDesc(spGroup);
    ASSERT_NE(pkDesc, nullptr);
    EXPECT_EQ(pkDesc->Width, 256u);
    EXPECT_EQ(pkDesc->Height, 128u);
    EXPECT_EQ(pkDesc->Format, d3d9::D3DFMT_A8R8G8B8);
}

TEST_F(RenderTargetDescTest, NoGroupMeansTheRenderersDefaultGroup) {
    EXPECT_EQ(GetRenderTargetBufferDesc(nullptr), nullptr);  // no renderer
    NiRendererPtr spHold = new NiTestRenderer;
    auto* pkRenderer = static_cast<NiTestRenderer*>(spHold.Get());
    EXPECT_EQ(GetRenderTargetBufferDesc(nullptr), nullptr);  // default group without buffers
    pkRenderer->m_spDefaultTarget->AttachBuffer(MakeDX9Buffer(640, 480, d3d9::D3DFMT_X8R8G8B8), 0);
    const d3d9::D3DSURFACE_DESC* pkDesc = GetRenderTargetBufferDesc(nullptr);
    ASSERT_NE(pkDesc, nullptr);
    EXPECT_EQ(pkDesc->Width, 640u);
    pkRenderer->m_spDefaultTarget = nullptr;
    EXPECT_EQ(GetRenderTargetBufferDesc(nullptr), nullptr);
}

TEST_F(RenderTargetDescTest, BuffersWithoutDirect3DSurfaceAnswerNull) {
    NiRenderTargetGroupPtr spGroup = new NiTestRenderTargetGroup(32, 32);
    // Renderer data of another renderer.
    spGroup->AttachBuffer(Ni2DBuffer::Create(32, 32, new NiTest2DBufferData), 0);
    EXPECT_EQ(GetRenderTargetBufferDesc(spGroup), nullptr);
    // A buffer still without renderer data.
    spGroup->AttachBuffer(Ni2DBuffer::Create(32, 32), 0);
    EXPECT_EQ(GetRenderTargetBufferDesc(spGroup), nullptr);
    // Direct3D data whose surface is gone.
    Ni2DBuffer* pkBuffer = MakeDX9Buffer(32, 32, d3d9::D3DFMT_A8R8G8B8);
    spGroup->AttachBuffer(pkBuffer, 0);
    static_cast<NiDX92DBufferData*>(pkBuffer->GetRendererData())->SetSurface(nullptr);
    EXPECT_EQ(GetRenderTargetBufferDesc(spGroup), nullptr);
}

TEST_F(RenderTargetDescTest, GroupHoldsAtMostFourBuffers) {
    NiRenderTargetGroupPtr spGroup = new NiTestRenderTargetGroup(8, 8);
    NiRefPtr<Ni2DBuffer> spBuffer = Ni2DBuffer::Create(8, 8);
    EXPECT_TRUE(spGroup->AttachBuffer(spBuffer, 3));
    EXPECT_FALSE(spGroup->AttachBuffer(spBuffer, 4));
    EXPECT_EQ(spGroup->GetBuffer(3), spBuffer.Get());
    EXPECT_EQ(spGroup->GetBuffer(4), nullptr);
    EXPECT_EQ(spGroup->GetBuffer(0), nullptr);
    EXPECT_EQ(spGroup->GetBufferRendererData(3), nullptr);
}

}  // namespace
