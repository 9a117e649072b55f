// Geometry objects: model data, skin, the material list and the lazy shader
// evaluation.
#include "engine/main/geometry.h"

#include "engine/main/renderer.h"
#include "engine/main/time_controller.h"
#include "engine/materials/material_library.h"

NiImplementRTTI(NiGeometry, NiAVObject);
NiImplementRTTI(NiTriBasedGeom, NiGeometry);

// ------------------------------------------------------------ material record

void NiMaterialInstance::Reset() {
    m_spCachedShader = nullptr;
    m_spMaterial = nullptr;
    m_uiEvaluationState = SHADER_DIRTY;
}

NiShader* NiMaterialInstance::GetCurrentShader(NiGeometry* pkGeometry, const NiPropertyState* pkProperties,
                                               const NiEffectState* pkEffects) {
    if (!m_spMaterial) {
        return m_spCachedShader;
    }
    bool bEvaluate = !m_spCachedShader || m_uiEvaluationState == SHADER_DIRTY ||
                     (m_uiEvaluationState == SHADER_EVALUATED && pkGeometry->GetRecheckShaders());
    if (!bEvaluate) {
        m_uiEvaluationState = SHADER_EVALUATED;
        return m_spCachedShader;
    }
    // The material and the geometry's skin stay alive through the calls.
    NiMaterialPtr spMaterial = m_spMaterial;
    const NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    if (!m_spCachedShader || !spMaterial->IsShaderCurrent(m_spCachedShader, pkGeometry, pkSkin, pkProperties,
                                                          pkEffects, m_uiMaterialExtraData)) {
        NiShader* pkShader =
            spMaterial->GetCurrentShader(pkGeometry, pkSkin, pkProperties, pkEffects, m_uiMaterialExtraData);
        if (!pkShader) {
            return nullptr;
        }
        m_spCachedShader = pkShader;
        NiShaderPtr spHold = pkShader;
        pkShader->SetupGeometry(pkGeometry);
    }
    m_uiEvaluationState = SHADER_EVALUATED;
    return m_spCachedShader;
}

NiShader* NiMaterialInstance::GetValidCachedShader(NiGeometry* pkGeometry,
                                                   const NiPropertyState* pkProperties,
                                                   const NiEffectState* pkEffects) const {
    if (!m_spCachedShader || m_uiEvaluationState == SHADER_DIRTY ||
        (m_uiEvaluationState == SHADER_EVALUATED && pkGeometry->GetRecheckShaders())) {
        return nullptr;
    }
    if (m_spMaterial &&
        !m_spMaterial->IsShaderCurrent(m_spCachedShader, pkGeometry, pkGeometry->GetSkinInstance(),
                                       pkProperties, pkEffects, m_uiMaterialExtraData)) {
        return nullptr;
    }
    return m_spCachedShader;
}

// ------------------------------------------------------------ construction

NiGeometry::NiGeometry() = default;

NiGeometry::NiGeometry(NiGeometryData* pkModelData) : m_spModelData(pkModelData) {}

NiGeometry::~NiGeometry() {
    RemoveAllMaterials();
    m_spModelData = nullptr;
    m_spShaderDecl = nullptr;
    m_spSkinInstance = nullptr;
    m_spEffectState = nullptr;
    m_spPropertyState = nullptr;
}

// ------------------------------------------------------------ model data, skin

void NiGeometry::SetModelData(NiGeometryData* pkModelData) {
    if (!pkModelData) {
        return;
    }
    if (m_spCollisionObject) {
        m_spCollisionObject->RecomputeModelData();
        m_spCollisionObject->UpdateWorldData();
    }
    m_spModelData = pkModelData;
}

void NiGeometry::CalculateNormals() {
    if (m_spModelData) {
        m_spModelData->ComputeNormals();
    }
}

void NiGeometry::CalculateConsistency(bool bAssumeSkinPartition) {
    if (!m_spModelData) {
        return;
    }
    std::uint16_t usConsistency = NiGeometryData::STATIC;
    for (NiTimeController* pk = GetControllers(); pk; pk = pk->GetNext()) {
        if (pk->DrivesVertices()) {
            usConsistency = NiGeometryData::VOLATILE;
            break;
        }
    }
    if (m_spSkinInstance) {
        if (!m_spSkinInstance->GetSkinPartition()) {
            usConsistency = NiGeometryData::VOLATILE;
        } else if (!bAssumeSkinPartition) {
            NiRenderer* pkRenderer = NiRenderer::GetRenderer();
            if (pkRenderer && (pkRenderer->GetFlags() & NiRenderer::CAPS_HW_SKINNING) == 0) {
                usConsistency = NiGeometryData::VOLATILE;
            }
        }
    }
    m_spModelData->SetConsistency(usConsistency);
}

void NiGeometry::SetSkinInstance(NiSkinInstance* pkSkinInstance) { m_spSkinInstance = pkSkinInstance; }

bool NiGeometry::HasVertexData(std::uint32_t uiInput) const {
    if (m_spModelData && m_spModelData->HasVertexData(uiInput)) {
        return true;
    }
    return m_spSkinInstance && m_spSkinInstance->HasVertexData(uiInput);
}

// ------------------------------------------------------------ materials

std::uint32_t NiGeometry::FindMaterial(const NiMaterial* pkMaterial) const {
    for (std::uint32_t i = 0; i < GetMaterialCount(); ++i) {
        if (m_kMaterials[i].m_spMaterial == pkMaterial) {
            return i;
        }
    }
    return NO_MATERIAL;
}

std::uint32_t NiGeometry::AppendMaterial(NiMaterial* pkMaterial, std::uint32_t uiMaterialExtraData) {
    m_kMaterials.emplace_back(pkMaterial, uiMaterialExtraData);
    return GetMaterialCount() - 1;
}

void NiGeometry::RemoveAllMaterials() {
    for (NiMaterialInstance& kMaterial : m_kMaterials) {
        kMaterial.Reset();
    }
    m_kMaterials.clear();
    m_uiActiveMaterial = NO_MATERIAL;
}

bool NiGeometry::ApplyMaterial(NiMaterial* pkMaterial, std::uint32_t uiMaterialExtraData) {
    if (!pkMaterial || FindMaterial(pkMaterial) != NO_MATERIAL) {
        return false;
    }
    AppendMaterial(pkMaterial, uiMaterialExtraData);
    return true;
}

bool NiGeometry::ApplyMaterial(const NiSharedString& kName, std::uint32_t uiMaterialExtraData) {
    NiMaterial* pkMaterial = kName.Exists() && kName.GetLength() ? NiMaterial::GetMaterial(kName) : nullptr;
    if (!pkMaterial) {
        pkMaterial = NiMaterialLibrary::CreateMaterial(kName);
    }
    // A material made for us and refused (already applied) is released here.
    NiMaterialPtr spHold = pkMaterial;
    return ApplyMaterial(pkMaterial, uiMaterialExtraData);
}

bool NiGeometry::SetActiveMaterial(NiMaterial* pkMaterial, std::uint32_t uiMaterialExtraData) {
    if (!pkMaterial) {
        m_uiActiveMaterial = NO_MATERIAL;
        return true;
    }
    std::uint32_t uiIndex = FindMaterial(pkMaterial);
    if (uiIndex == NO_MATERIAL) {
        uiIndex = AppendMaterial(pkMaterial, uiMaterialExtraData);
    }
    m_uiActiveMaterial = uiIndex;
    return true;
}

bool NiGeometry::SelectAppliedMaterial(NiMaterial* pkMaterial) {
    std::uint32_t uiIndex = pkMaterial ? FindMaterial(pkMaterial) : NO_MATERIAL;
    m_uiActiveMaterial = uiIndex;
    return uiIndex != NO_MATERIAL;
}

NiMaterial* NiGeometry::GetActiveMaterial() const {
    return m_uiActiveMaterial < GetMaterialCount() ? m_kMaterials[m_uiActiveMaterial].GetMaterial() : nullptr;
}

bool NiGeometry::IsMaterialApplied(NiMaterial* pkMaterial) const {
    return pkMaterial && FindMaterial(pkMaterial) != NO_MATERIAL;
}

bool NiGeometry::RemoveMaterial(NiMaterial* pkMaterial) {
    std::uint32_t uiIndex = pkMaterial ? FindMaterial(pkMaterial) : NO_MATERIAL;
    if (uiIndex == NO_MATERIAL) {
        return false;
    }
    std::uint32_t uiLast = GetMaterialCount() - 1;
    m_kMaterials[uiIndex].Reset();
    if (uiIndex != uiLast) {
        m_kMaterials[uiIndex] = m_kMaterials[uiLast];
        m_kMaterials[uiLast].Reset();
    }
    m_kMaterials.pop_back();
    if (m_uiActiveMaterial == uiIndex) {
        m_uiActiveMaterial = NO_MATERIAL;
    } else if (m_uiActiveMaterial == uiLast) {
        m_uiActiveMaterial = uiIndex;
    }
    return true;
}

void NiGeometry::SetMaterialNeedsUpdate(bool bNeedsUpdate) {
    std::uint32_t uiState =
        bNeedsUpdate ? NiMaterialInstance::SHADER_DIRTY : NiMaterialInstance::SHADER_TRUSTED;
    for (NiMaterialInstance& kMaterial : m_kMaterials) {
        kMaterial.SetEvaluationState(uiState);
    }
}

NiShader* NiGeometry::GetShader() {
    if (m_uiActiveMaterial >= GetMaterialCount()) {
        return nullptr;
    }
    NiPropertyStatePtr spProperties = m_spPropertyState;
    NiEffectStatePtr spEffects = m_spEffectState;
    return m_kMaterials[m_uiActiveMaterial].GetCurrentShader(this, spProperties, spEffects);
}

NiShader* NiGeometry::GetCachedShader() const {
    if (m_uiActiveMaterial >= GetMaterialCount()) {
        return nullptr;
    }
    return m_kMaterials[m_uiActiveMaterial].GetValidCachedShader(const_cast<NiGeometry*>(this),
                                                                 m_spPropertyState, m_spEffectState);
}

// ------------------------------------------------------------ states

void NiGeometry::SetPropertyState(NiPropertyState* pkState) {
    if (m_spPropertyState != pkState) {
        m_spPropertyState = pkState;
    }
}

void NiGeometry::SetEffectState(NiEffectState* pkState) {
    if (m_spEffectState != pkState) {
        m_spEffectState = pkState;
    }
}

// ------------------------------------------------------------ triangle-based

std::uint16_t NiTriBasedGeom::GetTriangleCount() const {
    const auto* pkData = NiDynamicCast<NiTriBasedGeomData>(m_spModelData.Get());
    return pkData ? pkData->GetTriangleCount() : 0;
}

std::uint16_t NiTriBasedGeom::GetActiveTriangleCount() const {
    const auto* pkData = NiDynamicCast<NiTriBasedGeomData>(m_spModelData.Get());
    return pkData ? pkData->GetActiveTriangleCount() : 0;
}

bool NiTriBasedGeom::GetTrianglePositions(std::uint16_t usTriangle, NiPoint3*& pkP0, NiPoint3*& pkP1,
                                          NiPoint3*& pkP2) const {
    pkP0 = pkP1 = pkP2 = nullptr;
    auto* pkData = NiDynamicCast<NiTriBasedGeomData>(m_spModelData.Get());
    if (!pkData || !pkData->GetVertices() || usTriangle >= pkData->GetTriangleCount()) {
        return false;
    }
    std::uint16_t usI0 = 0, usI1 = 0, usI2 = 0;
    pkData->GetTriangleIndices(usTriangle, usI0, usI1, usI2);
    std::uint16_t usVertices = pkData->GetVertexCount();
    if (usI0 >= usVertices || usI1 >= usVertices || usI2 >= usVertices) {
        return false;
    }
    NiPoint3* pkVertex = pkData->GetVertices();
    pkP0 = &pkVertex[usI0];
    pkP1 = &pkVertex[usI1];
    pkP2 = &pkVertex[usI2];
    return true;
}
