#include "engine/particles/psys_force_modifiers.h"

#include "engine/main/ni_math.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_helpers.h"
#include "engine/particles/psys_random.h"

#include <cmath>

NiImplementRTTI(NiPSysGravityModifier, NiPSysModifier);
NiImplementRTTI(NiPSysDragModifier, NiPSysModifier);
NiImplementRTTI(NiPSysBombModifier, NiPSysModifier);
NiImplementCreateObject(NiPSysGravityModifier);
NiImplementCreateObject(NiPSysDragModifier);
NiImplementCreateObject(NiPSysBombModifier);

namespace ni_psys_force_modifiers {

char* EnumLine(const char* pcName, std::uint32_t uiValue, const char* const* ppcNames,
               std::uint32_t uiCount) {
    return NiGetViewerStringText(pcName, uiValue < uiCount ? ppcNames[uiValue] : "Unknown");
}

NiPoint3 RandomKick() {
    const float fX = NiPSysSymmetricDraw();
    const float fY = NiPSysSymmetricDraw();
    const float fZ = NiPSysSymmetricDraw();
    return NiPoint3(fX, fY, fZ);
}

}  // namespace ni_psys_force_modifiers

using ni_psys_force_modifiers::EnumLine;

// ------------------------------------------------------------ object link

void NiPSysObjectModifier::LinkObject(NiStream& kStream) {
    NiPSysModifier::LinkObject(kStream);
    m_pkObject = kStream.GetLinkedObject<NiAVObject>();
}

void NiPSysObjectModifier::AfterLink(NiStream& kStream) {
    NiPSysModifier::AfterLink(kStream);
    NiPSysCheckHeldObject(kStream, m_pkObject, GetRTTI()->GetName());
}

void NiPSysObjectModifier::ProcessClone(NiCloningProcess& kCloning) {
    NiPSysModifier::ProcessClone(kCloning);
    auto* pkClone = static_cast<NiPSysObjectModifier*>(NiPSysCloneOf(kCloning, this));
    if (pkClone && pkClone != this) {
        pkClone->m_pkObject = static_cast<NiAVObject*>(NiPSysClonedOrSame(kCloning, m_pkObject));
    }
}

bool NiPSysObjectModifier::IsEqualObject(const NiPSysObjectModifier* pkOther) const {
    return NiPSysSameSceneObject(m_pkObject, pkOther->m_pkObject);
}

const char* NiPSysObjectModifier::GetObjectName() const {
    return m_pkObject && m_pkObject->GetName().Exists() ? m_pkObject->GetName().c_str() : "None";
}

// ------------------------------------------------------------ gravity

void NiPSysGravityModifier::Update(float fTime, NiPSysData* pkData) {
    if (!pkData || pkData->GetActiveVertexCount() == 0 || !pkData->GetParticleInfo() || !m_pkObject) {
        return;
    }
    using ni_psys_force_modifiers::RandomKick;
    const NiTransform kObject = NiPSysObjectTransform(m_pkTarget, m_pkObject);
    const NiPoint3& kOrigin = kObject.m_Translate;
    const NiPoint3 kAxis = NiPSysUnit(kObject.m_Rotate * m_kGravityAxis);
    const float fStrength = m_fStrength * 1.6f;
    const float fTurbulence = m_fTurbulence * m_fTurbulenceScale * 500.0f;
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDt = fTime - pkInfo[i].m_fLastUpdate;
        NiPoint3 kPull;
        float fDecay = 1.0f;
        if (m_eForceType == FORCE_PLANAR) {
            kPull = kAxis;
            if (m_fDecay != 0.0f) {
                fDecay = std::exp(-m_fDecay * std::fabs((kOrigin - pkPositions[i]).Dot(kAxis)));
            }
        } else if (m_eForceType == FORCE_SPHERICAL) {
            const NiPoint3 kToward = kOrigin - pkPositions[i];
            kPull = NiPSysUnit(kToward);
            if (m_fDecay != 0.0f) {
                fDecay = std::exp(-m_fDecay * kToward.Length());
            }
        } else {
            return;
        }
        NiPoint3 kForce = kPull * (fStrength * fDecay);
        if (m_fTurbulence != 0.0f) {
            kForce += RandomKick() * fTurbulence;
        }
        pkInfo[i].m_kVelocity += kForce * fDt;
    }
}

NiObject* NiPSysGravityModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysGravityModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_pkObject = m_pkObject;
    pkClone->m_kGravityAxis = m_kGravityAxis;
    pkClone->m_fDecay = m_fDecay;
    pkClone->m_fStrength = m_fStrength;
    pkClone->m_eForceType = m_eForceType;
    pkClone->m_fTurbulence = m_fTurbulence;
    pkClone->m_fTurbulenceScale = m_fTurbulenceScale;
    return pkClone;
}

void NiPSysGravityModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    kStream.ReadLinkID();
    m_kGravityAxis.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fDecay);
    NiStreamLoadBinary(kStream, m_fStrength);
    NiStreamLoadBinary(kStream, m_eForceType);
    NiStreamLoadBinary(kStream, m_fTurbulence);
    NiStreamLoadBinary(kStream, m_fTurbulenceScale);
}

void NiPSysGravityModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    kStream.SaveLinkID(m_pkObject);
    m_kGravityAxis.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fDecay);
    NiStreamSaveBinary(kStream, m_fStrength);
    NiStreamSaveBinary(kStream, m_eForceType);
    NiStreamSaveBinary(kStream, m_fTurbulence);
    NiStreamSaveBinary(kStream, m_fTurbulenceScale);
}

bool NiPSysGravityModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysGravityModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysGravityModifier*>(pkObject);
    return IsEqualObject(pkOther) && m_kGravityAxis == pkOther->m_kGravityAxis &&
           m_fDecay == pkOther->m_fDecay && m_fStrength == pkOther->m_fStrength &&
           m_eForceType == pkOther->m_eForceType && m_fTurbulence == pkOther->m_fTurbulence &&
           m_fTurbulenceScale == pkOther->m_fTurbulenceScale;
}

void NiPSysGravityModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    static const char* const s_apcForceTypes[] = {"FORCE_PLANAR", "FORCE_SPHERICAL"};
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysGravityModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("Gravity Object", GetObjectName()));
    pkStrings->Add(NiPSysPointLine("Gravity Axis", m_kGravityAxis));
    pkStrings->Add(NiGetViewerStringFloat("Decay", m_fDecay));
    pkStrings->Add(NiGetViewerStringFloat("Strength", m_fStrength));
    pkStrings->Add(EnumLine("Force Type", m_eForceType, s_apcForceTypes, 2));
    pkStrings->Add(NiGetViewerStringFloat("Turbulence", m_fTurbulence));
    pkStrings->Add(NiGetViewerStringFloat("TurbulenceScale", m_fTurbulenceScale));
}

// ------------------------------------------------------------ drag

void NiPSysDragModifier::Update(float fTime, NiPSysData* pkData) {
    if (!(m_fPercentage > 0.0f) || !pkData || pkData->GetActiveVertexCount() == 0 ||
        !pkData->GetParticleInfo() || !m_pkObject) {
        return;
    }
    const NiTransform kObject = NiPSysObjectTransform(m_pkTarget, m_pkObject);
    const NiPoint3 kAxis = NiPSysUnit(kObject.m_Rotate * m_kDragAxis);
    const float fAxisSqr = kAxis.SqrLength();
    if (fAxisSqr == 0.0f) {
        return;
    }
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDistance = (pkPositions[i] - kObject.m_Translate).Length();
        float fPercentage = m_fPercentage;
        if (fDistance > m_fRange) {
            if (fDistance >= m_fRangeFalloff) {
                continue;
            }
            fPercentage = m_fPercentage * (1.0f - (fDistance - m_fRange) / (m_fRangeFalloff - m_fRange));
        }
        const float fSteps = (fTime - pkInfo[i].m_fLastUpdate) / 0.0333333f;
        const float fAmount = fPercentage * fSteps;
        NiPoint3& kVelocity = pkInfo[i].m_kVelocity;
        const float fAlong = kVelocity.Dot(kAxis) / fAxisSqr;
        if (fAmount > 1.0f) {
            kVelocity -= kAxis * fAlong;
        } else {
            kVelocity -= kAxis * (fAmount * fAlong);
        }
    }
}

NiObject* NiPSysDragModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysDragModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_pkObject = m_pkObject;
    pkClone->m_kDragAxis = m_kDragAxis;
    pkClone->m_fPercentage = m_fPercentage;
    pkClone->m_fRange = m_fRange;
    pkClone->m_fRangeFalloff = m_fRangeFalloff;
    return pkClone;
}

void NiPSysDragModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    kStream.ReadLinkID();
    m_kDragAxis.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fPercentage);
    NiStreamLoadBinary(kStream, m_fRange);
    NiStreamLoadBinary(kStream, m_fRangeFalloff);
}

void NiPSysDragModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    kStream.SaveLinkID(m_pkObject);
    m_kDragAxis.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fPercentage);
    NiStreamSaveBinary(kStream, m_fRange);
    NiStreamSaveBinary(kStream, m_fRangeFalloff);
}

bool NiPSysDragModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysDragModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysDragModifier*>(pkObject);
    return IsEqualObject(pkOther) && m_kDragAxis == pkOther->m_kDragAxis &&
           m_fPercentage == pkOther->m_fPercentage && m_fRange == pkOther->m_fRange &&
           m_fRangeFalloff == pkOther->m_fRangeFalloff;
}

void NiPSysDragModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysDragModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("Drag Object", GetObjectName()));
    pkStrings->Add(NiPSysPointLine("Drag Axis", m_kDragAxis));
    pkStrings->Add(NiGetViewerStringFloat("Percentage", m_fPercentage));
    pkStrings->Add(NiGetViewerStringFloat("Range", m_fRange));
    pkStrings->Add(NiGetViewerStringFloat("RangeFalloff", m_fRangeFalloff));
}

// ------------------------------------------------------------ bomb

void NiPSysBombModifier::Update(float fTime, NiPSysData* pkData) {
    if (!pkData || !pkData->GetParticleInfo()) {
        return;
    }
    NiPoint3 kOrigin(0.0f, 0.0f, 0.0f);
    NiPoint3 kAxis = m_kBombAxis;
    if (m_pkObject) {
        const NiTransform kObject = NiPSysObjectTransform(m_pkTarget, m_pkObject);
        kOrigin = kObject.m_Translate;
        kAxis = NiPSysUnit(kObject.m_Rotate * m_kBombAxis);
    }
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDt = fTime - pkInfo[i].m_fLastUpdate;
        if (!(pkInfo[i].m_fLastUpdate < fTime)) {
            continue;
        }
        const NiPoint3 kOffset = pkPositions[i] - kOrigin;
        const float fDistance = kOffset.Length();
        if (m_eDecayType != NONE && m_fDecay < fDistance) {
            continue;
        }
        NiPoint3 kDir;
        float fMeasure = 0.0f;
        if (m_eSymmType == SPHERICAL) {
            fMeasure = fDistance;
            if (fMeasure == 0.0f) {
                continue;
            }
            kDir = kOffset / fMeasure;
        } else if (m_eSymmType == CYLINDRICAL) {
            const NiPoint3 kAcross = kOffset - kAxis * kOffset.Dot(kAxis);
            fMeasure = kAcross.Length();
            if (fMeasure == 0.0f) {
                continue;
            }
            kDir = kAcross / fMeasure;
        } else if (m_eSymmType == PLANAR) {
            const float fAlong = kOffset.Dot(kAxis);
            fMeasure = std::fabs(fAlong);
            kDir = fAlong >= 0.0f ? kAxis : -kAxis;
        } else {
            continue;  // no shape to push from
        }
        float fFactor = 1.0f;
        if (m_eDecayType == LINEAR) {
            fFactor = (m_fDecay - fMeasure) / m_fDecay;
        } else if (m_eDecayType == EXPONENTIAL) {
            fFactor = std::exp(-fMeasure / m_fDecay);
        }
        if (!std::isfinite(fFactor)) {
            continue;
        }
        pkInfo[i].m_kVelocity += kDir * (m_fDeltaV * fFactor * fDt);
    }
}

NiObject* NiPSysBombModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysBombModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_pkObject = m_pkObject;
    pkClone->m_kBombAxis = m_kBombAxis;
    pkClone->m_fDecay = m_fDecay;
    pkClone->m_fDeltaV = m_fDeltaV;
    pkClone->m_eDecayType = m_eDecayType;
    pkClone->m_eSymmType = m_eSymmType;
    return pkClone;
}

void NiPSysBombModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    kStream.ReadLinkID();
    m_kBombAxis.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fDecay);
    NiStreamLoadBinary(kStream, m_fDeltaV);
    NiStreamLoadBinary(kStream, m_eDecayType);
    NiStreamLoadBinary(kStream, m_eSymmType);
}

void NiPSysBombModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    kStream.SaveLinkID(m_pkObject);
    m_kBombAxis.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fDecay);
    NiStreamSaveBinary(kStream, m_fDeltaV);
    NiStreamSaveBinary(kStream, m_eDecayType);
    NiStreamSaveBinary(kStream, m_eSymmType);
}

bool NiPSysBombModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysBombModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysBombModifier*>(pkObject);
    return IsEqualObject(pkOther) && m_kBombAxis == pkOther->m_kBombAxis && m_fDecay == pkOther->m_fDecay &&
           m_fDeltaV == pkOther->m_fDeltaV && m_eDecayType == pkOther->m_eDecayType &&
           m_eSymmType == pkOther->m_eSymmType;
}

void NiPSysBombModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    static const char* const s_apcDecayTypes[] = {"NONE", "LINEAR", "EXPONENTIAL"};
    static const char* const s_apcSymmTypes[] = {"SPHERICAL", "CYLINDRICAL", "PLANAR"};
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysBombModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("Bomb Object", GetObjectName()));
    pkStrings->Add(NiPSysPointLine("Bomb Axis", m_kBombAxis));
    pkStrings->Add(NiGetViewerStringFloat("Decay", m_fDecay));
    pkStrings->Add(NiGetViewerStringFloat("DeltaV", m_fDeltaV));
    pkStrings->Add(EnumLine("Decay Type", m_eDecayType, s_apcDecayTypes, 3));
    pkStrings->Add(EnumLine("Symmetry Type", m_eSymmType, s_apcSymmTypes, 3));
}
