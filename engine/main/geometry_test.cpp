#include "engine/main/geometry.h"

#include "engine/main/cloning_process.h"
#include "engine/main/culling_process.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material_property.h"
#include "engine/main/node.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/single_shader_material.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/time_controller.h"
#include "tools/nif/geometry_records.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace geometry_test {

const NiPoint3 g_akTriangle[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
const std::uint16_t g_ausTriangle[3] = {0, 1, 2};

NiTriShapeData* TriangleData() {
    return new NiTriShapeData(3, g_akTriangle, nullptr, nullptr, nullptr, 0, 0, 1, g_ausTriangle);
}

class CountingShader : public NiShader {
public:
    bool SetupGeometry(NiGeometry*) override {
        ++m_iSetups;
        return true;
    }
    int m_iSetups = 0;
};

// A material that hands out the shaders a test gives it and counts the
// questions it is asked.
class ScriptedMaterial : public NiMaterial {
public:
    explicit ScriptedMaterial(const char* pcName) : NiMaterial(NiSharedString(pcName)) {}
    bool IsShaderCurrent(NiShader* pkShader, NiGeometry*, const NiSkinInstance*, const NiPropertyState*,
                         const NiEffectState*, std::uint32_t uiExtra) override {
        ++m_iCurrentChecks;
        m_uiLastExtra = uiExtra;
        return m_bCurrent && pkShader == m_spShader;
    }
    NiShader* GetCurrentShader(NiGeometry*, const NiSkinInstance*, const NiPropertyState* pkProperties,
                               const NiEffectState*, std::uint32_t uiExtra) override {
        ++m_iShaderRequests;
        m_uiLastExtra = uiExtra;
        m_pkLastProperties = pkProperties;
        return m_spShader;
    }
    bool GetVertexInputSemantics(NiGeometry*, std::uint32_t, NiShaderDeclarationEntry*) override {
        return false;
    }
    void UnloadShaders() override {}

    NiRefPtr<CountingShader> m_spShader = new CountingShader;
    bool m_bCurrent = true;
    int m_iCurrentChecks = 0;
    int m_iShaderRequests = 0;
    std::uint32_t m_uiLastExtra = 0;
    const NiPropertyState* m_pkLastProperties = nullptr;
};

using GeometryTest = NiStreamTest;

TEST_F(GeometryTest, ModelDataAndTriangleCount) {
    NiRefPtr<NiTriBasedGeomData> spData = new NiTriBasedGeomData(3, g_akTriangle, 1);
    NiRefPtr<NiTriBasedGeom> spGeom = new NiTriBasedGeom(spData);
    EXPECT_EQ(spGeom->GetTriangleCount(), 1u);
    EXPECT_TRUE(NiIsKindOf<NiGeometry>(spGeom));
    EXPECT_FALSE(spGeom->IsNode());
    spGeom->SetModelData(nullptr);  // ignored
    EXPECT_EQ(spGeom->GetModelData(), spData);
    NiRefPtr<NiGeometryData> spPlain = new NiGeometryData(3, g_akTriangle);
    spGeom->SetModelData(spPlain);
    EXPECT_EQ(spGeom->GetTriangleCount(), 0u);
    EXPECT_TRUE(spGeom->HasVertexData(NiGeometryData::INPUT_POSITION));
    EXPECT_FALSE(spGeom->HasVertexData(NiGeometryData::INPUT_NORMAL));
}

// ------------------------------------------------------------ materials

TEST_F(GeometryTest, MaterialListOperations) {
    NiRefPtr<ScriptedMaterial> spA = new ScriptedMaterial("GeometryTestA");
    NiRefPtr<ScriptedMaterial> spB = new ScriptedMaterial("GeometryTestB");
    NiRefPtr<ScriptedMaterial> spC = new ScriptedMaterial("GeometryTestC");

    // One step: an operation, its answer, then the list and active material.
    struct Step {
        const char* pcName;
        std::function<bool(NiGeometry&)> kDo;
        bool bResult;
        std::vector<NiMaterial*> kList;
        NiMaterial* pkActive;
    };
    const std::vector<Step> kSteps = {
        {"apply null",
         [](NiGeometry& g) { return g.ApplyMaterial(static_cast<NiMaterial*>(nullptr), 0); },
         false,
         {},
         nullptr},
        {"apply A", [&](NiGeometry& g) { return g.ApplyMaterial(spA, 7); }, true, {spA}, nullptr},
        {"apply A again", [&](NiGeometry& g) { return g.ApplyMaterial(spA, 9); }, false, {spA}, nullptr},
        {"activate applied A", [&](NiGeometry& g) { return g.SetActiveMaterial(spA, 5); }, true, {spA}, spA},
        {"activate new B", [&](NiGeometry& g) { return g.SetActiveMaterial(spB, 2); }, true, {spA, spB}, spB},
        {"apply C", [&](NiGeometry& g) { return g.ApplyMaterial(spC, 3); }, true, {spA, spB, spC}, spB},
        {"select C", [&](NiGeometry& g) { return g.SelectAppliedMaterial(spC); }, true, {spA, spB, spC}, spC},
        // The last record moves into A's place and stays active.
        {"remove A", [&](NiGeometry& g) { return g.RemoveMaterial(spA); }, true, {spC, spB}, spC},
        {"remove A again", [&](NiGeometry& g) { return g.RemoveMaterial(spA); }, false, {spC, spB}, spC},
        {"remove active C", [&](NiGeometry& g) { return g.RemoveMaterial(spC); }, true, {spB}, nullptr},
        {"select missing A",
         [&](NiGeometry& g) { return g.SelectAppliedMaterial(spA); },
         false,
         {spB},
         nullptr},
        {"activate B", [&](NiGeometry& g) { return g.SetActiveMaterial(spB); }, true, {spB}, spB},
        {"activate null", [](NiGeometry& g) { return g.SetActiveMaterial(nullptr); }, true, {spB}, nullptr},
    };
    NiRefPtr<NiTriShape> spGeom = new NiTriShape(TriangleData());
    for (const Step& kStep : kSteps) {
        EXPECT_EQ(kStep.kDo(*spGeom), kStep.bResult) << kStep.pcName;
        ASSERT_EQ(spGeom->GetMaterialCount(), kStep.kList.size()) << kStep.pcName;
        for (std::uint32_t i = 0; i < kStep.kList.size(); ++i) {
            EXPECT_EQ(spGeom->GetMaterialInstance(i)->GetMaterial(), kStep.kList[i])
                << kStep.pcName << " " << i;
        }
        EXPECT_EQ(spGeom->GetActiveMaterial(), kStep.pkActive) << kStep.pcName;
    }
    // Activating an applied material keeps the extra data it was applied with.
    EXPECT_EQ(spGeom->GetMaterialInstance(0)->GetMaterialExtraData(), 2u);
    EXPECT_FALSE(spGeom->IsMaterialApplied(nullptr));
    EXPECT_TRUE(spGeom->IsMaterialApplied(spB));
}

TEST_F(GeometryTest, ApplyMaterialByName) {
    NiRefPtr<ScriptedMaterial> spA = new ScriptedMaterial("GeometryTestNamed");
    NiRefPtr<NiTriShape> spGeom = new NiTriShape(TriangleData());
    EXPECT_TRUE(spGeom->ApplyMaterial(NiSharedString("GeometryTestNamed"), 4));
    EXPECT_EQ(spGeom->GetMaterialInstance(0)->GetMaterial(), spA);
    // No library makes an unknown material: refused.
    EXPECT_FALSE(spGeom->ApplyMaterial(NiSharedString("GeometryTestUnknown"), 4));
    EXPECT_EQ(spGeom->GetMaterialCount(), 1u);
}

TEST_F(GeometryTest, ShaderEvaluationStates) {
    NiRefPtr<ScriptedMaterial> spMaterial = new ScriptedMaterial("GeometryTestShading");
    NiRefPtr<NiTriShape> spGeom = new NiTriShape(TriangleData());
    EXPECT_EQ(spGeom->GetShader(), nullptr);  // nothing active
    spGeom->SetActiveMaterial(spMaterial, 11);

    // First use: no cached shader, so the material makes one.
    EXPECT_EQ(spGeom->GetShader(), spMaterial->m_spShader);
    EXPECT_EQ(spMaterial->m_iShaderRequests, 1);
    EXPECT_EQ(spMaterial->m_uiLastExtra, 11u);
    EXPECT_EQ(spMaterial->m_spShader->m_iSetups, 1);
    EXPECT_EQ(spGeom->GetMaterialInstance(0)->GetEvaluationState(), NiMaterialInstance::SHADER_EVALUATED);

    // Evaluated and rechecking: the material is asked whether it is current.
    spGeom->GetShader();
    EXPECT_EQ(spMaterial->m_iCurrentChecks, 1);
    EXPECT_EQ(spMaterial->m_iShaderRequests, 1);

    // Without rechecks an evaluated shader is used as it is.
    spGeom->SetRecheckShaders(false);
    spGeom->GetShader();
    EXPECT_EQ(spMaterial->m_iCurrentChecks, 1);
    EXPECT_EQ(spGeom->GetCachedShader(), spMaterial->m_spShader);

    // A state update makes it dirty; an outdated shader is replaced.
    NiRefPtr<NiNode> spRoot = new NiNode;
    spRoot->AttachChild(spGeom);
    spRoot->AttachProperty(new NiMaterialProperty);
    spRoot->UpdateProperties();
    EXPECT_EQ(spGeom->GetMaterialInstance(0)->GetEvaluationState(), NiMaterialInstance::SHADER_DIRTY);
    EXPECT_EQ(spGeom->GetCachedShader(), nullptr);
    spMaterial->m_bCurrent = false;
    NiRefPtr<CountingShader> spOld = spMaterial->m_spShader;
    spMaterial->m_spShader = new CountingShader;
    EXPECT_EQ(spGeom->GetShader(), spMaterial->m_spShader);
    EXPECT_EQ(spMaterial->m_iShaderRequests, 2);
    EXPECT_EQ(spMaterial->m_pkLastProperties, spGeom->GetPropertyState());
    EXPECT_NE(spGeom->GetPropertyState(), nullptr);

    // A trusted shader is used without questions.
    spGeom->SetMaterialNeedsUpdate(false);
    spGeom->SetRecheckShaders(true);
    spGeom->GetShader();
    EXPECT_EQ(spMaterial->m_iShaderRequests, 2);
    EXPECT_EQ(spGeom->GetMaterialInstance(0)->GetEvaluationState(), NiMaterialInstance::SHADER_EVALUATED);

    // A material that has no shader leaves the record as it was.
    spGeom->SetMaterialNeedsUpdate(true);
    NiRefPtr<CountingShader> spKept = spMaterial->m_spShader;
    spMaterial->m_spShader = nullptr;
    EXPECT_EQ(spGeom->GetShader(), nullptr);
    EXPECT_EQ(spGeom->GetMaterialInstance(0)->GetCachedShader(), spKept);
    EXPECT_EQ(spGeom->GetMaterialInstance(0)->GetEvaluationState(), NiMaterialInstance::SHADER_DIRTY);
    spRoot->DetachChild(spGeom);
}

// ------------------------------------------------------------ renderer

TEST_F(GeometryTest, DrawingAndPurgesGoThroughTheRenderer) {
    NiRendererPtr spRendererHold = new NiTestRenderer;
    auto* pkRenderer = static_cast<NiTestRenderer*>(spRendererHold.Get());
    NiRefPtr<NiTriShape> spShape = new NiTriShape(TriangleData());
    NiRefPtr<NiMaterialProperty> spMaterialProperty = new NiMaterialProperty;
    spShape->AttachProperty(spMaterialProperty);
    spShape->UpdateProperties();
    spShape->RenderImmediate(pkRenderer);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiRenderTriShape, 1u);
    EXPECT_EQ(pkRenderer->GetCurrentPropertyState(), spShape->GetPropertyState());

    const std::uint16_t ausLength[1] = {3};
    NiRefPtr<NiTriStrips> spStrips = new NiTriStrips(new NiTriStripsData(
        3, g_akTriangle, nullptr, nullptr, nullptr, 0, 0, 1, 1, ausLength, g_ausTriangle));
    spStrips->RenderImmediate(pkRenderer);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiRenderTriStrips, 1u);
    NiRefPtr<NiLines> spLines =
        new NiLines(new NiLinesData(3, g_akTriangle, nullptr, nullptr, 0, 0, nullptr));
    spLines->RenderImmediate(pkRenderer);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiRenderLines, 1u);

    NiRefPtr<ScriptedMaterial> spMaterial = new ScriptedMaterial("GeometryTestPurge");
    spShape->SetActiveMaterial(spMaterial);
    spShape->GetShader();
    pkRenderer->m_kCounts = {};
    spShape->PurgeRendererData(pkRenderer);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiPurgeMaterial, 1u);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiPurgeGeometryData, 1u);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiPurgeSkinInstance, 0u);
    EXPECT_EQ(spShape->GetMaterialInstance(0)->GetCachedShader(), nullptr);

    // Data that dies is purged too.
    pkRenderer->m_kCounts = {};
    spLines = nullptr;
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiPurgeGeometryData, 1u);

    // Skinned data: the skin instance and its (missing) partition are purged.
    spShape->SetSkinInstance(new NiSkinInstance);
    spShape->PurgeRendererData(pkRenderer);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiPurgeSkinInstance, 1u);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiPurgeSkinPartition, 1u);
    spShape = nullptr;
    spStrips = nullptr;
}

TEST_F(GeometryTest, ConsistencyFollowsControllersSkinAndRenderer) {
    struct VertexController : public NiTimeController {
        void Update(float) override {}
        bool IsTargetTypeSupported() const override { return true; }
        bool DrivesVertices() const override { return true; }
    };
    NiRefPtr<NiTriShape> spShape = new NiTriShape(TriangleData());
    NiGeometryData* pkData = spShape->GetModelData();
    spShape->CalculateConsistency(false);
    EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::STATIC);

    // Skinned without a partition: always volatile.
    spShape->SetSkinInstance(new NiSkinInstance);
    spShape->CalculateConsistency(true);
    EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::VOLATILE);

    // With a partition: static when assumed or without a renderer; with a
    // renderer only when it skins on the device.
    spShape->GetSkinInstance()->SetSkinPartition(new NiSkinPartition);
    spShape->CalculateConsistency(false);
    EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::STATIC);
    {
        NiRendererPtr spRenderer = new NiTestRenderer;
        spShape->CalculateConsistency(false);
        EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::VOLATILE);
        static_cast<NiTestRenderer*>(spRenderer.Get())->m_uiFlags = NiRenderer::CAPS_HW_SKINNING;
        spShape->CalculateConsistency(false);
        EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::STATIC);
        spShape->CalculateConsistency(true);
        EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::STATIC);
    }
    // A vertex controller makes it volatile.
    NiRefPtr<NiTimeController> spController = new VertexController;
    spController->SetTarget(spShape);
    pkData->SetConsistency(NiGeometryData::STATIC);
    spShape->CalculateConsistency(true);
    EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::VOLATILE);
    spController->SetTarget(nullptr);
}

TEST_F(GeometryTest, VisibilityBoundsAndBakedTransforms) {
    NiRefPtr<NiTriShape> spShape = new NiTriShape(TriangleData());
    NiVisibleArray kVisible;
    NiCullingProcess kCuller(&kVisible);
    spShape->OnVisible(kCuller);
    EXPECT_EQ(kVisible.GetCount(), 1u);

    spShape->SetTranslate(NiPoint3(10, 0, 0));
    spShape->Update(0.0f);
    EXPECT_EQ(spShape->GetWorldBound().GetCenter().x,
              spShape->GetModelData()->GetBound().GetCenter().x + 10.0f);

    // Baking a translation into the data moves the vertices and the bound.
    const NiPoint3 akNormals[3] = {NiPoint3(0, 0, 1), NiPoint3(0, 0, 1), NiPoint3(0, 0, 1)};
    NiRefPtr<NiTriShape> spBaked = new NiTriShape(
        new NiTriShapeData(3, g_akTriangle, akNormals, nullptr, nullptr, 0, 0, 1, g_ausTriangle));
    NiMatrix3 kScale(2, 0, 0, 0, 2, 0, 0, 0, 2);
    spBaked->ApplyTransform(kScale, NiPoint3(0, 0, 5), false);
    EXPECT_EQ(spBaked->GetModelData()->GetVertices()[1], NiPoint3(2, 0, 5));
    EXPECT_FLOAT_EQ(spBaked->GetModelData()->GetNormals()[0].z, 0.5f);
    EXPECT_FLOAT_EQ(spBaked->GetModelData()->GetBound().GetCenter().z, 5.0f);

    // In parent space the transform is seen through the object's own
    // rotation, translation and scale.
    NiRefPtr<NiTriShape> spParentBaked = new NiTriShape(TriangleData());
    spParentBaked->SetRotate(NiMatrix3(0, 1, 0, -1, 0, 0, 0, 0, 1));
    spParentBaked->SetTranslate(NiPoint3(1, 0, 0));
    spParentBaked->SetScale(2.0f);
    NiMatrix3 kIdentity(1, 0, 0, 0, 1, 0, 0, 0, 1);
    spParentBaked->ApplyTransform(kIdentity, NiPoint3(0, 0, 4), true);
    EXPECT_EQ(spParentBaked->GetModelData()->GetVertices()[1], NiPoint3(1, 0, 2));
}

// ------------------------------------------------------------ streaming

TEST_F(GeometryTest, ShapeRoundTripCloneAndEquality) {
    NiRefPtr<ScriptedMaterial> spA = new ScriptedMaterial("GeometryTestSavedA");
    NiRefPtr<ScriptedMaterial> spB = new ScriptedMaterial("GeometryTestSavedB");
    NiRefPtr<NiTriShape> spShape = new NiTriShape(TriangleData());
    spShape->ApplyMaterial(spA, 3);
    spShape->SetActiveMaterial(spB, 8);
    spShape->SetRecheckShaders(false);

    NiObjectPtr spLoaded = SaveAndLoad(spShape);
    ASSERT_NE(spLoaded, nullptr) << (m_pkStream ? m_pkStream->GetLastErrorMessage() : "");
    auto* pkLoaded = NiDynamicCast<NiTriShape>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(spShape->IsEqual(pkLoaded));
    EXPECT_FALSE(pkLoaded->GetRecheckShaders());
    ASSERT_EQ(pkLoaded->GetMaterialCount(), 2u);
    EXPECT_EQ(pkLoaded->GetMaterialInstance(0)->GetMaterial(), spA);
    EXPECT_EQ(pkLoaded->GetMaterialInstance(0)->GetMaterialExtraData(), 3u);
    EXPECT_EQ(pkLoaded->GetActiveMaterial(), spB);
    EXPECT_NE(pkLoaded->GetModelData(), spShape->GetModelData());
    EXPECT_TRUE(NiIsExactKindOf<NiTriShapeData>(pkLoaded->GetModelData()));

    // Equality ignores materials but not the recheck flag.
    pkLoaded->RemoveMaterial(spA);
    EXPECT_TRUE(spShape->IsEqual(pkLoaded));
    pkLoaded->SetRecheckShaders(true);
    EXPECT_FALSE(spShape->IsEqual(pkLoaded));

    // A clone shares the data and has its own materials without shaders.
    spShape->GetShader();
    NiObjectPtr spCloneObject = spShape->Clone();
    auto* pkClone = NiDynamicCast<NiTriShape>(spCloneObject);
    ASSERT_NE(pkClone, nullptr);
    EXPECT_EQ(pkClone->GetModelData(), spShape->GetModelData());
    ASSERT_EQ(pkClone->GetMaterialCount(), 2u);
    EXPECT_EQ(pkClone->GetActiveMaterial(), spB);
    EXPECT_EQ(pkClone->GetMaterialInstance(1)->GetCachedShader(), nullptr);
    EXPECT_EQ(pkClone->GetMaterialInstance(1)->GetMaterialExtraData(), 8u);
    EXPECT_TRUE(spShape->IsEqual(pkClone));
}

// A file of one triangle shape (with data) and the geometry fields given.
std::vector<std::uint8_t> ShapeFile(std::uint32_t uiVersion, const NifGeometryFields& kGeometry,
                                    const char* pcDataClass = "NiTriShapeData") {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usShape = kFile.AddClass("NiTriShape");
    std::uint16_t usData = kFile.AddClass(pcDataClass);
    NifGeometryFields kFields = kGeometry;
    kFields.m_uiDataLink = 1;
    kFile.AddObject(usShape, NifWriteGeometry(kFile, "shape", kFields));
    NifRecordWriter kData = kFile.Record();
    NifGeometryDataFields kDataFields;
    kDataFields.m_usVertices = 3;
    kDataFields.m_kPositions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    NifWriteGeometryDataFields(kData, kFile, kDataFields);
    if (std::string(pcDataClass) == "NiTriStripsData") {
        NifWriteTriStripsDataFields(kData, 1, {3}, {0, 1, 2});
    } else {
        NifWriteTriShapeDataFields(kData, 1, 3, {0, 1, 2});
    }
    kFile.AddObject(usData, kData.Data());
    kFile.AddTopObject(0);
    return kFile.Build();
}

TEST_F(GeometryTest, FileWithoutMaterialsGetsTheDefaultMaterial) {
    NifGeometryFields kFields;
    kFields.m_ucRecheck = 0;
    kFields.m_uiActiveMaterial = 5;  // ignored without materials
    // Without a renderer: no material, the flag as read.
    ASSERT_TRUE(LoadBytes(ShapeFile(NifVersion(20, 3, 0, 9), kFields))) << m_pkStream->GetLastErrorMessage();
    auto* pkShape = NiDynamicCast<NiTriShape>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkShape, nullptr);
    EXPECT_EQ(pkShape->GetMaterialCount(), 0u);
    EXPECT_EQ(pkShape->GetActiveMaterialIndex(), NiGeometry::NO_MATERIAL);
    EXPECT_FALSE(pkShape->GetRecheckShaders());

    NiRendererPtr spRenderer = new NiTestRenderer;
    NiRefPtr<ScriptedMaterial> spDefault = new ScriptedMaterial("GeometryTestDefault");
    spRenderer->SetDefaultMaterial(spDefault);
    ASSERT_TRUE(LoadBytes(ShapeFile(NifVersion(20, 3, 0, 9), kFields)));
    pkShape = NiDynamicCast<NiTriShape>(m_pkStream->GetObjectAt(0));
    EXPECT_EQ(pkShape->GetActiveMaterial(), spDefault);
    EXPECT_EQ(pkShape->GetMaterialInstance(0)->GetMaterialExtraData(), NiGeometry::DEFAULT_EXTRA_DATA);
    EXPECT_TRUE(pkShape->GetRecheckShaders());
    delete m_pkStream;
    m_pkStream = nullptr;
}

TEST_F(GeometryTest, OldFilesNameTheirShader) {
    struct Case {
        std::uint32_t uiVersion;
        std::string kShader;
    };
    const Case akCases[] = {{NifVersion(20, 2, 0, 4), "GeometryTestShaderNew"},
                            {NifVersion(20, 0, 0, 5), "GeometryTestShaderOld"},
                            {NifVersion(10, 1, 0, 0), "GeometryTestShaderOldest"},
                            {NifVersion(20, 0, 0, 5), ""}};
    for (const Case& k : akCases) {
        NifGeometryFields kFields;
        kFields.m_kShaderName = k.kShader;
        kFields.m_uiShaderExtraData = 6;
        kFields.m_ucRecheck = 0;  // not in files older than 20.2.0.7
        ASSERT_TRUE(LoadBytes(ShapeFile(k.uiVersion, kFields))) << m_pkStream->GetLastErrorMessage();
        auto* pkShape = NiDynamicCast<NiTriShape>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkShape, nullptr);
        EXPECT_TRUE(pkShape->GetRecheckShaders()) << k.kShader;
        if (k.kShader.empty()) {
            EXPECT_EQ(pkShape->GetMaterialCount(), 0u);
            continue;
        }
        NiMaterial* pkMaterial = pkShape->GetActiveMaterial();
        ASSERT_NE(pkMaterial, nullptr) << k.kShader;
        EXPECT_EQ(pkMaterial->GetRTTI(), &NiSingleShaderMaterial::ms_RTTI);
        EXPECT_STREQ(pkMaterial->GetName().c_str(), k.kShader.c_str());
        EXPECT_EQ(pkShape->GetMaterialInstance(0)->GetMaterialExtraData(), 6u);
    }
    delete m_pkStream;
    m_pkStream = nullptr;
}

TEST_F(GeometryTest, AnOldShaderWithoutANameGivesNoMaterialAndResavesTheSame) {
    // The shader flag is set but the name is empty: a nameless material
    // could not come back from the saved file, so none is made.
    NifFixtureWriter kFile(NifVersion(10, 1, 0, 0));
    std::uint16_t usShape = kFile.AddClass("NiTriShape");
    NifRecordWriter kRecord = NifNamedRecord(kFile, "shape");
    NifWriteAVObjectFields(kRecord, {});
    kRecord.U32(NIF_NULL_LINK).U32(NIF_NULL_LINK).U8(1);
    NifWriteName(kRecord, kFile, "");
    kRecord.U32(5);
    kFile.AddObject(usShape, kRecord.Data());
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    auto* pkShape = NiDynamicCast<NiTriShape>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkShape, nullptr);
    EXPECT_EQ(pkShape->GetMaterialCount(), 0u);
    const std::vector<std::uint8_t> kFirst = SaveBytes(*m_pkStream);
    ASSERT_TRUE(LoadBytes(kFirst));
    EXPECT_EQ(SaveBytes(*m_pkStream), kFirst);
    delete m_pkStream;
    m_pkStream = nullptr;
}

TEST_F(GeometryTest, BadGeometryRecordsAreRefused) {
    ASSERT_TRUE(LoadBytes(ShapeFile(NifVersion(20, 3, 0, 9), {})));
    struct Case {
        const char* pcName;
        std::vector<std::uint8_t> kBytes;
    };
    NifGeometryFields kHuge;
    const std::vector<Case> kCases = {
        {"shape linked to strip data", ShapeFile(NifVersion(20, 3, 0, 9), {}, "NiTriStripsData")},
        {"huge material count",
         [] {
             NifFixtureWriter kFile;
             std::uint16_t usShape = kFile.AddClass("NiTriShape");
             NifRecordWriter kRecord = NifNamedRecord(kFile, "s");
             NifWriteAVObjectFields(kRecord, {});
             kRecord.U32(NIF_NULL_LINK).U32(NIF_NULL_LINK).U32(0x20000000).U32(0).U32(0);
             kFile.AddObject(usShape, kRecord.Data());
             kFile.AddTopObject(0);
             return kFile.Build();
         }()},
        {"material name past the string table",
         [] {
             NifFixtureWriter kFile;
             std::uint16_t usShape = kFile.AddClass("NiTriShape");
             NifRecordWriter kRecord = NifNamedRecord(kFile, "s");
             NifWriteAVObjectFields(kRecord, {});
             kRecord.U32(NIF_NULL_LINK).U32(NIF_NULL_LINK).U32(1).U32(99).U32(0).U32(0).U8(1);
             kFile.AddObject(usShape, kRecord.Data());
             kFile.AddTopObject(0);
             return kFile.Build();
         }()},
    };
    for (const Case& k : kCases) {
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(LoadBytes(k.kBytes)) << k.pcName;
    }
}

}  // namespace geometry_test
