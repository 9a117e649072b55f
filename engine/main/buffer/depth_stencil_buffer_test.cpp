#include "engine/main/buffer/depth_stencil_buffer.h"

#include <gtest/gtest.h>

#include "engine/main/renderer_testutil.h"

namespace {

class NiTestDepthData : public Ni2DBuffer::RendererData {
public:
    explicit NiTestDepthData(const NiPixelFormat& kFormat, std::uint32_t uiMultisample = 0)
        : m_kFormat(kFormat) {
        SetMultisample(uiMultisample);
    }
    const NiPixelFormat* GetPixelFormat() const override { return &m_kFormat; }
    NiPixelFormat m_kFormat;
};

// A renderer with one depth-stencil format (or another kind of format).
class NiDepthTestRenderer : public NiTestRenderer {
public:
    const NiPixelFormat* FindClosestDepthStencilFormat(const NiPixelFormat* pkFrontBufferFormat,
                                                       std::uint32_t uiDepthBits,
                                                       std::uint32_t uiStencilBits) const override {
        ++m_uiFindCalls;
        m_pkAskedFormat = pkFrontBufferFormat;
        m_uiAskedDepth = uiDepthBits;
        m_uiAskedStencil = uiStencilBits;
        return m_bHasFormat ? &m_kDepthFormat : nullptr;
    }
    bool CreateDepthStencilRendererData(NiDepthStencilBuffer* pkBuffer, const NiPixelFormat* pkFormat,
                                        std::uint32_t uiMultisample) override {
        ++m_uiCreateCalls;
        m_uiAskedMultisample = uiMultisample;
        if (!m_bCreate) return false;
        pkBuffer->SetRendererData(new NiTestDepthData(*pkFormat, uiMultisample));
        return true;
    }

    NiPixelFormat m_kDepthFormat = DepthFormat();
    bool m_bHasFormat = true;
    bool m_bCreate = true;
    mutable std::uint32_t m_uiFindCalls = 0;
    mutable const NiPixelFormat* m_pkAskedFormat = nullptr;
    mutable std::uint32_t m_uiAskedDepth = 0;
    mutable std::uint32_t m_uiAskedStencil = 0;
    std::uint32_t m_uiCreateCalls = 0;
    std::uint32_t m_uiAskedMultisample = 0;

    static NiPixelFormat DepthFormat() {
        NiPixelFormat kFormat;
        kFormat.SetFormat(NiPixelFormat::FORMAT_DEPTH_STENCIL);
        return kFormat;
    }
};

class NiDepthStencilBufferTest : public ::testing::Test {
protected:
    NiDepthTestRenderer* m_pkRenderer = new NiDepthTestRenderer;
    NiRendererPtr m_spRenderer = m_pkRenderer;
};

TEST_F(NiDepthStencilBufferTest, MatchesTheColourBuffersSizeFormatAndMultisample) {
    Ni2DBufferPtr spColor = Ni2DBuffer::Create(320, 200, new NiTestDepthData(NiPixelFormat::RGBA32, 4));
    NiDepthStencilBufferPtr spDepth = NiDepthStencilBuffer::CreateMatching(spColor, m_pkRenderer);
    ASSERT_NE(spDepth, nullptr);
    EXPECT_EQ(spDepth->GetWidth(), 320u);
    EXPECT_EQ(spDepth->GetHeight(), 200u);
    EXPECT_EQ(m_pkRenderer->m_pkAskedFormat, spColor->GetRendererData()->GetPixelFormat());
    EXPECT_EQ(m_pkRenderer->m_uiAskedDepth, 32u);
    EXPECT_EQ(m_pkRenderer->m_uiAskedStencil, 8u);
    EXPECT_EQ(m_pkRenderer->m_uiAskedMultisample, 4u);
    ASSERT_NE(spDepth->GetRendererData(), nullptr);
    EXPECT_EQ(spDepth->GetRendererData()->GetPixelFormat()->GetFormat(), NiPixelFormat::FORMAT_DEPTH_STENCIL);
}

TEST_F(NiDepthStencilBufferTest, ColourBufferWithoutDataAsksWithoutFormat) {
    Ni2DBufferPtr spColor = Ni2DBuffer::Create(64, 32);
    NiDepthStencilBufferPtr spDepth = NiDepthStencilBuffer::CreateMatching(spColor, m_pkRenderer);
    ASSERT_NE(spDepth, nullptr);
    EXPECT_EQ(m_pkRenderer->m_pkAskedFormat, nullptr);
    EXPECT_EQ(m_pkRenderer->m_uiAskedMultisample, 256u);
}

TEST_F(NiDepthStencilBufferTest, NoMatchWithoutADepthStencilFormat) {
    Ni2DBufferPtr spColor = Ni2DBuffer::Create(64, 32);
    EXPECT_EQ(NiDepthStencilBuffer::CreateMatching(nullptr, m_pkRenderer), nullptr);
    EXPECT_EQ(NiDepthStencilBuffer::CreateMatching(spColor, nullptr), nullptr);
    EXPECT_EQ(m_pkRenderer->m_uiFindCalls, 0u);

    m_pkRenderer->m_kDepthFormat = NiPixelFormat::RGBA32;  // not a depth-stencil format
    EXPECT_EQ(NiDepthStencilBuffer::CreateMatching(spColor, m_pkRenderer), nullptr);
    m_pkRenderer->m_bHasFormat = false;
    EXPECT_EQ(NiDepthStencilBuffer::CreateMatching(spColor, m_pkRenderer), nullptr);
    EXPECT_EQ(m_pkRenderer->m_uiCreateCalls, 0u);
}

TEST_F(NiDepthStencilBufferTest, RefusedRendererDataGivesNoBuffer) {
    m_pkRenderer->m_bCreate = false;
    const NiPixelFormat kFormat = NiDepthTestRenderer::DepthFormat();
    EXPECT_EQ(NiDepthStencilBuffer::Create(16, 16, &kFormat, 0), nullptr);
    EXPECT_EQ(m_pkRenderer->m_uiCreateCalls, 1u);
}

TEST_F(NiDepthStencilBufferTest, ExistingDataOrNoRendererNeedsNoRenderer) {
    NiDepthStencilBufferPtr spWrapped =
        NiDepthStencilBuffer::Create(8, 8, new NiTestDepthData(NiDepthTestRenderer::DepthFormat()));
    ASSERT_NE(spWrapped, nullptr);
    EXPECT_TRUE(spWrapped->CreateRendererData(nullptr, 0));
    EXPECT_EQ(m_pkRenderer->m_uiCreateCalls, 0u);
    EXPECT_EQ(NiDepthStencilBuffer::Create(8, 8, static_cast<Ni2DBuffer::RendererData*>(nullptr)), nullptr);

    m_spRenderer = nullptr;  // no renderer: the buffer is made without data
    const NiPixelFormat kFormat = NiDepthTestRenderer::DepthFormat();
    NiDepthStencilBufferPtr spBuffer = NiDepthStencilBuffer::Create(8, 8, &kFormat, 0);
    ASSERT_NE(spBuffer, nullptr);
    EXPECT_EQ(spBuffer->GetRendererData(), nullptr);
}

}  // namespace
