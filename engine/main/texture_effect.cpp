#include "engine/main/texture_effect.h"

#include "engine/main/stream.h"
#include "engine/main/texturing_property.h"
#include "engine/main/viewer_strings.h"
#include "engine/main/viewer_strings_math.h"

#include <cstring>

NiImplementRTTI(NiTextureEffect, NiDynamicEffect);
NiImplementCreateObject(NiTextureEffect);

namespace ni_texture_effect {
NiSharedString g_akTypeNames[NiTextureEffect::TEXTURE_TYPE_MAX];
const NiSharedString g_kNoName;
constexpr const char* g_apcTypeNames[NiTextureEffect::TEXTURE_TYPE_MAX] = {
    "ProjectedLight", "ProjectedShadow", "EnvironmentMap", "FogMap"};
}  // namespace ni_texture_effect

void NiTextureEffect::InitTextureTypeNames() {
    for (std::uint32_t ui = 0; ui < TEXTURE_TYPE_MAX; ++ui) {
        ni_texture_effect::g_akTypeNames[ui] = ni_texture_effect::g_apcTypeNames[ui];
    }
}

void NiTextureEffect::ShutdownTextureTypeNames() {
    for (NiSharedString& kName : ni_texture_effect::g_akTypeNames) {
        kName = NiSharedString();
    }
}

bool NiTextureEffect::GetTextureTypeFromName(const NiSharedString& kName, std::uint32_t& uiType) {
    if (!kName.c_str()) {
        return false;
    }
    for (std::uint32_t ui = 0; ui < TEXTURE_TYPE_MAX; ++ui) {
        const NiSharedString& kType = ni_texture_effect::g_akTypeNames[ui];
        if (kType == kName ||
            (kType.c_str() && kName.c_str() && std::strcmp(kType.c_str(), kName.c_str()) == 0)) {
            uiType = ui;
            return true;
        }
    }
    return false;
}

const NiSharedString& NiTextureEffect::GetTextureTypeName(std::uint32_t uiType) {
    return uiType < TEXTURE_TYPE_MAX ? ni_texture_effect::g_akTypeNames[uiType]
                                     : ni_texture_effect::g_kNoName;
}

void NiTextureEffect::UpdateWorldData() {
    NiDynamicEffect::UpdateWorldData();
    UpdateProjection();
}

void NiTextureEffect::UpdateProjection() {
    const NiMatrix3& kR = GetWorldRotate();
    const NiPoint3& kT = GetWorldTranslate();
    const float fScale = GetWorldScale();
    if (m_eCoordMode == SPHERE_MAP) {
        m_kWorldProjTrans = NiPoint3(0.5f, 0.5f, 0.0f);
        m_kWorldProjMat = NiMatrix3::ZERO;
        for (std::uint32_t uiCol = 0; uiCol < 3; ++uiCol) {
            m_kWorldProjMat.SetEntry(0, uiCol, 0.5f * kR.GetEntry(uiCol, 2));
            m_kWorldProjMat.SetEntry(1, uiCol, -0.5f * kR.GetEntry(uiCol, 1));
        }
    } else if (m_eCoordMode == SPECULAR_CUBE_MAP || m_eCoordMode == DIFFUSE_CUBE_MAP) {
        m_kWorldProjTrans = NiPoint3::ZERO;
        m_kWorldProjMat = m_kModelProjMat * kR.Transpose();
    } else {
        m_kWorldProjMat = (m_kModelProjMat * kR.Transpose()) * (1.0f / fScale);
        m_kWorldProjTrans = m_kModelProjTrans - m_kWorldProjMat * kT;
    }
    const NiPoint3 kNormal = kR * m_kModelPlane.GetNormal();
    m_kWorldPlane.SetNormal(kNormal);
    m_kWorldPlane.SetConstant(kT.Dot(kNormal) + fScale * m_kModelPlane.GetConstant());
    IncRevisionID();
}

NiObject* NiTextureEffect::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTextureEffect;
    CopyMembers(pkClone, kCloning);
    pkClone->m_spTexture = m_spTexture;
    pkClone->m_kModelProjMat = m_kModelProjMat;
    pkClone->m_kModelProjTrans = m_kModelProjTrans;
    pkClone->m_eFilter = m_eFilter;
    pkClone->m_eClamp = m_eClamp;
    pkClone->m_eTextureMode = m_eTextureMode;
    pkClone->m_eCoordMode = m_eCoordMode;
    pkClone->m_bPlaneEnable = m_bPlaneEnable;
    pkClone->m_kModelPlane = m_kModelPlane;
    pkClone->m_kWorldPlane = m_kWorldPlane;
    return pkClone;
}

void NiTextureEffect::LoadBinary(NiStream& kStream) {
    NiDynamicEffect::LoadBinary(kStream);
    m_kModelProjMat.LoadBinary(kStream);
    m_kModelProjTrans.LoadBinary(kStream);
    std::uint32_t uiFilter = 0;
    std::uint32_t uiClamp = 0;
    std::uint32_t uiTexture = 0;
    std::uint32_t uiCoord = 0;
    NiStreamLoadBinary(kStream, uiFilter);
    NiStreamLoadBinary(kStream, uiClamp);
    NiStreamLoadBinary(kStream, uiTexture);
    NiStreamLoadBinary(kStream, uiCoord);
    kStream.ReadLinkID();
    std::uint8_t ucPlane = 0;
    NiStreamLoadBinary(kStream, ucPlane);
    m_bPlaneEnable = ucPlane != 0;
    m_kModelPlane.LoadBinary(kStream);
    if (kStream.GetFileVersion() < NiStream::GetVersion(10, 3, 0, 4)) {
        std::uint16_t ausIgnored[2] = {};
        NiStreamLoadBinary(kStream, ausIgnored, 2);
    }
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (uiFilter >= FILTER_COUNT || uiClamp >= CLAMP_COUNT || uiTexture >= TEXTURE_TYPE_MAX ||
        uiCoord >= NUM_COORD_GEN) {
        kStream.SetLoadFailed(
            "NiTextureEffect: mode out of range (filter %u, clamp %u, texture %u, coordinates %u)", uiFilter,
            uiClamp, uiTexture, uiCoord);
        return;
    }
    m_eFilter = uiFilter;
    m_eClamp = uiClamp;
    m_eTextureMode = static_cast<TextureType>(uiTexture);
    m_eCoordMode = static_cast<CoordGenType>(uiCoord);
}

void NiTextureEffect::LinkObject(NiStream& kStream) {
    NiDynamicEffect::LinkObject(kStream);
    if (kStream.HasLoadFailed()) {
        return;
    }
    NiTexture* pkTexture = kStream.GetLinkedObject<NiTexture>();
    if (!kStream.HasLoadFailed()) {
        m_spTexture = pkTexture;
    }
}

bool NiTextureEffect::RegisterStreamables(NiStream& kStream) {
    if (!NiDynamicEffect::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spTexture) {
        m_spTexture->RegisterStreamables(kStream);
    }
    return true;
}

void NiTextureEffect::SaveBinary(NiStream& kStream) {
    NiDynamicEffect::SaveBinary(kStream);
    m_kModelProjMat.SaveBinary(kStream);
    m_kModelProjTrans.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_eFilter);
    NiStreamSaveBinary(kStream, m_eClamp);
    NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(m_eTextureMode));
    NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(m_eCoordMode));
    kStream.SaveLinkID(m_spTexture);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_bPlaneEnable ? 1 : 0));
    m_kModelPlane.SaveBinary(kStream);
}

bool NiTextureEffect::IsEqual(NiObject* pkObject) {
    if (!NiDynamicEffect::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiTextureEffect*>(pkObject);
    return m_kModelProjMat == pkOther->m_kModelProjMat && m_kModelProjTrans == pkOther->m_kModelProjTrans &&
           m_eFilter == pkOther->m_eFilter && m_eClamp == pkOther->m_eClamp &&
           m_eTextureMode == pkOther->m_eTextureMode && m_eCoordMode == pkOther->m_eCoordMode &&
           m_bPlaneEnable == pkOther->m_bPlaneEnable && m_kModelPlane == pkOther->m_kModelPlane;
}

namespace texture_effect_viewer {

const char* const g_apcTextureModeNames[NiTextureEffect::TEXTURE_TYPE_MAX] = {
    "PROJECTED_LIGHT", "PROJECTED_SHADOW", "ENVIRONMENT_MAP", "FOG_MAP"};
const char* const g_apcCoordModeNames[NiTextureEffect::NUM_COORD_GEN] = {
    "WORLD_PARALLEL", "WORLD_PERSPECTIVE", "SPHERE_MAP", "SPECULAR_CUBE_MAP", "DIFFUSE_CUBE_MAP"};

}  // namespace texture_effect_viewer

void NiTextureEffect::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiDynamicEffect::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTextureEffect::ms_RTTI.GetName()));
    pkStrings->Add(m_kModelProjMat.GetViewerString("m_kModelProjMat"));
    pkStrings->Add(NiGetViewerString("m_kModelProjTrans", m_kModelProjTrans));
    pkStrings->Add(NiGetViewerStringEnum("m_eTextureMode", m_eTextureMode,
                                         texture_effect_viewer::g_apcTextureModeNames, TEXTURE_TYPE_MAX));
    pkStrings->Add(NiTexturingProperty::GetFilterModeText("m_eFilter", m_eFilter));
    pkStrings->Add(NiTexturingProperty::GetClampModeText("m_eClamp", m_eClamp));
    pkStrings->Add(NiGetViewerStringEnum("m_eCoordMode", m_eCoordMode,
                                         texture_effect_viewer::g_apcCoordModeNames, NUM_COORD_GEN));
    pkStrings->Add(NiGetViewerStringBool("m_bPlaneEnable", m_bPlaneEnable));
    pkStrings->Add(m_kModelPlane.GetViewerString());
}
