#include "engine/engine_testutil.h"
#include "engine/materials/materials_testutil.h"
#include "engine/materials/shade_tree.h"

#include <string>

namespace shade_tree_test {

class ShadeTreeTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spCache = new NiTestGPUProgramCache(1, false, false);
        m_spTree = new NiShadeTree(m_spCache);
    }
    void TearDown() override {
        m_spTree = nullptr;
        m_spCache = nullptr;
        NiEngineTest::TearDown();
    }

    // A fragment with one code block for every target of the cache.
    NiMaterialFragmentNode* Fragment(const char* pcName, const char* pcBody = "    // body") {
        NiMaterialFragmentNodePtr spNode = new NiMaterialFragmentNode;
        spNode->SetName(pcName);
        NiFragmentCodeBlockPtr spBlock = new NiFragmentCodeBlock;
        spBlock->SetLanguage("hlsl");
        spBlock->SetPlatform("DX9/Xenon");
        spBlock->SetTarget("vs_1_1/vs_2_0");
        spBlock->SetText(pcBody);
        spNode->AddCodeBlock(spBlock);
        m_spTree->AddNode(spNode);
        return spNode;
    }
    NiMaterialResourceProducerNode* Producer(const char* pcName, const char* pcRole) {
        auto* pkNode = new NiMaterialResourceProducerNode(pcName, pcRole);
        m_spTree->AddNode(pkNode);
        return pkNode;
    }
    NiMaterialResourceConsumerNode* Consumer() {
        auto* pkNode = new NiMaterialResourceConsumerNode("VertexOut", "Vertex");
        m_spTree->AddNode(pkNode);
        return pkNode;
    }
    std::string Text() {
        NiMaterialResourceArray kUniforms(0, 1);
        NiString kText;
        EXPECT_TRUE(m_spTree->WriteProgramText(kUniforms, kText));
        return kText;
    }

    NiRefPtr<NiTestGPUProgramCache> m_spCache;
    NiShadeTreePtr m_spTree;
};

TEST_F(ShadeTreeTest, WiderVectorsFeedNarrowerInputsOnly) {
    struct Row {
        const char* pcSource;
        const char* pcDestination;
        bool bConvert;
    };
    const Row akRows[] = {
        {"float4", "float3", true},  {"float4", "float2", true},    {"float4", "float", true},
        {"float3", "float2", true},  {"float3", "float", true},     {"float2", "float", true},
        {"float3", "float4", false}, {"float", "float2", false},    {"float4", "float4", true},
        {"half4", "half3", false},   {"float4x4", "float4", false}, {"sampler2D", "sampler2D", true},
    };
    for (const Row& kRow : akRows) {
        EXPECT_EQ(m_spTree->CanConvert(kRow.pcSource, kRow.pcDestination), kRow.bConvert)
            << kRow.pcSource << " -> " << kRow.pcDestination;
    }
    NiMaterialResourceProducerNode* pkIn = Producer("VertexIn", "Vertex");
    NiMaterialResource* pkPosition3 = pkIn->AddOutput("float3", "Position", "", "Position");
    NiMaterialResource* pkPosition4 = pkIn->AddOutput("float4", "Position", "", "Position4");
    NiMaterialFragmentNode* pkFragment = Fragment("Use");
    pkFragment->AddInput("float4", "", "", "Wide");
    pkFragment->AddInput("float3", "", "", "Narrow");
    EXPECT_FALSE(m_spTree->ConnectByNames(pkIn, "Position", pkFragment, "Wide"));
    EXPECT_EQ(m_spTree->GetLinkCount(), 0u);
    EXPECT_TRUE(m_spTree->ConnectByNames(pkIn, "Position4", pkFragment, "Narrow"));
    EXPECT_FALSE(m_spTree->ConnectByNames(pkIn, "Missing", pkFragment, "Narrow"));
    EXPECT_FALSE(m_spTree->CanLink(nullptr));
    NiMaterialResourcePtr spLoose = new NiMaterialResource;
    EXPECT_FALSE(m_spTree->Connect(spLoose, pkFragment->FindInputByVariable("Wide")));
    EXPECT_TRUE(m_spTree->Connect(pkPosition4, pkFragment->FindInputByVariable("Wide")));
    EXPECT_EQ(m_spTree->FindNodeOwning(pkPosition3), pkIn);
    EXPECT_EQ(m_spTree->FindNodeByName("Use"), pkFragment);
}

TEST_F(ShadeTreeTest, LinkNamesFromASourceKeepExistingNamesUnlessForced) {
    NiMaterialResourceProducerNode* pkIn = Producer("VertexIn", "Vertex");
    NiMaterialResource* pkOut = pkIn->AddOutput("float4", "Position", "", "Position");
    NiMaterialFragmentNode* pkA = Fragment("A");
    NiMaterialFragmentNode* pkB = Fragment("B");
    ASSERT_TRUE(
        m_spTree->ConnectToInputByName(pkOut, pkA, pkA->AddInput("float4", "", "", "P")->m_kVariable));
    ASSERT_TRUE(m_spTree->ConnectOutputByName(pkIn, "Position", pkB->AddInput("float4", "", "", "P")));
    m_spTree->FindLinkFromSource(pkOut, 0)->SetVariable("first");
    m_spTree->SetLinkVariableFromSource(pkOut, "second", false);
    EXPECT_STREQ(m_spTree->FindLinkFromSource(pkOut, 0)->GetVariable(), "first");
    EXPECT_STREQ(m_spTree->FindLinkFromSource(pkOut, 1)->GetVariable(), "second");
    EXPECT_EQ(m_spTree->FindLinkFromSource(pkOut, 2), nullptr);
    m_spTree->SetLinkVariableFromSource(pkOut, "third", true);
    EXPECT_STREQ(m_spTree->FindLinkFromSource(pkOut, 0)->GetVariable(), "third");
    m_spTree->SetLinkVariableToDestination(pkB->GetInputResource(0), "dest");
    EXPECT_STREQ(m_spTree->FindLinkToDestination(pkB->GetInputResource(0), 0)->GetVariable(), "dest");
}

TEST_F(ShadeTreeTest, WholeProgramText) {
    m_spTree->SetDescription("Test program");
    NiMaterialResourceProducerNode* pkIn = Producer("VertexIn", "Vertex");
    NiMaterialResourceProducerNode* pkUniforms = Producer("Uniforms", "Uniform");
    NiMaterialResourceConsumerNode* pkOut = Consumer();
    NiMaterialFragmentNode* pkTransform = Fragment("TransformPosition", "    WorldPos = mul(Pos, World);");
    pkTransform->SetDescription("Moves a point.");
    pkTransform->AddInput("float3", "", "", "Pos");
    pkTransform->AddInput("float4x4", "", "", "World");
    pkTransform->AddOutput("float4", "", "", "WorldPos", 4);
    pkIn->AddOutput("float3", "Position", "", "Position");
    pkIn->AddOutput("float2", "TexCoord", "", "UV");
    pkUniforms->AddOutput("float4x4", "World", "", "g_World", 1, 2);
    pkOut->AddInput("float4", "Position", "", "PosProjected");
    pkOut->AddInput("float2", "TexCoord", "", "UVOut");
    ASSERT_TRUE(m_spTree->ConnectByNames(pkIn, "Position", pkTransform, "Pos"));
    ASSERT_TRUE(m_spTree->ConnectByNames(pkUniforms, "g_World", pkTransform, "World"));
    ASSERT_TRUE(m_spTree->ConnectByNames(pkTransform, "WorldPos", pkOut, "PosProjected"));
    ASSERT_TRUE(m_spTree->ConnectByNames(pkIn, "UV", pkOut, "UVOut"));

    const std::string kSeparator = "//" + std::string(75, '-');
    auto Header = [&](const char* pcTitle) {
        return kSeparator + "\n// " + pcTitle + "\n" + kSeparator + "\n\n";
    };
    const std::string kExpected =
        "/*\nShader description:\nTest program\n*/\n\n" + Header("Constant variables:") +
        "float4x4 g_World;\n" + Header("Functions:") +
        "/*\nMoves a point.\n*/\n\nvoid TransformPosition(float3 Pos,\n    float4x4 World,\n"
        "    out float4 WorldPos[4])\n{\n    WorldPos = mul(Pos, World);\n}\n" +
        kSeparator + "\n" + Header("Input:") +
        "struct Input\n{\n    float3 Position : POSITION0;\n    float2 UV : TEXCOORD0;\n\n};\n\n" +
        Header("Output:") +
        "struct Output\n{\n    float4 PosProjected : POSITION0;\n    float2 UVOut : TEXCOORD0;\n\n};\n\n" +
        Header("Main():") +
        "Output Main(Input In)\n{\n    Output Out;\n"
        "\t// Function call #0\n    TransformPosition(In.Position, g_World, Out.PosProjected);\n\n"
        "    Out.UVOut = In.UV;\n"
        "    return Out;\n}\n\n";
    EXPECT_EQ(Text(), kExpected);

    NiMaterialResourceArray kUniforms(0, 1);
    m_spCache->m_kVariables = {"g_World"};
    EXPECT_TRUE(m_spTree->Evaluate("Prog", nullptr, kUniforms));
    EXPECT_EQ(m_spCache->m_kLastText, kExpected);
    ASSERT_EQ(kUniforms.GetSize(), 1u);
    EXPECT_STREQ(kUniforms.GetAt(0)->m_kVariable, "g_World");
    // The same graph gives the same text again.
    EXPECT_EQ(Text(), kExpected);
}

TEST_F(ShadeTreeTest, CallsFollowTheOrderingPasses) {
    // A, B, C none with a linked input: the first pass takes A, passes over B
    // (moved into A's place), takes C; the second takes B.
    for (const char* pcName : {"A", "B", "C"}) {
        Fragment(pcName)->AddOutput("float4", "", "", "Result");
    }
    NiMaterialResourceProducerNode* pkIn = Producer("VertexIn", "Vertex");
    pkIn->AddOutput("float4", "Position", "", "Position");
    NiMaterialResourceConsumerNode* pkOut = Consumer();
    pkOut->AddInput("float4", "Position", "", "Position");
    ASSERT_TRUE(m_spTree->ConnectByNames(pkIn, "Position", pkOut, "Position"));
    const std::string kText = Text();
    const std::size_t stA = kText.find("    A(");
    const std::size_t stB = kText.find("    B(");
    const std::size_t stC = kText.find("    C(");
    ASSERT_NE(stA, std::string::npos);
    EXPECT_LT(stA, stC);
    EXPECT_LT(stC, stB);
    EXPECT_NE(kText.find("\t// Function call #2\n    float4 Result_CallOut2;\n    B(Result_CallOut2);"),
              std::string::npos);
}

TEST_F(ShadeTreeTest, FragmentUsedTwiceHasOneFunctionAndNumberedOutputs) {
    NiMaterialResourceProducerNode* pkStatics = Producer("Statics", "Static");
    NiMaterialResource* pkConstant = pkStatics->AddConstantOutput("float4", "(0.0, 0.5, 1.0, 1.0)");
    NiMaterialFragmentNode* pkFirst = Fragment("Scale");
    pkFirst->AddInput("float4", "", "", "Value");
    pkFirst->AddInput("float", "", "", "Unlinked");
    pkFirst->AddOutput("float4", "", "", "Scaled");
    NiMaterialNodePtr spSecond = pkFirst->Clone();
    m_spTree->AddNode(spSecond);
    ASSERT_TRUE(m_spTree->ConnectToInputByName(pkConstant, pkFirst, "Value"));
    ASSERT_TRUE(m_spTree->ConnectByNames(pkFirst, "Scaled", spSecond, "Value"));
    spSecond->FindInputByVariable("Unlinked")->SetDefaultValue("(2.0)");
    const std::string kText = Text();
    EXPECT_EQ(kText.find("void Scale("), kText.rfind("void Scale("));
    EXPECT_NE(
        kText.find("    float4 Scaled_CallOut0;\n    Scale(float4(0.0, 0.5, 1.0, 1.0), , Scaled_CallOut0);"),
        std::string::npos)
        << kText;
    EXPECT_NE(
        kText.find("    float4 Scaled_CallOut1;\n    Scale(Scaled_CallOut0, float(2.0), Scaled_CallOut1);"),
        std::string::npos)
        << kText;
}

TEST_F(ShadeTreeTest, LongCallsWrapBeforeColumn79) {
    NiMaterialFragmentNode* pkNode = Fragment("ComputeSomethingWithAVeryLongName");
    const char* apcInputs[] = {"FirstArgumentWithALongName", "SecondArgumentWithALongName",
                               "ThirdArgumentWithALongName"};
    NiMaterialResourceProducerNode* pkIn = Producer("VertexIn", "Vertex");
    for (const char* pcInput : apcInputs) {
        pkNode->AddInput("float4", "", "", pcInput);
        pkIn->AddOutput("float4", "TexCoord", "", pcInput);
        ASSERT_TRUE(m_spTree->ConnectByNames(pkIn, pcInput, pkNode, pcInput));
    }
    const std::string kText = Text();
    EXPECT_NE(kText.find("    ComputeSomethingWithAVeryLongName(In.FirstArgumentWithALongName, \n"
                         "        In.SecondArgumentWithALongName, In.ThirdArgumentWithALongName);"),
              std::string::npos)
        << kText;
}

TEST_F(ShadeTreeTest, StructMembersNumberPerKeyword) {
    NiMaterialResourceProducerNode* pkIn = Producer("VertexIn", "Vertex");
    NiMaterialFragmentNode* pkNode = Fragment("Use");
    const char* apcSemantics[][2] = {
        {"Tangent", "T"}, {"Custom", "C"}, {"TexCoord", "UV0"}, {"Position", "P"}, {"TexCoord", "UV1"}};
    for (auto& apcRow : apcSemantics) {
        pkIn->AddOutput("float4", apcRow[0], "", apcRow[1]);
        pkNode->AddInput("float4", "", "", apcRow[1]);
        ASSERT_TRUE(m_spTree->ConnectByNames(pkIn, apcRow[1], pkNode, apcRow[1]));
    }
    const std::string kText = Text();
    EXPECT_NE(
        kText.find("struct Input\n{\n    float4 P : POSITION0;\n    float4 UV0 : TEXCOORD0;\n"
                   "    float4 UV1 : TEXCOORD1;\n    float4 T : TANGENT0;\n    float4 C : TEXCOORD0;\n\n};"),
        std::string::npos)
        << kText;
}

TEST_F(ShadeTreeTest, UnbuildableTreesGiveNoProgram) {
    NiMaterialResourceArray kUniforms(0, 1);
    NiMaterialResourcePtr spKept = new NiMaterialResource;
    kUniforms.Add(spKept);
    EXPECT_EQ(m_spTree->Evaluate("Empty", nullptr, kUniforms), nullptr);
    EXPECT_EQ(kUniforms.GetSize(), 1u);  // no link: untouched
    EXPECT_TRUE(m_spCache->m_kLastText.empty());

    // A cycle.
    NiMaterialFragmentNode* pkA = Fragment("A");
    NiMaterialFragmentNode* pkB = Fragment("B");
    pkA->AddInput("float4", "", "", "In");
    pkA->AddOutput("float4", "", "", "Out");
    pkB->AddInput("float4", "", "", "In");
    pkB->AddOutput("float4", "", "", "Out");
    ASSERT_TRUE(m_spTree->ConnectByNames(pkA, "Out", pkB, "In"));
    ASSERT_TRUE(m_spTree->ConnectByNames(pkB, "Out", pkA, "In"));
    EXPECT_EQ(m_spTree->Evaluate("Cycle", nullptr, kUniforms), nullptr);
    EXPECT_TRUE(m_spCache->m_kLastText.empty());

    // A fragment without a block for this platform.
    m_spTree->Reset();
    EXPECT_EQ(m_spTree->GetNodeCount(), 0u);
    NiMaterialFragmentNode* pkC = Fragment("C");
    pkC->GetCodeBlock(0)->SetPlatform("Xenon");
    NiMaterialResourceProducerNode* pkIn = Producer("VertexIn", "Vertex");
    pkIn->AddOutput("float4", "Position", "", "P");
    pkC->AddInput("float4", "", "", "P");
    ASSERT_TRUE(m_spTree->ConnectByNames(pkIn, "P", pkC, "P"));
    EXPECT_EQ(m_spTree->Evaluate("NoBlock", nullptr, kUniforms), nullptr);
    EXPECT_TRUE(m_spCache->m_kLastText.empty());

    // A failed compile.
    pkC->GetCodeBlock(0)->SetPlatform("DX9");
    m_spCache->m_bFailNext = true;
    EXPECT_EQ(m_spTree->Evaluate("Failed", nullptr, kUniforms), nullptr);
    EXPECT_FALSE(m_spCache->m_kLastText.empty());
}

}  // namespace shade_tree_test
