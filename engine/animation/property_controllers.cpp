#include "engine/animation/property_controllers.h"

#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/lights.h"
#include "engine/main/material_property.h"
#include "engine/main/stream.h"
#include "engine/main/texture.h"
#include "engine/main/texture_transform.h"
#include "engine/main/viewer_strings.h"

#include <cmath>
#include <cstdio>

NiImplementRTTI(NiLightDimmerController, NiFloatInterpController);
NiImplementCreateObject(NiLightDimmerController);
NiImplementRTTI(NiFlipController, NiFloatInterpController);
NiImplementCreateObject(NiFlipController);
NiImplementRTTI(NiVisController, NiBoolInterpController);
NiImplementCreateObject(NiVisController);
NiImplementRTTI(NiTextureTransformController, NiFloatInterpController);
NiImplementCreateObject(NiTextureTransformController);
NiImplementRTTI(NiMaterialColorController, NiPoint3InterpController);
NiImplementCreateObject(NiMaterialColorController);
NiImplementRTTI(NiLightColorController, NiPoint3InterpController);
NiImplementCreateObject(NiLightColorController);

float NiClampColorComponent(float fValue) {
    if (!(fValue > 0.0f)) {
        return 0.0f;
    }
    return fValue < 1.0f ? fValue : 1.0f;
}

namespace ni_property_controllers {

NiColor ClampedColor(const NiPoint3& kValue) {
    return NiColor(NiClampColorComponent(kValue.x), NiClampColorComponent(kValue.y),
                   NiClampColorComponent(kValue.z));
}

NiPoint3 ColorPoint(const NiColor& kColor) { return NiPoint3(kColor.r, kColor.g, kColor.b); }

}  // namespace ni_property_controllers

// ---- NiLightDimmerController

void NiLightDimmerController::Update(float fTime) {
    float fValue = 0.0f;
    if (BeginUpdate(fTime) && m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, fValue)) {
        if (auto* pkLight = NiDynamicCast<NiLight>(m_pkTarget)) {
            pkLight->SetDimmer(fValue);
            pkLight->IncRevisionID();
        }
    }
}

bool NiLightDimmerController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiLight::ms_RTTI, pkTarget);
}

void NiLightDimmerController::GetTargetFloatValue(float& fValue) {
    if (auto* pkLight = NiDynamicCast<NiLight>(m_pkTarget)) {
        fValue = pkLight->GetDimmer();
    }
}

NiObject* NiLightDimmerController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiLightDimmerController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiLightDimmerController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiFloatInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiLightDimmerController::ms_RTTI.GetName()));
}

// ---- NiFlipController

std::uint32_t NiFlipController::TextureIndexFor(float fValue, std::uint32_t uiCount) {
    if (uiCount == 0) {
        return 0;
    }
    double dValue = static_cast<double>(fValue) + static_cast<double>(0.01f);
    if (std::isnan(dValue)) {
        return 0;
    }
    std::uint32_t uiIndex = uiCount - 1;
    if (std::fabs(dValue) < 9.2e18) {
        uiIndex = static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(dValue)));
    }
    return uiIndex < uiCount ? uiIndex : uiCount - 1;
}

void NiFlipController::SetTexture(std::uint32_t uiIndex, NiTexture* pkTexture) {
    if (uiIndex >= m_kTextures.size()) {
        m_kTextures.resize(static_cast<std::size_t>(uiIndex) + 1);
    }
    m_kTextures[uiIndex] = pkTexture;
}

NiTexture* NiFlipController::GetTextureAt(std::uint32_t uiIndex) const {
    return uiIndex < m_kTextures.size() ? m_kTextures[uiIndex].Get() : nullptr;
}

void NiFlipController::Update(float fTime) {
    float fValue = 0.0f;
    if (!BeginUpdate(fTime) || !m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, fValue)) {
        return;
    }
    m_uiCurrentTexture = TextureIndexFor(fValue, GetTextureCount());
    auto* pkProperty = NiDynamicCast<NiTexturingProperty>(m_pkTarget);
    if (m_kTextures.empty() || !pkProperty) {
        return;
    }
    NiTexture* pkTexture = m_kTextures[m_uiCurrentTexture];
    if (m_uiTargetMap < pkProperty->GetMaps().GetSize() && pkProperty->GetMap(m_uiTargetMap)) {
        pkProperty->GetMap(m_uiTargetMap)->SetTexture(pkTexture);
        return;
    }
    std::uint32_t uiShader = m_uiTargetMap - SHADER_MAP_BASE;
    const NiTexturingProperty::NiShaderMapArray* pkShaderMaps = pkProperty->GetShaderMaps();
    if (pkShaderMaps && uiShader < pkShaderMaps->GetSize() && pkProperty->GetShaderMap(uiShader)) {
        pkProperty->GetShaderMap(uiShader)->SetTexture(pkTexture);
    }
}

const char* NiFlipController::GetControllerID() const {
    if (m_kIDText.empty()) {
        char acText[15];
        std::snprintf(acText, sizeof(acText), "%d", static_cast<int>(m_uiTargetMap));
        m_kIDText = acText;
    }
    return m_kIDText.c_str();
}

NiBlendInterpolator* NiFlipController::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled, bool,
                                                             float fWeightThreshold,
                                                             std::uint8_t ucArraySize) {
    auto* pkBlend = new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
    pkBlend->SetOnlyUseHighestWeight(true);
    return pkBlend;
}

bool NiFlipController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiTexturingProperty::ms_RTTI, pkTarget);
}

void NiFlipController::GetTargetFloatValue(float& fValue) { fValue = static_cast<float>(m_uiCurrentTexture); }

NiObject* NiFlipController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiFlipController;
    CopyMembers(pkClone, kCloning);
    pkClone->m_uiTargetMap = m_uiTargetMap;
    for (std::uint32_t i = 0; i < GetTextureCount(); ++i) {
        pkClone->SetTexture(i, m_kTextures[i]);
    }
    return pkClone;
}

void NiFlipController::LoadBinary(NiStream& kStream) {
    NiFloatInterpController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_uiTargetMap);
    float fStart = 0.0f;
    float fStep = 0.0f;
    bool bLegacy = HasLegacyDataLink(kStream);
    if (bLegacy) {
        NiStreamLoadBinary(kStream, fStart);
        NiStreamLoadBinary(kStream, fStep);
    }
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    if (!kStream.CheckBytesLeft(4ull * uiCount)) {
        return;
    }
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        kStream.ReadLinkID();
    }
    m_uiLoadedTextures = uiCount;
    if (!bLegacy) {
        return;
    }
    // One step key per texture at start, start + step, ...; a last key at
    // the end of the last step keeps the last texture.
    NiRefPtr<NiFloatData> spData = new NiFloatData;
    if (uiCount > 0) {
        std::uint32_t uiKeys = uiCount + 1;
        NiAnimationKey* pkKeys =
            NiKeyOperations::NewKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::HOLDKEY)(uiKeys);
        std::uint8_t ucSize = NiKeyOperations::KeySize(NiAnimationKey::FLOATKEY, NiAnimationKey::HOLDKEY);
        for (std::uint32_t i = 0; i < uiKeys; ++i) {
            auto* pkKey = static_cast<NiFloatKey*>(NiAnimationKey::GetKeyAt(pkKeys, i, ucSize));
            pkKey->m_fTime = fStart + static_cast<float>(i) * fStep;
            pkKey->m_fValue = static_cast<float>(i < uiCount ? i : uiCount - 1);
        }
        spData->ReplaceKeys(static_cast<NiFloatKey*>(pkKeys), uiKeys, NiAnimationKey::HOLDKEY);
    }
    m_fLoKeyTime = fStart;
    m_fHiKeyTime = fStart + static_cast<float>(uiCount) * fStep;
    AdoptLegacyInterpolator(new NiFloatInterpolator(spData.Get()));
}

void NiFlipController::LinkObject(NiStream& kStream) {
    NiFloatInterpController::LinkObject(kStream);
    m_kTextures.assign(m_uiLoadedTextures, nullptr);
    for (std::uint32_t i = 0; i < m_uiLoadedTextures; ++i) {
        m_kTextures[i] = kStream.GetLinkedObject<NiTexture>();
    }
    m_uiLoadedTextures = 0;
}

bool NiFlipController::RegisterStreamables(NiStream& kStream) {
    if (!NiFloatInterpController::RegisterStreamables(kStream)) {
        return false;
    }
    for (const auto& spTexture : m_kTextures) {
        if (spTexture) {
            spTexture->RegisterStreamables(kStream);
        }
    }
    return true;
}

void NiFlipController::SaveBinary(NiStream& kStream) {
    NiFloatInterpController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiTargetMap);
    NiStreamSaveBinary(kStream, GetTextureCount());
    for (const auto& spTexture : m_kTextures) {
        kStream.SaveLinkID(spTexture);
    }
}

bool NiFlipController::IsEqual(NiObject* pkObject) {
    return NiFloatInterpController::IsEqual(pkObject) &&
           m_uiTargetMap == static_cast<NiFlipController*>(pkObject)->m_uiTargetMap;
}

// ---- NiVisController

void NiVisController::Update(float fTime) {
    bool bValue = false;
    if (BeginUpdate(fTime) && m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, bValue)) {
        if (auto* pkObject = NiDynamicCast<NiAVObject>(m_pkTarget)) {
            pkObject->SetAppCulled(!bValue);
        }
    }
}

bool NiVisController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiAVObject::ms_RTTI, pkTarget);
}

void NiVisController::GetTargetBoolValue(bool& bValue) {
    if (auto* pkObject = NiDynamicCast<NiAVObject>(m_pkTarget)) {
        bValue = !pkObject->GetAppCulled();
    }
}

NiObject* NiVisController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiVisController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiVisController::LoadBinary(NiStream& kStream) {
    NiBoolInterpController::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiVisController::LinkObject(NiStream& kStream) {
    NiBoolInterpController::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiBoolInterpolator(kStream.GetLinkedObject<NiBoolData>()));
    }
}

void NiVisController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBoolInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiVisController::ms_RTTI.GetName()));
}

// ---- NiTextureTransformController

NiTexturingProperty::Map* NiTextureTransformController::GetMap() const {
    auto* pkProperty = NiDynamicCast<NiTexturingProperty>(m_pkTarget);
    if (!pkProperty) {
        return nullptr;
    }
    if (m_bShaderMap) {
        const NiTexturingProperty::NiShaderMapArray* pkShaderMaps = pkProperty->GetShaderMaps();
        return pkShaderMaps && m_uiMapIndex < pkShaderMaps->GetSize() ? pkProperty->GetShaderMap(m_uiMapIndex)
                                                                      : nullptr;
    }
    return m_uiMapIndex < pkProperty->GetMaps().GetSize() ? pkProperty->GetMap(m_uiMapIndex) : nullptr;
}

void NiTextureTransformController::Update(float fTime) {
    float fValue = 0.0f;
    if (!BeginUpdate(fTime) || !m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, fValue)) {
        return;
    }
    NiTexturingProperty::Map* pkMap = GetMap();
    if (!pkMap) {
        return;
    }
    if (!pkMap->GetTextureTransform()) {
        pkMap->SetTextureTransform(new NiTextureTransform);
    }
    NiTextureTransform* pkTransform = pkMap->GetTextureTransform();
    NiPoint2 kTranslate = pkTransform->GetTranslate();
    NiPoint2 kScale = pkTransform->GetScale();
    // A setter runs only for a changed value: an equal one leaves the
    // transform's matrix clean.
    switch (m_uiOperation) {
        case TT_TRANSLATE_U:
            if (kTranslate.x != fValue) {
                pkTransform->SetTranslate(NiPoint2(fValue, kTranslate.y));
            }
            break;
        case TT_TRANSLATE_V:
            if (kTranslate.y != fValue) {
                pkTransform->SetTranslate(NiPoint2(kTranslate.x, fValue));
            }
            break;
        case TT_ROTATE:
            if (pkTransform->GetRotate() != fValue) {
                pkTransform->SetRotate(fValue);
            }
            break;
        case TT_SCALE_U:
            if (kScale.x != fValue) {
                pkTransform->SetScale(NiPoint2(fValue, kScale.y));
            }
            break;
        case TT_SCALE_V:
            if (kScale.y != fValue) {
                pkTransform->SetScale(NiPoint2(kScale.x, fValue));
            }
            break;
        default:
            break;
    }
}

const char* NiTextureTransformController::GetControllerID() const {
    static const char* const s_apcNames[] = {"TT_TRANSLATE_U", "TT_TRANSLATE_V", "TT_ROTATE", "TT_SCALE_U",
                                             "TT_SCALE_V"};
    if (m_kIDText.empty() && m_uiOperation <= TT_SCALE_V) {
        char acText[50];
        std::snprintf(acText, sizeof(acText), "%d-%d-%s", m_bShaderMap ? 1 : 0,
                      static_cast<int>(m_uiMapIndex), s_apcNames[m_uiOperation]);
        m_kIDText = acText;
    }
    return m_kIDText.empty() ? nullptr : m_kIDText.c_str();
}

bool NiTextureTransformController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiTexturingProperty::ms_RTTI, pkTarget);
}

void NiTextureTransformController::GetTargetFloatValue(float& fValue) {
    NiTexturingProperty::Map* pkMap = GetMap();
    if (!pkMap) {
        return;
    }
    const NiTextureTransform* pkTransform = pkMap->GetTextureTransform();
    if (!pkTransform) {
        fValue = 0.0f;
        return;
    }
    switch (m_uiOperation) {
        case TT_TRANSLATE_U:
            fValue = pkTransform->GetTranslate().x;
            break;
        case TT_TRANSLATE_V:
            fValue = pkTransform->GetTranslate().y;
            break;
        case TT_ROTATE:
            fValue = pkTransform->GetRotate();
            break;
        case TT_SCALE_U:
            fValue = pkTransform->GetScale().x;
            break;
        case TT_SCALE_V:
            fValue = pkTransform->GetScale().y;
            break;
        default:
            break;
    }
}

NiObject* NiTextureTransformController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTextureTransformController;
    CopyMembers(pkClone, kCloning);
    pkClone->m_uiMapKind = m_uiMapKind;
    pkClone->m_bShaderMap = m_bShaderMap;
    pkClone->m_uiMapIndex = m_uiMapIndex;
    pkClone->m_uiOperation = m_uiOperation;
    return pkClone;
}

void NiTextureTransformController::LoadBinary(NiStream& kStream) {
    NiFloatInterpController::LoadBinary(kStream);
    std::uint8_t ucShaderMap = 0;
    NiStreamLoadBinary(kStream, ucShaderMap);
    m_bShaderMap = ucShaderMap != 0;
    NiStreamLoadBinary(kStream, m_uiMapIndex);
    NiStreamLoadBinary(kStream, m_uiOperation);
    // Two standard map slots were inserted at 6 and 7 in 20.2.0.5.
    if (kStream.GetFileVersion() < NiStream::GetVersion(20, 2, 0, 5) && m_uiMapIndex >= 6) {
        m_uiMapIndex += 2;
    }
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiTextureTransformController::LinkObject(NiStream& kStream) {
    NiFloatInterpController::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiFloatInterpolator(kStream.GetLinkedObject<NiFloatData>()));
    }
}

void NiTextureTransformController::SaveBinary(NiStream& kStream) {
    NiFloatInterpController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_bShaderMap ? 1 : 0));
    NiStreamSaveBinary(kStream, m_uiMapIndex);
    NiStreamSaveBinary(kStream, m_uiOperation);
}

bool NiTextureTransformController::IsEqual(NiObject* pkObject) {
    if (!NiFloatInterpController::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiTextureTransformController*>(pkObject);
    return m_uiMapKind == pkOther->m_uiMapKind && m_bShaderMap == pkOther->m_bShaderMap &&
           m_uiMapIndex == pkOther->m_uiMapIndex && m_uiOperation == pkOther->m_uiOperation;
}

void NiTextureTransformController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiFloatInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTextureTransformController::ms_RTTI.GetName()));
}

// ---- NiMaterialColorController

void NiMaterialColorController::Update(float fTime) {
    NiPoint3 kValue(0.0f, 0.0f, 0.0f);
    if (!BeginUpdate(fTime) || !m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, kValue)) {
        return;
    }
    auto* pkMaterial = NiDynamicCast<NiMaterialProperty>(m_pkTarget);
    if (!pkMaterial) {
        return;
    }
    NiColor kColor = ni_property_controllers::ClampedColor(kValue);
    switch (m_usColorFlags & COLOR_MASK) {
        case AMB:
            pkMaterial->SetAmbientColor(kColor);
            break;
        case DIFF:
            pkMaterial->SetDiffuseColor(kColor);
            break;
        case SPEC:
            pkMaterial->SetSpecularColor(kColor);
            break;
        case SELF_ILLUM:
            pkMaterial->SetEmittance(kColor);
            break;
        default:
            break;
    }
}

const char* NiMaterialColorController::GetControllerID() const {
    static const char* const s_apcNames[] = {"AMB", "DIFF", "SPEC", "SELF_ILLUM"};
    std::uint32_t uiColor = m_usColorFlags & COLOR_MASK;
    return uiColor <= SELF_ILLUM ? s_apcNames[uiColor] : nullptr;
}

bool NiMaterialColorController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiMaterialProperty::ms_RTTI, pkTarget);
}

void NiMaterialColorController::GetTargetPoint3Value(NiPoint3& kValue) {
    using ni_property_controllers::ColorPoint;
    auto* pkMaterial = NiDynamicCast<NiMaterialProperty>(m_pkTarget);
    if (!pkMaterial) {
        return;
    }
    switch (m_usColorFlags & COLOR_MASK) {
        case AMB:
            kValue = ColorPoint(pkMaterial->GetAmbientColor());
            break;
        case DIFF:
            kValue = ColorPoint(pkMaterial->GetDiffuseColor());
            break;
        case SPEC:
            kValue = ColorPoint(pkMaterial->GetSpecularColor());
            break;
        case SELF_ILLUM:
            kValue = ColorPoint(pkMaterial->GetEmittance());
            break;
        default:
            kValue = NiPoint3(0.0f, 0.0f, 0.0f);
            break;
    }
}

NiObject* NiMaterialColorController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiMaterialColorController;
    CopyMembers(pkClone, kCloning);
    pkClone->m_usColorFlags = m_usColorFlags;
    return pkClone;
}

void NiMaterialColorController::LoadBinary(NiStream& kStream) {
    NiPoint3InterpController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usColorFlags);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiMaterialColorController::LinkObject(NiStream& kStream) {
    NiPoint3InterpController::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiPoint3Interpolator(kStream.GetLinkedObject<NiPosData>()));
    }
}

void NiMaterialColorController::SaveBinary(NiStream& kStream) {
    NiPoint3InterpController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usColorFlags);
}

bool NiMaterialColorController::IsEqual(NiObject* pkObject) {
    return NiPoint3InterpController::IsEqual(pkObject) &&
           (m_usColorFlags & COLOR_MASK) ==
               (static_cast<NiMaterialColorController*>(pkObject)->m_usColorFlags & COLOR_MASK);
}

void NiMaterialColorController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPoint3InterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiMaterialColorController::ms_RTTI.GetName()));
}

// ---- NiLightColorController

void NiLightColorController::Update(float fTime) {
    NiPoint3 kValue(0.0f, 0.0f, 0.0f);
    if (!BeginUpdate(fTime) || !m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, kValue)) {
        return;
    }
    auto* pkLight = NiDynamicCast<NiLight>(m_pkTarget);
    if (!pkLight) {
        return;
    }
    NiColor kColor = ni_property_controllers::ClampedColor(kValue);
    const NiColor kBlack(0.0f, 0.0f, 0.0f);
    bool bAmbient = (m_usColorFlags & AMBIENT_MASK) != 0;
    pkLight->SetAmbientColor(bAmbient ? kColor : kBlack);
    pkLight->SetDiffuseColor(bAmbient ? kBlack : kColor);
    pkLight->SetSpecularColor(bAmbient ? kBlack : kColor);
    pkLight->IncRevisionID();
}

const char* NiLightColorController::GetControllerID() const {
    return (m_usColorFlags & AMBIENT_MASK) ? "Ambient" : "Diffuse";
}

bool NiLightColorController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiLight::ms_RTTI, pkTarget);
}

void NiLightColorController::GetTargetPoint3Value(NiPoint3& kValue) {
    if (auto* pkLight = NiDynamicCast<NiLight>(m_pkTarget)) {
        kValue = ni_property_controllers::ColorPoint(
            (m_usColorFlags & AMBIENT_MASK) ? pkLight->GetAmbientColor() : pkLight->GetDiffuseColor());
    }
}

NiObject* NiLightColorController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiLightColorController;
    CopyMembers(pkClone, kCloning);
    pkClone->m_usColorFlags = m_usColorFlags;
    return pkClone;
}

void NiLightColorController::LoadBinary(NiStream& kStream) {
    NiPoint3InterpController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usColorFlags);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiLightColorController::LinkObject(NiStream& kStream) {
    NiPoint3InterpController::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiPoint3Interpolator(kStream.GetLinkedObject<NiPosData>()));
    }
}

void NiLightColorController::SaveBinary(NiStream& kStream) {
    NiPoint3InterpController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usColorFlags);
}

bool NiLightColorController::IsEqual(NiObject* pkObject) {
    return NiPoint3InterpController::IsEqual(pkObject) &&
           (m_usColorFlags & AMBIENT_MASK) ==
               (static_cast<NiLightColorController*>(pkObject)->m_usColorFlags & AMBIENT_MASK);
}

void NiLightColorController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPoint3InterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiLightColorController::ms_RTTI.GetName()));
}
