#include "resources/loaders/texture_path_substitution.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_testutil.h"
#include "engine/main/image/pixel_data.h"
#include "engine/main/node.h"
#include "engine/main/source_texture.h"
#include "engine/main/texturing_property.h"

namespace {

// A file-based source texture that counts how often its renderer data is
// made again.
class CountingTexture : public NiSourceTexture {
public:
    explicit CountingTexture(const char* name) { SetFilename(name); }
    bool CreateRendererData() override {
        ++m_reloads;
        return true;
    }
    int m_reloads = 0;
};

NiNode* TexturedNode(NiTexture* texture) {
    auto* node = new NiNode;
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(new NiTexturingProperty::Map(texture, 0));
    node->AttachProperty(texturing);
    return node;
}

std::string NameOf(const NiSourceTexture& texture) {
    const char* name = texture.GetFilename();
    return name ? name : "";
}

class TexturePathSubstitution : public NiEngineTest {};

TEST_F(TexturePathSubstitution, SharedTextureIsRewrittenAndReloadedOnce) {
    NiPointer<CountingTexture> shared = new CountingTexture("textures\\old.dds");
    NiPointer<NiNode> root = new NiNode;
    NiNode* first = TexturedNode(shared);
    first->AttachChild(TexturedNode(shared));  // a grandchild sharing it
    root->AttachChild(first);
    root->AttachChild(TexturedNode(shared));

    std::map<std::string, std::string> substitutions{{"textures\\old.dds", "textures\\high\\old.dds"}};
    EXPECT_TRUE(ApplyTexturePathSubstitutions(root, substitutions));
    EXPECT_EQ(NameOf(*shared), "textures\\high\\old.dds");
    EXPECT_EQ(shared->m_reloads, 1);
    EXPECT_TRUE(shared->GetLoadDirectToRendererHint());
    EXPECT_TRUE(substitutions.empty());
}

TEST_F(TexturePathSubstitution, CaseMismatchPixelTexturesAndTheRootStay) {
    NiPointer<CountingTexture> upper = new CountingTexture("Textures\\Old.dds");
    NiPointer<CountingTexture> onRoot = new CountingTexture("textures\\old.dds");
    NiPointer<CountingTexture> inMemory = new CountingTexture("textures\\old.dds");
    inMemory->SetSourcePixelData(new NiPixelData(4, 4, NiPixelFormat::RGBA32));
    NiPointer<NiNode> root = TexturedNode(onRoot);  // the root is not examined
    root->AttachChild(TexturedNode(upper));
    root->AttachChild(TexturedNode(inMemory));

    RenameSceneTextures(root, "textures\\old.dds", "textures\\new.dds");
    EXPECT_EQ(NameOf(*upper), "Textures\\Old.dds");
    EXPECT_EQ(NameOf(*onRoot), "textures\\old.dds");
    EXPECT_EQ(NameOf(*inMemory), "textures\\old.dds");
    EXPECT_EQ(upper->m_reloads + onRoot->m_reloads + inMemory->m_reloads, 0);
}

TEST_F(TexturePathSubstitution, NoRootKeepsTheMap) {
    std::map<std::string, std::string> substitutions{{"a.dds", "b.dds"}};
    EXPECT_FALSE(ApplyTexturePathSubstitutions(nullptr, substitutions));
    EXPECT_EQ(substitutions.size(), 1u);
}

}  // namespace
