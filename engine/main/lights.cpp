#include "engine/main/lights.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cmath>

NiImplementRTTI(NiLight, NiDynamicEffect);
NiImplementRTTI(NiAmbientLight, NiLight);
NiImplementCreateObject(NiAmbientLight);
NiImplementRTTI(NiDirectionalLight, NiLight);
NiImplementCreateObject(NiDirectionalLight);
NiImplementRTTI(NiPointLight, NiLight);
NiImplementCreateObject(NiPointLight);
NiImplementRTTI(NiSpotLight, NiPointLight);
NiImplementCreateObject(NiSpotLight);

namespace ni_lights {
// The cosine of an angle in degrees, the radians rounded to a float first.
float CosOfDegrees(float fDegrees) {
    auto fRadians = static_cast<float>(fDegrees * static_cast<double>(3.1415927f) / 180.0);
    return std::cos(fRadians);
}

void AddColorLine(NiViewerStringsArray* pkStrings, const char* pcName, const NiColor& k) {
    pkStrings->Add(NiGetViewerStringColor(pcName, k.r, k.g, k.b));
}
}  // namespace ni_lights

// ------------------------------------------------------------------ NiLight

void NiLight::LoadBinary(NiStream& kStream) {
    NiDynamicEffect::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fDimmer);
    m_kAmb.LoadBinary(kStream);
    m_kDiff.LoadBinary(kStream);
    m_kSpec.LoadBinary(kStream);
}

void NiLight::SaveBinary(NiStream& kStream) {
    NiDynamicEffect::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fDimmer);
    m_kAmb.SaveBinary(kStream);
    m_kDiff.SaveBinary(kStream);
    m_kSpec.SaveBinary(kStream);
}

bool NiLight::IsEqual(NiObject* pkObject) {
    if (!NiDynamicEffect::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiLight*>(pkObject);
    return m_fDimmer == pkOther->m_fDimmer && m_kAmb == pkOther->m_kAmb && m_kDiff == pkOther->m_kDiff &&
           m_kSpec == pkOther->m_kSpec;
}

void NiLight::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiDynamicEffect::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiLight::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("m_fDimmer", m_fDimmer));
    ni_lights::AddColorLine(pkStrings, "m_kAmb", m_kAmb);
    ni_lights::AddColorLine(pkStrings, "m_kDiff", m_kDiff);
    ni_lights::AddColorLine(pkStrings, "m_kSpec", m_kSpec);
}

void NiLight::CopyMembers(NiLight* pkDest, NiCloningProcess& kCloning) {
    NiDynamicEffect::CopyMembers(pkDest, kCloning);
    pkDest->m_fDimmer = m_fDimmer;
    pkDest->m_kAmb = m_kAmb;
    pkDest->m_kDiff = m_kDiff;
    pkDest->m_kSpec = m_kSpec;
}

// ---------------------------------------------------------- NiAmbientLight

NiObject* NiAmbientLight::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiAmbientLight;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiAmbientLight::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiLight::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiAmbientLight::ms_RTTI.GetName()));
}

// ------------------------------------------------------ NiDirectionalLight

void NiDirectionalLight::UpdateWorldData() {
    NiLight::UpdateWorldData();
    m_kWorldDir = m_kWorld.m_Rotate.GetCol(0);
    ++m_uiRevID;
}

NiObject* NiDirectionalLight::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiDirectionalLight;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kWorldDir = m_kWorldDir;
    return pkClone;
}

void NiDirectionalLight::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiLight::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiDirectionalLight::ms_RTTI.GetName()));
}

// ------------------------------------------------------------ NiPointLight

void NiPointLight::UpdateWorldData() {
    NiLight::UpdateWorldData();
    ++m_uiRevID;
}

void NiPointLight::CopyMembers(NiPointLight* pkDest, NiCloningProcess& kCloning) {
    NiLight::CopyMembers(pkDest, kCloning);
    pkDest->m_fAtten0 = m_fAtten0;
    pkDest->m_fAtten1 = m_fAtten1;
    pkDest->m_fAtten2 = m_fAtten2;
}

NiObject* NiPointLight::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPointLight;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiPointLight::LoadBinary(NiStream& kStream) {
    NiLight::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fAtten0);
    NiStreamLoadBinary(kStream, m_fAtten1);
    NiStreamLoadBinary(kStream, m_fAtten2);
}

void NiPointLight::SaveBinary(NiStream& kStream) {
    NiLight::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fAtten0);
    NiStreamSaveBinary(kStream, m_fAtten1);
    NiStreamSaveBinary(kStream, m_fAtten2);
}

bool NiPointLight::IsEqual(NiObject* pkObject) {
    if (!NiLight::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPointLight*>(pkObject);
    return m_fAtten0 == pkOther->m_fAtten0 && m_fAtten1 == pkOther->m_fAtten1 &&
           m_fAtten2 == pkOther->m_fAtten2;
}

void NiPointLight::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiLight::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPointLight::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("m_fAtten0", m_fAtten0));
    pkStrings->Add(NiGetViewerStringFloat("m_fAtten1", m_fAtten1));
    pkStrings->Add(NiGetViewerStringFloat("m_fAtten2", m_fAtten2));
}

// ------------------------------------------------------------- NiSpotLight

void NiSpotLight::SetOuterSpotAngle(float fDegrees) {
    m_fOuterSpotAngle = fDegrees;
    m_fCosOuterSpotAngle = ni_lights::CosOfDegrees(fDegrees);
    ++m_uiRevID;
}

void NiSpotLight::SetInnerSpotAngle(float fDegrees) {
    m_fInnerSpotAngle = fDegrees;
    m_fCosInnerSpotAngle = ni_lights::CosOfDegrees(fDegrees);
    ++m_uiRevID;
}

void NiSpotLight::UpdateWorldData() {
    NiPointLight::UpdateWorldData();
    m_kWorldDir = m_kWorld.m_Rotate.GetCol(0);
    ++m_uiRevID;
}

NiObject* NiSpotLight::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiSpotLight;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kWorldDir = m_kWorldDir;
    pkClone->m_fOuterSpotAngle = m_fOuterSpotAngle;
    pkClone->m_fInnerSpotAngle = m_fInnerSpotAngle;
    pkClone->m_fSpotExponent = m_fSpotExponent;
    pkClone->m_fCosOuterSpotAngle = m_fCosOuterSpotAngle;
    pkClone->m_fCosInnerSpotAngle = m_fCosInnerSpotAngle;
    return pkClone;
}

void NiSpotLight::LoadBinary(NiStream& kStream) {
    NiPointLight::LoadBinary(kStream);
    float fOuter = 0.0f;
    float fInner = 0.0f;
    NiStreamLoadBinary(kStream, fOuter);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 2, 0, 5)) {
        NiStreamLoadBinary(kStream, fInner);
    }
    NiStreamLoadBinary(kStream, m_fSpotExponent);
    SetOuterSpotAngle(fOuter);
    SetInnerSpotAngle(fInner);
}

void NiSpotLight::SaveBinary(NiStream& kStream) {
    NiPointLight::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fOuterSpotAngle);
    NiStreamSaveBinary(kStream, m_fInnerSpotAngle);
    NiStreamSaveBinary(kStream, m_fSpotExponent);
}

bool NiSpotLight::IsEqual(NiObject* pkObject) {
    if (!NiPointLight::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiSpotLight*>(pkObject);
    return m_fOuterSpotAngle == pkOther->m_fOuterSpotAngle && m_fSpotExponent == pkOther->m_fSpotExponent &&
           m_fInnerSpotAngle == pkOther->m_fInnerSpotAngle;
}

void NiSpotLight::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPointLight::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiSpotLight::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringPoint("m_kWorldDir", m_kWorldDir.x, m_kWorldDir.y, m_kWorldDir.z));
    pkStrings->Add(NiGetViewerStringFloat("m_fOuterSpotAngle", m_fOuterSpotAngle));
    pkStrings->Add(NiGetViewerStringFloat("m_fInnerSpotAngle", m_fInnerSpotAngle));
    pkStrings->Add(NiGetViewerStringFloat("m_fSpotExponent", m_fSpotExponent));
}
