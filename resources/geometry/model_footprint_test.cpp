#include "resources/geometry/model_footprint.h"

#include <gtest/gtest.h>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/requests/requests_10000.h"
#include "engine/engine_testutil.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material_property.h"
#include "engine/main/rendered_texture.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/single_shader_material.h"
#include "resources/geometry/geometry_testutil.h"

class ModelFootprintTest : public NiEngineTest {};

namespace {

NiRefPtr<NiNode> MakeModel() {
    NiRefPtr<NiNode> model = new NiNode;
    static const NiPoint3 kTriangle[3] = {NiPoint3(-1, 0, -2), NiPoint3(1, 3, 0), NiPoint3(0, 0, 2)};
    static const std::uint16_t kIndices[3] = {0, 1, 2};
    NiRefPtr<NiNode> inner = new NiNode;
    inner->AttachChild(
        new NiTriShape(new NiTriShapeData(3, kTriangle, nullptr, nullptr, nullptr, 0, 0, 1, kIndices)));
    model->AttachChild(inner);
    model->SetTranslate(NiPoint3(1, 2, 3));
    model->Update(0.0f, true);
    return model;
}

const AxisAlignedBox kBounds(NiPoint3(-1, 0, -2), NiPoint3(1, 3, 2));

NiMaterial* g_footprintMaterial = nullptr;
std::int32_t g_askedKind = 0;
NiMaterial* FootprintMaterial(std::int32_t kind) {
    g_askedKind = kind;
    return g_footprintMaterial;
}

float FloatAttribute(NiAVObject* object, const char* name) {
    auto* value = NiDynamicCast<NiFloatExtraData>(object->GetExtraData(NiSharedString(name)));
    return value ? value->GetValue() : -1000.0f;
}

NiRefPtr<NiTriShape> SingleTriangle() {
    static const NiPoint3 kPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    static const std::uint16_t kIndices[3] = {0, 1, 2};
    return new NiTriShape(new NiTriShapeData(3, kPoints, nullptr, nullptr, nullptr, 0, 0, 1, kIndices));
}

}  // namespace

TEST_F(ModelFootprintTest, NodeAndFlags) {
    NiRefPtr<ModelFootprint> footprint = new ModelFootprint;
    EXPECT_EQ(footprint->GetRenderFlags(), 34);
    EXPECT_EQ(footprint->GetNode()->GetName(), NiSharedString("ModelFootprint"));
    EXPECT_FALSE(footprint->IsActive());
}

TEST_F(ModelFootprintTest, BottomUpCameraLooksUpAtTheModel) {
    NiRefPtr<ModelFootprint> footprint = new ModelFootprint;
    NiRefPtr<NiNode> model = MakeModel();
    footprint->SetSource(model);
    NiRefPtr<NiCamera> camera = footprint->MakeBottomUpCamera(kBounds);
    const NiPoint3 location = camera->GetWorldLocation();
    EXPECT_NEAR(location.x, 1.0f, 1e-5f);
    EXPECT_NEAR(location.y, -48.0f, 1e-5f);
    EXPECT_NEAR(location.z, 3.0f, 1e-5f);
    const NiPoint3 direction = camera->GetWorldDirection();
    EXPECT_NEAR(direction.y, 1.0f, 1e-5f);
    const NiFrustum& frustum = camera->GetViewFrustum();
    EXPECT_TRUE(frustum.m_bOrtho);
    EXPECT_EQ(frustum.m_fLeft, -1.0f);
    EXPECT_EQ(frustum.m_fRight, 1.0f);
    EXPECT_EQ(frustum.m_fTop, 2.0f);
    EXPECT_EQ(frustum.m_fBottom, -2.0f);
    EXPECT_EQ(frustum.m_fFar, 53.0f);
}

TEST_F(ModelFootprintTest, EmptyBoundsGiveAnUnconfiguredCamera) {
    NiRefPtr<ModelFootprint> footprint = new ModelFootprint;
    NiRefPtr<NiNode> model = MakeModel();
    footprint->SetSource(model);
    GlobalLogCapture::Clear();
    const AxisAlignedBox flat(NiPoint3(1, 1, 1), NiPoint3(1, 1, 1));
    NiRefPtr<NiCamera> camera = footprint->MakeBottomUpCamera(flat);
    NiRefPtr<NiCamera> fresh = new NiCamera;
    EXPECT_EQ(camera->GetTranslate(), fresh->GetTranslate());
    EXPECT_EQ(camera->GetViewFrustum().m_bOrtho, fresh->GetViewFrustum().m_bOrtho);
    if (!GlobalLogCapture::Available()) GTEST_SKIP();
    const auto lines = GlobalLogCapture::AtLevel(3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], u"ModelFootprint::MakeBottomUpCamera called with empty modelBounds");
}

TEST_F(ModelFootprintTest, FailuresStillAnswerAnEmptyProperty) {
    NiRefPtr<ModelFootprint> footprint = new ModelFootprint;
    NiRefPtr<NiNode> model = MakeModel();
    footprint->SetSource(model);
    GlobalLogCapture::Clear();
    NiRefPtr<NiTexturingProperty> none =
        footprint->RenderModelToTextureProp(nullptr, kBounds, NiColorA(1, 1, 1, 1));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetBaseTexture(), nullptr);
    NiRefPtr<NiCamera> camera = footprint->MakeBottomUpCamera(kBounds);
    // No renderer: no texture.
    NiRefPtr<NiTexturingProperty> noTexture =
        footprint->RenderModelToTextureProp(camera, kBounds, NiColorA(1, 1, 1, 1));
    EXPECT_EQ(noTexture->GetBaseTexture(), nullptr);
    if (!GlobalLogCapture::Available()) GTEST_SKIP();
    const auto lines = GlobalLogCapture::AtLevel(3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], u"ModelFootprint::RenderModelToTextureProp called with NULL camera");
    EXPECT_EQ(lines[1], u"ModelFootprint::RenderModelToTextureProp failed to create texture");
}

TEST_F(ModelFootprintTest, RendersAPreparedCopyIntoTheTexture) {
    NiRendererPtr renderer = new NiTestRenderer;
    NiRefPtr<NiMaterial> footprintMaterial = new NiSingleShaderMaterial(NiSharedString("Footprint"));
    g_footprintMaterial = footprintMaterial;
    SetGameMaterialSource(&FootprintMaterial);

    NiRefPtr<ModelFootprint> footprint = new ModelFootprint;
    NiRefPtr<NiNode> model = MakeModel();
    model->SetAppCulled(true);
    footprint->SetSource(model);
    NiRefPtr<NiCamera> camera = footprint->MakeBottomUpCamera(kBounds);

    NiRefPtr<NiAVObject> renderedRoot;
    NiRefPtr<NiCamera> renderedCamera;
    NiColor diffuse(0, 0, 0);
    NiColor emissive(0, 0, 0);
    std::uint32_t width = 0;
    ScopedAnsweringInterface render(15, [&](InterfaceMessage* message) {
        if (message->m_id != RenderMessage10038::kId) return false;
        auto* request = static_cast<RenderMessage10038*>(message);
        renderedRoot = request->m_sceneRoot;
        renderedCamera = request->m_camera;
        width = request->m_width;
        EXPECT_NE(request->m_target, nullptr);
        EXPECT_EQ(request->m_value, -1);
        EXPECT_EQ(request->m_colour, NiColorA(0, 0, 0, 0));
        if (request->m_overrides && request->m_overrides->GetSize() == 1) {
            auto* material = NiDynamicCast<NiMaterialProperty>(request->m_overrides->GetHead().Get());
            if (material) {
                diffuse = material->GetDiffuseColor();
                emissive = material->GetEmittance();
            }
        }
        return true;
    });
    NiRefPtr<NiTexturingProperty> result =
        footprint->RenderModelToTextureProp(camera, kBounds, NiColorA(0.25f, 0.5f, 0.75f, 0.4f));
    ASSERT_NE(result->GetBaseTexture(), nullptr);
    EXPECT_EQ(width, 512u);
    EXPECT_EQ(renderedCamera.Get(), camera.Get());
    ASSERT_NE(renderedRoot, nullptr);
    EXPECT_NE(renderedRoot.Get(), static_cast<NiAVObject*>(model.Get()));
    EXPECT_FALSE(renderedRoot->GetAppCulled());
    EXPECT_EQ(renderedRoot->GetTranslate(), NiPoint3(1, 2, 3));
    EXPECT_EQ(diffuse.g, 0.5f);
    EXPECT_EQ(emissive.r, 0.4f);
    // The copy's geometry carries the attributes and the footprint material; the model's does not.
    NiNode* inner = NiDynamicCast<NiNode>(NiDynamicCast<NiNode>(renderedRoot.Get())->GetAt(0));
    ASSERT_NE(inner, nullptr);
    auto* shape = NiDynamicCast<NiGeometry>(inner->GetAt(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(FloatAttribute(shape, "attr_fadeEffectAlphaValue"), 1.0f);
    EXPECT_EQ(FloatAttribute(shape, "attr_shinyGlintHeight"), 0.0f);
    EXPECT_EQ(shape->GetActiveMaterial(), footprintMaterial.Get());
    EXPECT_EQ(g_askedKind, 21);
    auto* original = NiDynamicCast<NiGeometry>(NiDynamicCast<NiNode>(model->GetAt(0))->GetAt(0));
    EXPECT_EQ(original->GetExtraData(NiSharedString("attr_shinyGlintHeight")), nullptr);

    SetGameMaterialSource(nullptr);
    g_footprintMaterial = nullptr;
    renderedRoot = nullptr;
    renderedCamera = nullptr;
}

TEST_F(ModelFootprintTest, ExistingAttributesAreUpdatedInPlace) {
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiTriShape> shape = SingleTriangle();
    NiRefPtr<NiFloatExtraData> glint = new NiFloatExtraData(7.0f);
    glint->SetName(NiSharedString("attr_shinyGlintHeight"));
    shape->AddExtraData(glint);
    root->AttachChild(shape);
    ApplyFootprintMaterial(root, 2.5f);
    EXPECT_EQ(glint->GetValue(), 2.5f);
    EXPECT_EQ(shape->GetExtraDataSize(), 2);
    EXPECT_EQ(FloatAttribute(shape, "attr_fadeEffectAlphaValue"), 1.0f);
    EXPECT_EQ(shape->GetActiveMaterial(), nullptr);
}

TEST_F(ModelFootprintTest, AttributeOfAnotherKindGivesWayAndNoSourceLeavesTheCamera) {
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiTriShape> shape = SingleTriangle();
    NiRefPtr<NiIntegerExtraData> wrongKind = new NiIntegerExtraData(3);
    wrongKind->SetName(NiSharedString("attr_fadeEffectAlphaValue"));
    shape->AddExtraData(wrongKind);
    root->AttachChild(shape);
    ApplyFootprintMaterial(root, 1.0f);
    EXPECT_EQ(FloatAttribute(shape, "attr_fadeEffectAlphaValue"), 1.0f);
    EXPECT_EQ(shape->GetExtraDataSize(), 2);

    NiRefPtr<ModelFootprint> footprint = new ModelFootprint;
    NiRefPtr<NiCamera> camera = footprint->MakeBottomUpCamera(kBounds);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->GetViewFrustum().m_bOrtho);
}
