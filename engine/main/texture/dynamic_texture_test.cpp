#include "engine/engine_testutil.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/texture/dynamic_texture.h"

#include <gtest/gtest.h>

namespace dynamic_texture_test {

class NiSizedRendererData : public NiTexture::RendererData {
public:
    NiSizedRendererData(NiTexture* pkTexture, std::uint32_t uiWidth, std::uint32_t uiHeight)
        : RendererData(pkTexture) {
        m_uiWidth = uiWidth;
        m_uiHeight = uiHeight;
    }
};

class NiTestDynamicTexture : public NiDynamicTexture {
public:
    NiTestDynamicTexture(std::uint32_t uiWidth, std::uint32_t uiHeight) {
        m_uiWidth = uiWidth;
        m_uiHeight = uiHeight;
    }
};

// A test renderer that makes dynamic-texture data (locking stays refused).
class DynamicTestRenderer : public NiTestRenderer {
public:
    bool CreateDynamicTextureRendererData(NiDynamicTexture* pkTexture) override {
        ++m_uiCreated;
        if (!m_kResults.m_bCreateTextureData) {
            return false;
        }
        pkTexture->SetRendererData(
            new NiTestTextureData(pkTexture, pkTexture->GetWidth(), pkTexture->GetHeight()));
        return true;
    }
    std::uint32_t m_uiCreated = 0;
};

class DynamicTextureTest : public NiEngineTest {
protected:
    void TearDown() override {
        m_spRenderer = nullptr;
        NiEngineTest::TearDown();
    }
    NiRefPtr<DynamicTestRenderer> m_spRenderer;
};

TEST_F(DynamicTextureTest, SizesAndCapabilities) {
    EXPECT_EQ(NiDynamicTexture::Create(256, 128), nullptr);  // no renderer
    m_spRenderer = new DynamicTestRenderer;
    NiDynamicTexturePtr spTexture = NiDynamicTexture::Create(256, 128, NiTexture::FormatPrefs(), true);
    ASSERT_NE(spTexture, nullptr);
    EXPECT_EQ(spTexture->GetWidth(), 256u);
    EXPECT_EQ(spTexture->GetHeight(), 128u);
    EXPECT_TRUE(spTexture->IsTiled());
    EXPECT_NE(spTexture->GetRendererData(), nullptr);

    EXPECT_EQ(NiDynamicTexture::Create(300, 200), nullptr);
    EXPECT_EQ(m_spRenderer->m_uiCreated, 1u);
    for (std::uint32_t uiFlag : {NiRenderer::CAPS_NONPOW2_TEXT, NiRenderer::CAPS_NONPOW2_CONDITIONAL_TEXT}) {
        m_spRenderer->m_uiFlags = uiFlag;
        EXPECT_NE(NiDynamicTexturePtr(NiDynamicTexture::Create(300, 200)), nullptr) << uiFlag;
        // A side of 0 is refused even where any size is allowed.
        EXPECT_EQ(NiDynamicTexture::Create(0, 128), nullptr) << uiFlag;
        EXPECT_EQ(NiDynamicTexture::Create(128, 0), nullptr) << uiFlag;
    }
    // A renderer that refuses the data leaves no texture.
    m_spRenderer->m_kResults.m_bCreateTextureData = false;
    EXPECT_EQ(NiDynamicTexture::Create(64, 64), nullptr);
}

TEST_F(DynamicTextureTest, LockOnARefusingRendererGivesNullAndPitchZero) {
    m_spRenderer = new DynamicTestRenderer;
    NiDynamicTexturePtr spTexture = NiDynamicTexture::Create(64, 64);
    ASSERT_NE(spTexture, nullptr);
    int iPitch = 77;
    EXPECT_EQ(spTexture->Lock(iPitch), nullptr);
    EXPECT_EQ(iPitch, 0);
    EXPECT_FALSE(spTexture->UnLock());
}

TEST_F(DynamicTextureTest, RendererSizeWinsOnceItExists) {
    NiRefPtr<NiTestDynamicTexture> sp = new NiTestDynamicTexture(32, 16);
    EXPECT_EQ(sp->GetWidth(), 32u);
    EXPECT_EQ(sp->GetHeight(), 16u);
    sp->SetRendererData(new NiSizedRendererData(sp, 64, 8));
    EXPECT_EQ(sp->GetWidth(), 64u);
    EXPECT_EQ(sp->GetHeight(), 8u);
    EXPECT_STREQ(sp->GetRTTI()->GetName(), "NiDynamicTexture");
}

}  // namespace dynamic_texture_test
