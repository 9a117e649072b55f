#include "engine/particles/psys_fields.h"

#include "engine/main/cloning_process.h"
#include "engine/main/ni_math.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_helpers.h"
#include "engine/particles/psys_random.h"

#include <cmath>

NiImplementRTTI(NiPSysFieldModifier, NiPSysModifier);
NiImplementRTTI(NiPSysGravityFieldModifier, NiPSysFieldModifier);
NiImplementRTTI(NiPSysVortexFieldModifier, NiPSysFieldModifier);
NiImplementRTTI(NiPSysRadialFieldModifier, NiPSysFieldModifier);
NiImplementRTTI(NiPSysDragFieldModifier, NiPSysFieldModifier);
NiImplementRTTI(NiPSysTurbulenceFieldModifier, NiPSysFieldModifier);
NiImplementRTTI(NiPSysAirFieldModifier, NiPSysFieldModifier);
NiImplementCreateObject(NiPSysGravityFieldModifier);
NiImplementCreateObject(NiPSysVortexFieldModifier);
NiImplementCreateObject(NiPSysRadialFieldModifier);
NiImplementCreateObject(NiPSysDragFieldModifier);
NiImplementCreateObject(NiPSysTurbulenceFieldModifier);
NiImplementCreateObject(NiPSysAirFieldModifier);

namespace ni_psys_fields {

bool IsZero(const NiPoint3& kPoint) { return kPoint.x == 0.0f && kPoint.y == 0.0f && kPoint.z == 0.0f; }

}  // namespace ni_psys_fields

// ------------------------------------------------------------ shared part

bool NiPSysFieldModifier::HasWork(const NiPSysData* pkData) const {
    return pkData && pkData->GetActiveVertexCount() > 0 && pkData->GetParticleInfo() && m_pkFieldObj;
}

void NiPSysFieldModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    kStream.ReadLinkID();  // field object
    NiStreamLoadBinary(kStream, m_fMagnitude);
    NiStreamLoadBinary(kStream, m_fAttenuation);
    NiStreamLoadBinary(kStream, m_bUseMaxDistance);
    float fMaxDistance = 0.0f;
    NiStreamLoadBinary(kStream, fMaxDistance);
    SetMaxDistance(fMaxDistance);
}

void NiPSysFieldModifier::LinkObject(NiStream& kStream) {
    NiPSysModifier::LinkObject(kStream);
    m_pkFieldObj = kStream.GetLinkedObject<NiAVObject>();
}

void NiPSysFieldModifier::AfterLink(NiStream& kStream) {
    NiPSysModifier::AfterLink(kStream);
    NiPSysCheckHeldObject(kStream, m_pkFieldObj, "particle field object");
}

void NiPSysFieldModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    kStream.SaveLinkID(m_pkFieldObj);
    NiStreamSaveBinary(kStream, m_fMagnitude);
    NiStreamSaveBinary(kStream, m_fAttenuation);
    NiStreamSaveBinary(kStream, m_bUseMaxDistance);
    NiStreamSaveBinary(kStream, m_fMaxDistance);
}

bool NiPSysFieldModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysFieldModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysFieldModifier*>(pkObject);
    if (!NiPSysSameSceneObject(m_pkFieldObj, pkOther->m_pkFieldObj)) {
        return false;
    }
    return m_fMagnitude == pkOther->m_fMagnitude && m_fAttenuation == pkOther->m_fAttenuation &&
           m_bUseMaxDistance == pkOther->m_bUseMaxDistance && m_fMaxDistance == pkOther->m_fMaxDistance;
}

void NiPSysFieldModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysFieldModifier::ms_RTTI.GetName()));
    const char* pcObject =
        m_pkFieldObj && m_pkFieldObj->GetName().Exists() ? m_pkFieldObj->GetName().c_str() : "None";
    pkStrings->Add(NiGetViewerStringText("Field Object", pcObject));
    pkStrings->Add(NiGetViewerStringFloat("Magnitude", m_fMagnitude));
    pkStrings->Add(NiGetViewerStringFloat("Attenuation", m_fAttenuation));
    pkStrings->Add(NiGetViewerStringBool("Use Max Distance", m_bUseMaxDistance));
    pkStrings->Add(NiGetViewerStringFloat("Max Distance", m_fMaxDistance));
}

void NiPSysFieldModifier::CopyMembers(NiPSysFieldModifier* pkDest, NiCloningProcess& kCloning) {
    NiPSysModifier::CopyMembers(pkDest, kCloning);
    pkDest->m_pkFieldObj = m_pkFieldObj;
    pkDest->m_fMagnitude = m_fMagnitude;
    pkDest->m_fAttenuation = m_fAttenuation;
    pkDest->m_bUseMaxDistance = m_bUseMaxDistance;
    pkDest->SetMaxDistance(m_fMaxDistance);
}

void NiPSysFieldModifier::ProcessClone(NiCloningProcess& kCloning) {
    NiPSysModifier::ProcessClone(kCloning);
    auto* pkClone = static_cast<NiPSysFieldModifier*>(NiPSysCloneOf(kCloning, this));
    if (pkClone && pkClone != this) {
        pkClone->m_pkFieldObj = static_cast<NiAVObject*>(NiPSysClonedOrSame(kCloning, m_pkFieldObj));
    }
}

// ------------------------------------------------------------ gravity

void NiPSysGravityFieldModifier::SetDirection(const NiPoint3& kDirection) {
    m_kDirection = kDirection;
    m_kUnitDirection = NiPSysUnit(kDirection);
}

void NiPSysGravityFieldModifier::Update(float fTime, NiPSysData* pkData) {
    if (m_fMagnitude == 0.0f || !HasWork(pkData)) {
        return;
    }
    const NiTransform kField = NiPSysObjectTransform(m_pkTarget, m_pkFieldObj);
    const NiPoint3 kDir = kField.m_Rotate * m_kUnitDirection;
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDt = fTime - pkInfo[i].m_fLastUpdate;
        const float fDistSqr = (pkPositions[i] - kField.m_Translate).SqrLength();
        if (fDt == 0.0f || IsOutside(fDistSqr)) {
            continue;
        }
        float fStrength = m_fMagnitude * fDt;
        if (m_fAttenuation != 0.0f && fDistSqr != 0.0f) {
            const float fFalloff = std::pow(fDistSqr, m_fAttenuation * 0.5f);
            fStrength /= fFalloff > 1.0f ? fFalloff : 1.0f;
        }
        if (std::isfinite(fStrength)) {
            pkInfo[i].m_kVelocity += kDir * fStrength;
        }
    }
}

NiObject* NiPSysGravityFieldModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysGravityFieldModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->SetDirection(m_kDirection);
    return pkClone;
}

void NiPSysGravityFieldModifier::LoadBinary(NiStream& kStream) {
    NiPSysFieldModifier::LoadBinary(kStream);
    NiPoint3 kDirection;
    kDirection.LoadBinary(kStream);
    SetDirection(kDirection);
}

void NiPSysGravityFieldModifier::SaveBinary(NiStream& kStream) {
    NiPSysFieldModifier::SaveBinary(kStream);
    m_kDirection.SaveBinary(kStream);
}

bool NiPSysGravityFieldModifier::IsEqual(NiObject* pkObject) {
    return NiPSysFieldModifier::IsEqual(pkObject) && NiIsKindOf<NiPSysGravityFieldModifier>(pkObject) &&
           m_kDirection == static_cast<NiPSysGravityFieldModifier*>(pkObject)->m_kDirection;
}

void NiPSysGravityFieldModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysFieldModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysGravityFieldModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiPSysPointLine("Direction", m_kDirection));
}

// ------------------------------------------------------------ vortex

void NiPSysVortexFieldModifier::Update(float fTime, NiPSysData* pkData) {
    if (m_fMagnitude == 0.0f || ni_psys_fields::IsZero(m_kDirection) || !HasWork(pkData)) {
        return;
    }
    const NiTransform kField = NiPSysObjectTransform(m_pkTarget, m_pkFieldObj);
    const NiPoint3 kAxis = NiPSysUnit(kField.m_Rotate * m_kDirection);
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDt = fTime - pkInfo[i].m_fLastUpdate;
        const NiPoint3 kOffset = pkPositions[i] - kField.m_Translate;
        const float fDistSqr = kOffset.SqrLength();
        if (fDt == 0.0f || fDistSqr == 0.0f || IsOutside(fDistSqr)) {
            continue;
        }
        const NiPoint3 kAcross = kOffset - kAxis * kOffset.Dot(kAxis);
        const NiPoint3 kTangent = NiPSysUnit(kAxis.Cross(kAcross));
        float fStrength = m_fMagnitude * fDt;
        if (m_fAttenuation != 0.0f) {
            fStrength /= std::pow(std::sqrt(fDistSqr), m_fAttenuation);
        }
        // Near the origin the attenuation can overflow: such a particle is
        // left alone rather than given an endless speed.
        if (std::isfinite(fStrength)) {
            pkInfo[i].m_kVelocity += kTangent * fStrength;
        }
    }
}

NiObject* NiPSysVortexFieldModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysVortexFieldModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kDirection = m_kDirection;
    return pkClone;
}

void NiPSysVortexFieldModifier::LoadBinary(NiStream& kStream) {
    NiPSysFieldModifier::LoadBinary(kStream);
    m_kDirection.LoadBinary(kStream);
}

void NiPSysVortexFieldModifier::SaveBinary(NiStream& kStream) {
    NiPSysFieldModifier::SaveBinary(kStream);
    m_kDirection.SaveBinary(kStream);
}

bool NiPSysVortexFieldModifier::IsEqual(NiObject* pkObject) {
    return NiPSysFieldModifier::IsEqual(pkObject) && NiIsKindOf<NiPSysVortexFieldModifier>(pkObject) &&
           m_kDirection == static_cast<NiPSysVortexFieldModifier*>(pkObject)->m_kDirection;
}

void NiPSysVortexFieldModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysFieldModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysVortexFieldModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiPSysPointLine("Direction", m_kDirection));
}

// ------------------------------------------------------------ radial

void NiPSysRadialFieldModifier::Update(float fTime, NiPSysData* pkData) {
    if (m_fMagnitude == 0.0f || !HasWork(pkData)) {
        return;
    }
    const NiTransform kField = NiPSysObjectTransform(m_pkTarget, m_pkFieldObj);
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDt = fTime - pkInfo[i].m_fLastUpdate;
        const NiPoint3 kOffset = pkPositions[i] - kField.m_Translate;
        const float fDistSqr = kOffset.SqrLength();
        if (fDt == 0.0f || IsOutside(fDistSqr)) {
            continue;
        }
        float fStrength = m_fMagnitude * fDt;
        if (m_fAttenuation != 0.0f && fDistSqr != 0.0f) {
            const float fFalloff = std::pow(std::sqrt(fDistSqr), m_fAttenuation) * m_fRadialType;
            fStrength /= fFalloff > 1.0f ? fFalloff : 1.0f;
        }
        if (std::isfinite(fStrength)) {
            pkInfo[i].m_kVelocity += kOffset * fStrength;
        }
    }
}

NiObject* NiPSysRadialFieldModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysRadialFieldModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_fRadialType = m_fRadialType;
    return pkClone;
}

void NiPSysRadialFieldModifier::LoadBinary(NiStream& kStream) {
    NiPSysFieldModifier::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fRadialType);
}

void NiPSysRadialFieldModifier::SaveBinary(NiStream& kStream) {
    NiPSysFieldModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fRadialType);
}

bool NiPSysRadialFieldModifier::IsEqual(NiObject* pkObject) {
    return NiPSysFieldModifier::IsEqual(pkObject) && NiIsKindOf<NiPSysRadialFieldModifier>(pkObject) &&
           m_fRadialType == static_cast<NiPSysRadialFieldModifier*>(pkObject)->m_fRadialType;
}

void NiPSysRadialFieldModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysFieldModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysRadialFieldModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("RadialType", m_fRadialType));
}

// ------------------------------------------------------------ drag

void NiPSysDragFieldModifier::Update(float fTime, NiPSysData* pkData) {
    if (m_fMagnitude == 0.0f || !HasWork(pkData)) {
        return;
    }
    const NiTransform kField = NiPSysObjectTransform(m_pkTarget, m_pkFieldObj);
    NiPoint3 kDir(0.0f, 0.0f, 0.0f);
    if (m_bUseDirection) {
        kDir = NiPSysUnit(kField.m_Rotate * m_kDirection);
        if (ni_psys_fields::IsZero(kDir)) {
            return;
        }
    }
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDt = fTime - pkInfo[i].m_fLastUpdate;
        const float fDistSqr = (pkPositions[i] - kField.m_Translate).SqrLength();
        if (fDt == 0.0f || IsOutside(fDistSqr)) {
            continue;
        }
        NiPoint3& kVelocity = pkInfo[i].m_kVelocity;
        const float fFactor = m_bUseDirection ? NiPSysUnit(kVelocity).Dot(kDir) : 1.0f;
        const float fDrag = fDt * m_fMagnitude * fFactor / (1.0f + m_fAttenuation * std::sqrt(fDistSqr));
        if (!std::isfinite(fDrag)) {
            continue;
        }
        if (fDrag < 1.0f) {
            kVelocity -= kVelocity * fDrag;
        } else {
            kVelocity = NiPoint3(0.0f, 0.0f, 0.0f);
        }
    }
}

NiObject* NiPSysDragFieldModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysDragFieldModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_bUseDirection = m_bUseDirection;
    pkClone->m_kDirection = m_kDirection;
    return pkClone;
}

void NiPSysDragFieldModifier::LoadBinary(NiStream& kStream) {
    NiPSysFieldModifier::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_bUseDirection);
    m_kDirection.LoadBinary(kStream);
}

void NiPSysDragFieldModifier::SaveBinary(NiStream& kStream) {
    NiPSysFieldModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_bUseDirection);
    m_kDirection.SaveBinary(kStream);
}

bool NiPSysDragFieldModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysFieldModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysDragFieldModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysDragFieldModifier*>(pkObject);
    return m_bUseDirection == pkOther->m_bUseDirection && m_kDirection == pkOther->m_kDirection;
}

void NiPSysDragFieldModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysFieldModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysDragFieldModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("Use Direction", m_bUseDirection));
    pkStrings->Add(NiPSysPointLine("Direction", m_kDirection));
}

// ------------------------------------------------------------ turbulence

void NiPSysTurbulenceFieldModifier::SetFrequency(float fFrequency) {
    m_fFrequency = fFrequency;
    m_fPeriod = static_cast<double>(fFrequency) >= 0.0001 ? 1.0f / fFrequency : 10000.0f;
}

void NiPSysTurbulenceFieldModifier::Update(float fTime, NiPSysData* pkData) {
    if (!(m_fLastKickTime > fTime || m_fLastKickTime + m_fPeriod <= fTime)) {
        return;
    }
    m_fLastKickTime = fTime;
    if (m_fMagnitude == 0.0f || !HasWork(pkData)) {
        return;
    }
    const NiTransform kField = NiPSysObjectTransform(m_pkTarget, m_pkFieldObj);
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDistSqr = (pkPositions[i] - kField.m_Translate).SqrLength();
        if (IsOutside(fDistSqr)) {
            continue;
        }
        const float fX = NiPSysSymmetricDraw();
        const float fY = NiPSysSymmetricDraw();
        const float fZ = NiPSysSymmetricDraw();
        const float fStrength = m_fMagnitude / (1.0f + m_fAttenuation * std::sqrt(fDistSqr));
        if (std::isfinite(fStrength)) {
            pkInfo[i].m_kVelocity += NiPoint3(fX, fY, fZ) * fStrength;
        }
    }
}

NiObject* NiPSysTurbulenceFieldModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysTurbulenceFieldModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->SetFrequency(m_fFrequency);
    return pkClone;
}

void NiPSysTurbulenceFieldModifier::LoadBinary(NiStream& kStream) {
    NiPSysFieldModifier::LoadBinary(kStream);
    float fFrequency = 0.0f;
    NiStreamLoadBinary(kStream, fFrequency);
    SetFrequency(fFrequency);
}

void NiPSysTurbulenceFieldModifier::SaveBinary(NiStream& kStream) {
    NiPSysFieldModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fFrequency);
}

bool NiPSysTurbulenceFieldModifier::IsEqual(NiObject* pkObject) {
    return NiPSysFieldModifier::IsEqual(pkObject) && NiIsKindOf<NiPSysTurbulenceFieldModifier>(pkObject) &&
           m_fFrequency == static_cast<NiPSysTurbulenceFieldModifier*>(pkObject)->m_fFrequency;
}

void NiPSysTurbulenceFieldModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysFieldModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysTurbulenceFieldModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("Frequency", m_fFrequency));
}

// ------------------------------------------------------------ air

void NiPSysAirFieldModifier::SetDirection(const NiPoint3& kDirection) {
    m_kDirection = kDirection;
    m_kUnitDirection = NiPSysUnit(kDirection);
    if (ni_psys_fields::IsZero(m_kUnitDirection)) {
        m_kUnitDirection = NiPoint3(1.0f, 0.0f, 0.0f);
    }
}

void NiPSysAirFieldModifier::Update(float fTime, NiPSysData* pkData) {
    if (!HasWork(pkData)) {
        return;
    }
    const NiTransform kField = NiPSysObjectTransform(m_pkTarget, m_pkFieldObj);
    const NiPoint3& kOrigin = kField.m_Translate;
    const NiPoint3 kDir = m_bInheritRotation ? kField.m_Rotate * m_kUnitDirection : m_kUnitDirection;
    NiPoint3 kFieldVelocity(0.0f, 0.0f, 0.0f);
    if (m_kLastFieldPosition != NiPoint3(UNSET, UNSET, UNSET) && m_fLastUpdateTime != UNSET &&
        m_fLastUpdateTime != fTime) {
        kFieldVelocity = (kOrigin - m_kLastFieldPosition) * m_fInheritVelocity / (fTime - m_fLastUpdateTime);
    }
    m_fLastUpdateTime = fTime;
    m_kLastFieldPosition = kOrigin;

    const NiPoint3 kWind = kDir * m_fMagnitude + kFieldVelocity;
    if (ni_psys_fields::IsZero(kWind)) {
        return;
    }
    const float fWindSpeed = kWind.Length();
    const NiPoint3 kWindDir = kWind / fWindSpeed;
    const float fSpreadCos = m_bEnableSpread ? std::cos(m_fSpread * 1.5707964f) : 0.0f;

    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    const NiPoint3* pkPositions = pkData->GetVertices();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const float fDt = fTime - pkInfo[i].m_fLastUpdate;
        const NiPoint3 kOffset = pkPositions[i] - kOrigin;
        const float fDistSqr = kOffset.SqrLength();
        if (fDt == 0.0f || IsOutside(fDistSqr)) {
            continue;
        }
        NiPoint3 kTarget = kWind;
        if (m_bEnableSpread) {
            const NiPoint3 kOut = NiPSysUnit(kOffset);
            if (fSpreadCos > kOut.Dot(kWindDir)) {
                continue;
            }
            kTarget = kOut * fWindSpeed;
        }
        NiPoint3& kVelocity = pkInfo[i].m_kVelocity;
        if ((kVelocity - kTarget).Dot(kTarget) >= 0.0f) {
            continue;
        }
        float fFactor = fDt;
        if (m_bUseMaxDistance && m_fAttenuation != 0.0f) {
            fFactor = fDt * std::pow(1.0f - std::sqrt(fDistSqr) / m_fMaxDistance, m_fAttenuation);
        }
        // A max distance of 0 gives no finite factor: the particle is left
        // alone.
        if (std::isfinite(fFactor)) {
            kVelocity += kTarget * (m_fAirFriction * fFactor);
        }
    }
}

NiObject* NiPSysAirFieldModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysAirFieldModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->SetDirection(m_kDirection);
    pkClone->m_fAirFriction = m_fAirFriction;
    pkClone->m_fInheritVelocity = m_fInheritVelocity;
    pkClone->m_bInheritRotation = m_bInheritRotation;
    pkClone->m_bComponentOnly = m_bComponentOnly;
    pkClone->m_bEnableSpread = m_bEnableSpread;
    pkClone->m_fSpread = m_fSpread;
    return pkClone;
}

void NiPSysAirFieldModifier::LoadBinary(NiStream& kStream) {
    NiPSysFieldModifier::LoadBinary(kStream);
    NiPoint3 kDirection;
    kDirection.LoadBinary(kStream);
    SetDirection(kDirection);
    NiStreamLoadBinary(kStream, m_fAirFriction);
    NiStreamLoadBinary(kStream, m_fInheritVelocity);
    NiStreamLoadBinary(kStream, m_bInheritRotation);
    NiStreamLoadBinary(kStream, m_bComponentOnly);
    NiStreamLoadBinary(kStream, m_bEnableSpread);
    NiStreamLoadBinary(kStream, m_fSpread);
}

void NiPSysAirFieldModifier::SaveBinary(NiStream& kStream) {
    NiPSysFieldModifier::SaveBinary(kStream);
    m_kDirection.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fAirFriction);
    NiStreamSaveBinary(kStream, m_fInheritVelocity);
    NiStreamSaveBinary(kStream, m_bInheritRotation);
    NiStreamSaveBinary(kStream, m_bComponentOnly);
    NiStreamSaveBinary(kStream, m_bEnableSpread);
    NiStreamSaveBinary(kStream, m_fSpread);
}

bool NiPSysAirFieldModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysFieldModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysAirFieldModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysAirFieldModifier*>(pkObject);
    return m_kDirection == pkOther->m_kDirection && m_fAirFriction == pkOther->m_fAirFriction &&
           m_fInheritVelocity == pkOther->m_fInheritVelocity &&
           m_bInheritRotation == pkOther->m_bInheritRotation &&
           m_bComponentOnly == pkOther->m_bComponentOnly && m_bEnableSpread == pkOther->m_bEnableSpread &&
           m_fSpread == pkOther->m_fSpread;
}

void NiPSysAirFieldModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysFieldModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysAirFieldModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiPSysPointLine("Direction", m_kDirection));
    pkStrings->Add(NiPSysPointLine("Unit Direction", m_kUnitDirection));
    pkStrings->Add(NiGetViewerStringFloat("AirFriction", m_fAirFriction));
    pkStrings->Add(NiGetViewerStringFloat("Inherit Velocity", m_fInheritVelocity));
    pkStrings->Add(NiGetViewerStringBool("Inherit Rotation", m_bInheritRotation));
    pkStrings->Add(NiGetViewerStringBool("Component Only", m_bComponentOnly));
    pkStrings->Add(NiGetViewerStringBool("Enable Spread", m_bEnableSpread));
    pkStrings->Add(NiGetViewerStringFloat("Spread", m_fSpread));
}
