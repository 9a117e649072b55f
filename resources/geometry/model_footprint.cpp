#include "resources/geometry/model_footprint.h"

#include <cmath>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_10000.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/geometry.h"
#include "engine/main/material_property.h"
#include "engine/main/ni_frustum.h"
#include "engine/main/node.h"
#include "engine/main/rendered_texture.h"
#include "engine/main/renderer.h"

namespace {

constexpr std::uint32_t kRenderTargetArgument = 256;
constexpr std::uint32_t kAnyMaterialInstance = 0xFFFFFFFF;

GameMaterialSource g_gameMaterialSource = nullptr;

void LogFootprint(const char16_t* text) { Logger::Get()->Log(3, text); }

// Sets (or adds) the float attribute of the name on the object.
void SetFloatAttribute(NiAVObject* object, const char* name, float value) {
    const NiSharedString key(name);
    NiExtraData* existing = object->GetExtraData(key);
    if (auto* number = NiDynamicCast<NiFloatExtraData>(existing)) {
        number->SetValue(value);
        return;
    }
    // Data of that name but another kind gives way to the number.
    if (existing) object->RemoveExtraData(key);
    NiRefPtr<NiFloatExtraData> added = new NiFloatExtraData(value);
    added->SetName(key);
    object->AddExtraData(added);
}

// The source's world transform as a local one, its scale made non-negative.
void CopyWorldTransform(const NiAVObject& source, NiAVObject& target) {
    target.SetRotate(source.GetWorldRotate());
    target.SetTranslate(source.GetWorldTranslate());
    target.SetScale(std::fabs(source.GetWorldScale()));
}

}  // namespace

void SetGameMaterialSource(GameMaterialSource source) { g_gameMaterialSource = source; }

ModelFootprint::ModelFootprint() : SceneGeometryGen(1) {
    SetRenderFlags(kRenderFlags);
    m_spNode->SetName(NiSharedString("ModelFootprint"));
}

ModelFootprint::~ModelFootprint() { m_spSource = nullptr; }

NiRefPtr<NiCamera> ModelFootprint::MakeBottomUpCamera(const AxisAlignedBox& modelBounds) const {
    NiRefPtr<NiCamera> camera = new NiCamera;
    const NiPoint3 min = modelBounds.m_min;
    const NiPoint3 max = modelBounds.m_max;
    if (max - min == NiPoint3(0.0f, 0.0f, 0.0f)) {
        LogFootprint(u"ModelFootprint::MakeBottomUpCamera called with empty modelBounds");
        return camera;
    }
    if (!m_spSource) return camera;
    const float nearPlane = camera->GetMinNearPlaneDist();
    const NiMatrix3& rotation = m_spSource->GetWorldRotate();
    const NiPoint3 up = rotation * NiPoint3(0.0f, 1.0f, 0.0f);
    const NiPoint3 aimUp = rotation * NiPoint3(0.0f, 0.0f, -1.0f);
    CopyWorldTransform(*m_spSource, *camera);
    camera->SetTranslate(camera->GetTranslate() + up * (min.y - kCameraDistance));
    camera->Update(0.0f, true);
    camera->AimAtWorldPoint(m_spSource->GetWorldTranslate(), aimUp);
    const float farPlane = max.y + kCameraDistance;
    camera->SetViewFrustum(NiFrustum(-max.x, -min.x, -min.z, -max.z, nearPlane, farPlane, true));
    camera->Update(0.0f, true);
    return camera;
}

NiRefPtr<NiTexturingProperty> ModelFootprint::RenderModelToTextureProp(NiCamera* camera,
                                                                       const AxisAlignedBox& modelBounds,
                                                                       const NiColorA& colour) const {
    NiRefPtr<NiTexturingProperty> result = new NiTexturingProperty;
    if (!camera) {
        LogFootprint(u"ModelFootprint::RenderModelToTextureProp called with NULL camera");
        return result;
    }
    NiTexture::FormatPrefs prefs;
    prefs.m_eAlphaFormat = NiTexture::FormatPrefs::SMOOTH;
    prefs.m_eMipMapped = NiTexture::FormatPrefs::YES;
    NiRefPtr<NiRenderedTexture> texture = NiRenderedTexture::Create(
        kTextureSize, kTextureSize, NiRenderer::GetRenderer(), prefs, kRenderTargetArgument);
    if (!texture) {
        LogFootprint(u"ModelFootprint::RenderModelToTextureProp failed to create texture");
        return result;
    }
    NiRefPtr<NiAVObject> clone = m_spSource ? NiDynamicCast<NiAVObject>(m_spSource->Clone()) : nullptr;
    if (!clone) {
        LogFootprint(u"ModelFootprint::RenderModelToTextureProp failed to create model clone");
        return result;
    }
    CopyWorldTransform(*m_spSource, *clone);
    clone->SetAppCulled(false);
    ApplyFootprintMaterial(clone, modelBounds.GetBaseCenter().y);
    clone->UpdateProperties();
    clone->Update(0.0f, true);

    NiRefPtr<NiMaterialProperty> material = new NiMaterialProperty;
    material->SetDiffuseColor(NiColor(colour.r, colour.g, colour.b));
    material->SetEmittance(NiColor(colour.a, colour.a, colour.a));
    NiPropertyList overrides;
    overrides.AddTail(NiPropertyPtr(material.Get()));

    RenderMessage10038 render;
    render.m_camera = camera;
    render.m_sceneRoot = clone;
    render.m_width = texture->GetWidth();
    render.m_height = texture->GetHeight();
    render.m_target = texture;
    render.m_overrides = &overrides;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &render);

    result->SetBaseTexture(texture);
    return result;
}

void ApplyFootprintMaterial(NiAVObject* root, float glintHeight) {
    auto* node = NiDynamicCast<NiNode>(root);
    if (!node) return;
    for (std::uint16_t i = 0; i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetAt(i);
        if (!child) continue;
        if (auto* geometry = NiDynamicCast<NiGeometry>(child)) {
            SetFloatAttribute(geometry, "attr_fadeEffectAlphaValue", 1.0f);
            SetFloatAttribute(geometry, "attr_shinyGlintHeight", glintHeight);
            NiMaterial* material =
                g_gameMaterialSource ? g_gameMaterialSource(kFootprintMaterialKind) : nullptr;
            geometry->SetActiveMaterial(material, kAnyMaterialInstance);
        } else {
            ApplyFootprintMaterial(child, glintHeight);
        }
    }
}
