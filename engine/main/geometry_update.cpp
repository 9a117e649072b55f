// Geometry objects in the scene graph: the downward state updates, bounds,
// visibility, drawing, renderer purges and baking a transform into the data.
#include "engine/main/culling_process.h"
#include "engine/main/geometry.h"
#include "engine/main/material_property.h"
#include "engine/main/renderer.h"
#include "engine/main/time_controller.h"

void NiGeometry::UpdatePropertiesDownward(NiPropertyState* pkParentState) {
    NiPropertyStatePtr spState = PushLocalProperties(pkParentState, true);
    SetPropertyState(spState);
    SetMaterialNeedsUpdate(true);
}

void NiGeometry::UpdateEffectsDownward(NiEffectState* pkParentState) {
    SetEffectState(pkParentState);
    SetMaterialNeedsUpdate(true);
}

void NiGeometry::UpdateWorldBound() {
    if (m_spSkinInstance) {
        // The bones' bound in skin space, grown to enclose the skin origin's
        // sphere of the same radius, then moved into the world.
        NiBound kBound;
        m_spSkinInstance->UpdateModelBound(kBound);
        kBound.Merge(NiBound(NiPoint3(0.0f, 0.0f, 0.0f), kBound.GetRadius()));
        m_kWorldBound.Update(kBound, m_kWorld);
        return;
    }
    if (m_spModelData) {
        m_kWorldBound.Update(m_spModelData->GetBound(), m_kWorld);
    }
}

void NiGeometry::SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bSelectiveUpdateTransforms,
                                         bool& bRigid) {
    NiAVObject::SetSelectiveUpdateFlags(bSelectiveUpdate, bSelectiveUpdateTransforms, bRigid);
    if (m_spSkinInstance) {
        m_usFlags |= SELECTIVE_XFORMS_MASK | SELECTIVE_UPDATE_MASK;
        bSelectiveUpdate = true;
        bRigid = false;
    }
}

void NiGeometry::OnVisible(NiCullingProcess& kCuller) {
    if (kCuller.GetUseVirtualAppend()) {
        kCuller.Append(*this);
    } else if (NiVisibleArray* pkVisible = kCuller.GetVisibleSet()) {
        pkVisible->Add(*this);
    }
}

void NiGeometry::AppendToList(NiAVObject*, NiVisibleArray& kList) { kList.Add(*this); }

void NiGeometry::RenderImmediate(NiRenderer* pkRenderer) {
    if (!pkRenderer) {
        return;
    }
    pkRenderer->SetCurrentStates(m_spPropertyState, m_spEffectState);
    for (NiTimeController* pk = GetControllers(); pk; pk = pk->GetNext()) {
        pk->BeforeDisplay();
    }
}

void NiGeometry::PurgeRendererData(NiRenderer* pkRenderer) {
    if (!pkRenderer) {
        return;
    }
    if (NiProperty* pkMaterial = GetProperty(NiProperty::MATERIAL)) {
        pkRenderer->PurgeMaterial(static_cast<NiMaterialProperty*>(pkMaterial));
    }
    if (m_spModelData) {
        pkRenderer->PurgeGeometryData(m_spModelData);
    }
    for (NiMaterialInstance& kMaterial : m_kMaterials) {
        kMaterial.ClearCachedShader();
    }
    if (m_spSkinInstance) {
        pkRenderer->PurgeSkinInstance(m_spSkinInstance);
        pkRenderer->PurgeSkinPartitionRendererData(m_spSkinInstance->GetSkinPartition());
    }
}

void NiGeometry::ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool bInParentSpace) {
    if (!m_spModelData) {
        return;
    }
    NiMatrix3 kModelRotate = kRotate;
    NiPoint3 kModelTranslate = kTranslate;
    if (bInParentSpace) {
        // The parent-space transform seen from the model's own frame.
        const NiMatrix3& kLocal = m_kLocal.m_Rotate;
        const NiPoint3& kLocalTranslate = m_kLocal.m_Translate;
        float fScale = m_kLocal.m_fScale;
        kModelRotate = kLocal.Transpose() * (kRotate * kLocal);
        NiPoint3 kShift = kRotate * kLocalTranslate + kTranslate - kLocalTranslate;
        kModelTranslate = kLocal.TransposeTimes(kShift) * (1.0f / fScale);
    }
    std::uint16_t usVertices = m_spModelData->GetVertexCount();
    if (NiPoint3* pkVertex = m_spModelData->GetVertices()) {
        for (std::uint16_t i = 0; i < usVertices; ++i) {
            pkVertex[i] = kModelRotate * pkVertex[i] + kModelTranslate;
        }
        NiBound kBound;
        kBound.ComputeFromData(usVertices, pkVertex);
        m_spModelData->SetBound(kBound);
    }
    if (NiPoint3* pkNormal = m_spModelData->GetNormals()) {
        // Normals take the inverse transpose (the adjugate's transpose for a
        // singular matrix); they are not renormalised.
        NiMatrix3 kInverse;
        kModelRotate.Invert(kInverse);
        NiMatrix3 kNormalMatrix = kInverse.Transpose();
        for (std::uint16_t i = 0; i < usVertices; ++i) {
            pkNormal[i] = kNormalMatrix * pkNormal[i];
        }
    }
}
