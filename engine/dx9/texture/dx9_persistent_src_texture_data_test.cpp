#include "engine/dx9/texture/dx9_persistent_src_texture_data.h"
#include "engine/engine_testutil.h"
#include "engine/main/stream.h"

#include <gtest/gtest.h>

namespace {

class DX9PersistentSrcTextureData : public NiEngineTest {};

TEST_F(DX9PersistentSrcTextureData, TheRendererCreatesItsSubclassForTheGenericBlock) {
    NiDX9PersistentSrcTextureRendererData::RegisterCreateFunction();
    NiCreateFunction pfnCreate = nullptr;
    ASSERT_TRUE(NiStream::GetCreateFunction("NiPersistentSrcTextureRendererData", pfnCreate));
    EXPECT_EQ(pfnCreate, &NiDX9PersistentSrcTextureRendererData::CreateObject);
    NiRefPtr<NiObject> spObject = pfnCreate();
    ASSERT_NE(dynamic_cast<NiDX9PersistentSrcTextureRendererData*>(spObject.Get()), nullptr);
    // It names itself in files as the generic class.
    EXPECT_STREQ(spObject->GetRTTI()->GetName(), "NiPersistentSrcTextureRendererData");
    spObject = nullptr;
    NiPersistentSrcTextureRendererData::RestoreCreateFunction();
    ASSERT_TRUE(NiStream::GetCreateFunction("NiPersistentSrcTextureRendererData", pfnCreate));
    EXPECT_EQ(pfnCreate, &NiPersistentSrcTextureRendererData::CreateObject);
}

}  // namespace
