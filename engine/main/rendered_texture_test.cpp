#include "engine/main/rendered_texture.h"

#include "engine/engine_testutil.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/viewer_strings.h"

#include <gtest/gtest.h>

namespace rendered_texture_test {

class RenderedTextureTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_pkRenderer = new NiTestRenderer;
        m_spRenderer = m_pkRenderer;
    }
    void TearDown() override {
        m_spRenderer = nullptr;
        NiEngineTest::TearDown();
    }

    NiTestRenderer* m_pkRenderer = nullptr;
    NiRendererPtr m_spRenderer;
};

struct SizeCase {
    std::uint32_t m_uiWidth;
    std::uint32_t m_uiHeight;
    std::uint32_t m_uiFlags;
    bool m_bMade;
};

TEST_F(RenderedTextureTest, SidesThatAreNotPowersOfTwoNeedTheRenderersCapability) {
    const SizeCase akCases[] = {
        {512, 256, 0, true},    {640, 480, 0, false}, {640, 480, 0x4, true}, {640, 480, 0x8, true},
        {300, 256, 0x2, false}, {0, 256, 0, false},   {0, 256, 0x8, true},   {1, 1, 0, true},
    };
    for (const SizeCase& kCase : akCases) {
        m_pkRenderer->m_uiFlags = kCase.m_uiFlags;
        NiRenderedTexturePtr spTexture =
            NiRenderedTexture::Create(kCase.m_uiWidth, kCase.m_uiHeight, m_pkRenderer);
        EXPECT_EQ(spTexture != nullptr, kCase.m_bMade)
            << kCase.m_uiWidth << " x " << kCase.m_uiHeight << " flags " << kCase.m_uiFlags;
    }
    // Refused sizes never reach the renderer.
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiCreateRenderedTextureData, 5u);
}

TEST_F(RenderedTextureTest, TheRendererMakesTheDataOfTheBuffer) {
    NiTexture::FormatPrefs kPrefs(NiTexture::FormatPrefs::SINGLE_COLOR_32, NiTexture::FormatPrefs::NONE,
                                  NiTexture::FormatPrefs::NO);
    NiRenderedTexturePtr spTexture = NiRenderedTexture::Create(128, 64, m_pkRenderer, kPrefs);
    ASSERT_TRUE(spTexture);
    EXPECT_EQ(m_pkRenderer->m_pkLastTexture, spTexture);
    EXPECT_EQ(m_pkRenderer->m_uiLastTextureArgument, NiRenderedTexture::DEFAULT_RENDERER_ARGUMENT);
    EXPECT_EQ(spTexture->GetFormatPreferences(), kPrefs);
    EXPECT_EQ(spTexture->GetWidth(), 128u);
    EXPECT_EQ(spTexture->GetHeight(), 64u);
    ASSERT_TRUE(spTexture->GetBuffer());
    EXPECT_EQ(spTexture->GetBuffer()->GetWidth(), 128u);
    EXPECT_TRUE(spTexture->GetBuffer()->GetRendererData());
    ASSERT_TRUE(spTexture->GetRendererData());
    EXPECT_EQ(spTexture->GetRendererData()->GetTexture(), spTexture);

    NiRenderedTexturePtr spOther = NiRenderedTexture::Create(4, 4, m_pkRenderer, kPrefs, 7);
    ASSERT_TRUE(spOther);
    EXPECT_EQ(m_pkRenderer->m_uiLastTextureArgument, 7u);
}

TEST_F(RenderedTextureTest, RefusedOrRendererlessTexturesAreNotMade) {
    EXPECT_EQ(NiRenderedTexture::Create(64, 64, nullptr), nullptr);
    EXPECT_EQ(NiRenderedCubeMap::Create(64, nullptr), nullptr);
    std::uint32_t uiObjects = NiRefObject::GetTotalObjectCount();
    m_pkRenderer->m_kResults.m_bCreateTextureData = false;
    EXPECT_EQ(NiRenderedTexture::Create(64, 64, m_pkRenderer), nullptr);
    EXPECT_EQ(NiRenderedCubeMap::Create(64, m_pkRenderer), nullptr);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiCreateRenderedTextureData, 1u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiCreateRenderedCubeMapData, 1u);
    // What was made for them is gone: texture, buffers, list entries.
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);
    EXPECT_EQ(NiTexture::GetListHead(), nullptr);
}

TEST_F(RenderedTextureTest, CubeMapsNeedAPowerOfTwoWhateverTheRendererAllows) {
    m_pkRenderer->m_uiFlags = NiRenderer::CAPS_NONPOW2_TEXT | NiRenderer::CAPS_NONPOW2_CONDITIONAL_TEXT;
    EXPECT_EQ(NiRenderedCubeMap::Create(0, m_pkRenderer), nullptr);
    EXPECT_EQ(NiRenderedCubeMap::Create(384, m_pkRenderer), nullptr);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiCreateRenderedCubeMapData, 0u);
}

TEST_F(RenderedTextureTest, CubeMapsHaveSixSquareFaces) {
    NiRenderedCubeMapPtr spCube = NiRenderedCubeMap::Create(256, m_pkRenderer);
    ASSERT_TRUE(spCube);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiCreateRenderedCubeMapData, 1u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiCreateRenderedTextureData, 0u);
    EXPECT_TRUE(NiIsKindOf<NiRenderedTexture>(spCube));
    EXPECT_EQ(spCube->GetWidth(), 256u);
    EXPECT_EQ(spCube->GetHeight(), 256u);
    EXPECT_EQ(spCube->GetBuffer(), nullptr);
    for (std::uint32_t f = 0; f < NiRenderedCubeMap::FACE_NUM; ++f) {
        Ni2DBuffer* pkFace = spCube->GetFaceBuffer(f);
        ASSERT_TRUE(pkFace);
        EXPECT_EQ(pkFace->GetWidth(), 256u);
        EXPECT_EQ(pkFace->GetHeight(), 256u);
        for (std::uint32_t g = 0; g < f; ++g) {
            EXPECT_NE(spCube->GetFaceBuffer(g), pkFace);
        }
    }
    EXPECT_EQ(spCube->GetFaceBuffer(6), nullptr);
    EXPECT_EQ(spCube->GetCurrentCubeFace(), 0u);
    EXPECT_TRUE(spCube->SetCurrentCubeFace(NiRenderedCubeMap::FACE_NEG_Z));
    EXPECT_FALSE(spCube->SetCurrentCubeFace(6));
    EXPECT_EQ(spCube->GetCurrentCubeFace(), 5u);

    // A face someone still holds outlives the cube.
    Ni2DBufferPtr spFace = spCube->GetFaceBuffer(3);
    spCube = nullptr;
    EXPECT_EQ(spFace->GetRefCount(), 1u);
    EXPECT_EQ(NiTexture::GetListHead(), nullptr);
}

TEST_F(RenderedTextureTest, ViewerLinesNameTheClasses) {
    NiRenderedCubeMapPtr spCube = NiRenderedCubeMap::Create(8, m_pkRenderer);
    ASSERT_TRUE(spCube);
    NiViewerStringsArray kStrings;
    spCube->GetViewerStrings(&kStrings);
    ASSERT_GE(kStrings.GetSize(), 3u);
    EXPECT_STREQ(kStrings.GetAt(kStrings.GetSize() - 3), "--- NiTexture ---");
    EXPECT_STREQ(kStrings.GetAt(kStrings.GetSize() - 2), "--- NiRenderedTexture ---");
    EXPECT_STREQ(kStrings.GetAt(kStrings.GetSize() - 1), "--- NiRenderedCubeMap ---");
}

// Buffer data that has no surface format yet.
class NoFormatBufferData : public Ni2DBuffer::RendererData {
public:
    const NiPixelFormat* GetPixelFormat() const override { return nullptr; }
};

TEST_F(RenderedTextureTest, BuffersWrapOnlyDataWithAFormat) {
    Ni2DBufferPtr spPlain = Ni2DBuffer::Create(32, 16);
    EXPECT_EQ(spPlain->GetWidth(), 32u);
    EXPECT_EQ(spPlain->GetHeight(), 16u);
    EXPECT_EQ(spPlain->GetRendererData(), nullptr);

    EXPECT_EQ(Ni2DBuffer::Create(32, 16, nullptr), nullptr);
    Ni2DBuffer::RendererDataPtr spNoFormat = new NoFormatBufferData;
    std::uint32_t uiObjects = NiRefObject::GetTotalObjectCount();
    EXPECT_EQ(Ni2DBuffer::Create(32, 16, spNoFormat), nullptr);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);

    Ni2DBuffer::RendererDataPtr spData = new NiTest2DBufferData;
    Ni2DBufferPtr spBuffer = Ni2DBuffer::Create(64, 8, spData);
    ASSERT_TRUE(spBuffer);
    EXPECT_EQ(spBuffer->GetRendererData(), spData);
    EXPECT_EQ(spData->GetRefCount(), 2u);
    spBuffer = nullptr;
    EXPECT_EQ(spData->GetRefCount(), 1u);
}

}  // namespace rendered_texture_test
