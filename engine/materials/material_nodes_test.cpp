#include "engine/engine_testutil.h"
#include "engine/main/node.h"
#include "engine/materials/material_nodes.h"

namespace material_nodes_test {

class MaterialNodesTest : public NiEngineTest {};

TEST_F(MaterialNodesTest, ResourceCloneCopiesAllNineFields) {
    NiMaterialResourcePtr spResource = new NiMaterialResource;
    EXPECT_EQ(spResource->GetCount(), 1u);
    spResource->SetType("float4");
    spResource->SetSemantic("TexCoord");
    spResource->SetLabel("World");
    spResource->SetVariable("UV");
    spResource->SetDefaultValue("(0.0, 1.0, 0.0, 1.0)");
    spResource->SetCount(4);
    spResource->SetSource(NiMaterialResource::SOURCE_OBJECT);
    spResource->SetExtraData(7);
    spResource->SetObjectType(3);
    NiMaterialResourcePtr spCopy = spResource->Clone();
    EXPECT_NE(spCopy, spResource);
    EXPECT_EQ(spCopy->m_kType, spResource->m_kType);
    EXPECT_EQ(spCopy->m_kSemantic, spResource->m_kSemantic);
    EXPECT_EQ(spCopy->m_kLabel, spResource->m_kLabel);
    EXPECT_EQ(spCopy->m_kVariable, spResource->m_kVariable);
    EXPECT_EQ(spCopy->m_kDefaultValue, spResource->m_kDefaultValue);
    EXPECT_EQ(spCopy->m_uiCount, 4u);
    EXPECT_EQ(spCopy->m_eSource, 1u);
    EXPECT_EQ(spCopy->m_uiExtraData, 7u);
    EXPECT_EQ(spCopy->m_uiObjectType, 3u);
}

TEST_F(MaterialNodesTest, ObjectTypeNames) {
    const char* const apcNames[] = {
        nullptr, "GeneralLight",   "PointLight",         "DirectionalLight",  "SpotLight", nullptr, nullptr,
        nullptr, "EnvironmentMap", "ProjectedShadowMap", "ProjectedLightMap", "FogMap",    nullptr};
    for (std::uint32_t i = 0; i < 13; ++i) {
        const char* pcName = NiMaterialResource::GetObjectTypeName(i);
        if (apcNames[i]) {
            EXPECT_STREQ(pcName, apcNames[i]);
        } else {
            EXPECT_EQ(pcName, nullptr) << i;
        }
    }
}

TEST_F(MaterialNodesTest, AddOutputKeepsAnExistingVariable) {
    NiRefPtr<NiMaterialResourceProducerNode> spNode =
        new NiMaterialResourceProducerNode("Uniforms", "Uniform");
    EXPECT_STREQ(spNode->GetName(), "Uniforms");
    EXPECT_STREQ(spNode->GetRole(), "Uniform");
    NiMaterialResource* pkFirst = spNode->AddOutput("float4", "Material", "", "g_Diffuse", 1, 2, 0, 5);
    NiMaterialResource* pkAgain = spNode->AddOutput("float3", "Other", "", "g_Diffuse", 2, 1, 1, 1);
    EXPECT_EQ(pkFirst, pkAgain);
    EXPECT_STREQ(pkFirst->GetType(), "float4");
    EXPECT_EQ(pkFirst->GetExtraData(), 5u);
    EXPECT_EQ(spNode->GetOutputResourceCount(), 1u);
    NiMaterialResource* pkConstant = spNode->AddConstantOutput("float4", "(1.0, 1.0, 1.0, 1.0)");
    EXPECT_EQ(pkConstant->GetSource(), NiMaterialResource::SOURCE_CONSTANT);
    EXPECT_FALSE(pkConstant->GetVariable().Exists());
    EXPECT_TRUE(spNode->ContainsOutputResource(pkConstant));
    EXPECT_FALSE(spNode->ContainsInputResource(pkConstant));
    EXPECT_TRUE(spNode->ContainsResource(pkConstant));
    NiMaterialResource* pkInput = spNode->AddInput("float3", "Normal", "Local", "N");
    EXPECT_EQ(spNode->FindInputByVariable("N"), pkInput);
    EXPECT_EQ(spNode->FindOutputByVariable("N"), nullptr);
    EXPECT_EQ(pkInput->GetCount(), 1u);
    EXPECT_EQ(pkInput->GetSource(), 0u);
}

TEST_F(MaterialNodesTest, FragmentClonesHaveOwnResourcesAndSharedBlocks) {
    NiMaterialFragmentLibraryPtr spLibrary = new NiMaterialFragmentLibrary;
    EXPECT_EQ(spLibrary->GetVersion(), 1u);
    NiMaterialFragmentNodePtr spNode = new NiMaterialFragmentNode;
    spNode->SetName("Light");
    spNode->SetType("Vertex/Pixel");
    spNode->SetDescription("Lights a point.");
    NiMaterialResource* pkIn = spNode->AddInput("float3", "", "", "Normal");
    spNode->AddOutput("float4", "", "", "Color");
    NiFragmentCodeBlockPtr spBlock = new NiFragmentCodeBlock;
    spBlock->SetText("Color = 1;");
    spNode->AddCodeBlock(spBlock);
    spLibrary->AddNode(spNode);

    NiMaterialNodePtr spCopy = spLibrary->GetFragment("Light");
    ASSERT_TRUE(spCopy);
    EXPECT_EQ(spLibrary->GetFragment("Shadow"), nullptr);
    ASSERT_EQ(spCopy->GetRTTI(), &NiMaterialFragmentNode::ms_RTTI);
    auto* pkCopy = static_cast<NiMaterialFragmentNode*>(spCopy.Get());
    EXPECT_STREQ(pkCopy->GetName(), "Light");
    EXPECT_STREQ(pkCopy->GetType(), "Vertex/Pixel");
    EXPECT_EQ(pkCopy->GetDescription(), "Lights a point.");
    ASSERT_EQ(pkCopy->GetInputResourceCount(), 1u);
    EXPECT_NE(pkCopy->GetInputResource(0), pkIn);
    EXPECT_EQ(pkCopy->GetInputResource(0)->m_kVariable, pkIn->m_kVariable);
    EXPECT_FALSE(spNode->ContainsResource(pkCopy->GetOutputResource(0)));
    ASSERT_EQ(pkCopy->GetCodeBlockCount(), 1u);
    EXPECT_EQ(pkCopy->GetCodeBlock(0), spBlock);
    EXPECT_EQ(spBlock->GetRefCount(), 3u);  // ours, the node's and the copy's

    NiRefPtr<NiMaterialResourceConsumerNode> spOut =
        new NiMaterialResourceConsumerNode("VertexOut", "Vertex");
    NiMaterialNodePtr spOutCopy = spOut->Clone();
    EXPECT_STREQ(static_cast<NiMaterialResourceConsumerNode*>(spOutCopy.Get())->GetRole(), "Vertex");
    EXPECT_EQ(spOutCopy->GetRTTI()->GetBaseRTTI(), &NiMaterialNode::ms_RTTI);
}

TEST_F(MaterialNodesTest, FindCodeBlockTakesTargetsInOrder) {
    NiMaterialFragmentNodePtr spNode = new NiMaterialFragmentNode;
    auto MakeBlock = [&](const char* pcTarget, const char* pcPlatform) {
        NiFragmentCodeBlockPtr spBlock = new NiFragmentCodeBlock;
        spBlock->SetLanguage("hlsl/Cg");
        spBlock->SetPlatform(pcPlatform);
        spBlock->SetTarget(pcTarget);
        spNode->AddCodeBlock(spBlock);
        return spBlock;
    };
    NiFragmentCodeBlockPtr spOnlyB = MakeBlock("vs_1_1", "DX9");
    NiFragmentCodeBlockPtr spOtherPlatform = MakeBlock("vs_2_0", "Xenon");
    NiFragmentCodeBlockPtr spA = MakeBlock("vs_2_0/vs_3_0", "DX9/Xenon");
    NiSharedStringArray kTargets(10, 1);
    kTargets.Add("vs_2_0");
    kTargets.Add("vs_1_1");
    EXPECT_EQ(NiMaterialFragmentNode::FindCodeBlock(spNode, "hlsl", "DX9", kTargets), spA);
    NiSharedStringArray kOnlyB(10, 1);
    kOnlyB.Add("vs_1_1");
    EXPECT_EQ(NiMaterialFragmentNode::FindCodeBlock(spNode, "hlsl", "DX9", kOnlyB), spOnlyB);
    EXPECT_EQ(NiMaterialFragmentNode::FindCodeBlock(spNode, "glsl", "DX9", kTargets), nullptr);
    EXPECT_EQ(NiMaterialFragmentNode::FindCodeBlock(spNode, "hlsl", "", kTargets), nullptr);
    NiSharedStringArray kNone(10, 1);
    EXPECT_EQ(NiMaterialFragmentNode::FindCodeBlock(spNode, "hlsl", "DX9", kNone), nullptr);
}

}  // namespace material_nodes_test
