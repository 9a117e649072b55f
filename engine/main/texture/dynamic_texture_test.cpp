#include "engine/engine_testutil.h"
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

class DynamicTextureTest : public NiEngineTest {};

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
