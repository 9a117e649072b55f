#include "engine/particles/psys_life_modifiers.h"

#include "engine/main/stream.h"
#include "engine/main/ni_math.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_helpers.h"
#include "engine/particles/psys_random.h"
#include "engine/particles/psys_spawn_modifier.h"

#include <cmath>

NiImplementRTTI(NiPSysPositionModifier, NiPSysModifier);
NiImplementRTTI(NiPSysAgeDeathModifier, NiPSysModifier);
NiImplementRTTI(NiPSysGrowFadeModifier, NiPSysModifier);
NiImplementRTTI(NiPSysColorModifier, NiPSysModifier);
NiImplementRTTI(NiPSysRotationModifier, NiPSysModifier);
NiImplementCreateObject(NiPSysPositionModifier);
NiImplementCreateObject(NiPSysAgeDeathModifier);
NiImplementCreateObject(NiPSysGrowFadeModifier);
NiImplementCreateObject(NiPSysColorModifier);
NiImplementCreateObject(NiPSysRotationModifier);

// ------------------------------------------------------------ position

void NiPSysPositionModifier::Update(float fTime, NiPSysData* pkData) {
    if (!pkData || !pkData->GetParticleInfo()) {
        return;
    }
    pkData->ResolveAddedParticles();
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    NiPoint3* pkPositions = pkData->GetVertices();
    const std::uint16_t usCount = pkData->GetActiveVertexCount();
    for (std::uint16_t i = 0; i < usCount; ++i) {
        NiParticleInfo& kInfo = pkInfo[i];
        const float fDt = fTime - kInfo.m_fLastUpdate;
        NiPoint3& kPosition = pkPositions[i];
        kPosition.x += kInfo.m_kVelocity.x * fDt;
        kPosition.y += kInfo.m_kVelocity.y * fDt;
        kPosition.z += kInfo.m_kVelocity.z * fDt;
        kInfo.m_fLastUpdate = fTime;
    }
}

NiObject* NiPSysPositionModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysPositionModifier;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiPSysPositionModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysPositionModifier::ms_RTTI.GetName()));
}

// ------------------------------------------------------------ age and death

void NiPSysAgeDeathModifier::Update(float fTime, NiPSysData* pkData) {
    if (!pkData || !pkData->GetParticleInfo()) {
        return;
    }
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    for (std::uint16_t i = pkData->GetActiveVertexCount(); i-- > 0;) {
        NiParticleInfo& kInfo = pkInfo[i];
        kInfo.m_fAge += fTime - kInfo.m_fLastUpdate;
        if (kInfo.m_fLifeSpan < kInfo.m_fAge) {
            if (m_bSpawnOnDeath && m_pkSpawnModifier) {
                m_pkSpawnModifier->SpawnParticles(fTime, fTime - (kInfo.m_fAge - kInfo.m_fLifeSpan), i,
                                                  m_pkTarget);
            }
            pkData->RemoveParticle(i);
        }
    }
}

NiObject* NiPSysAgeDeathModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysAgeDeathModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_bSpawnOnDeath = m_bSpawnOnDeath;
    pkClone->m_pkSpawnModifier = m_pkSpawnModifier;
    return pkClone;
}

void NiPSysAgeDeathModifier::ProcessClone(NiCloningProcess& kCloning) {
    NiPSysModifier::ProcessClone(kCloning);
    auto* pkClone = static_cast<NiPSysAgeDeathModifier*>(NiPSysCloneOf(kCloning, this));
    if (pkClone && pkClone != this) {
        pkClone->m_pkSpawnModifier =
            static_cast<NiPSysSpawnModifier*>(NiPSysClonedOrSame(kCloning, m_pkSpawnModifier));
    }
}

void NiPSysAgeDeathModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_bSpawnOnDeath);
    kStream.ReadLinkID();
}

void NiPSysAgeDeathModifier::LinkObject(NiStream& kStream) {
    NiPSysModifier::LinkObject(kStream);
    m_pkSpawnModifier = kStream.GetLinkedObject<NiPSysSpawnModifier>();
}

void NiPSysAgeDeathModifier::AfterLink(NiStream& kStream) {
    NiPSysModifier::AfterLink(kStream);
    if (m_pkSpawnModifier && !NiPSysIsHeldModifier(kStream, m_pkSpawnModifier)) {
        m_pkSpawnModifier = nullptr;
        kStream.SetLoadFailed("age-death modifier: spawn modifier of no system the file holds");
    }
}

void NiPSysAgeDeathModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_bSpawnOnDeath);
    kStream.SaveLinkID(m_pkSpawnModifier);
}

bool NiPSysAgeDeathModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysAgeDeathModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysAgeDeathModifier*>(pkObject);
    if (m_bSpawnOnDeath != pkOther->m_bSpawnOnDeath) {
        return false;
    }
    if (!m_pkSpawnModifier || !pkOther->m_pkSpawnModifier) {
        return !m_pkSpawnModifier && !pkOther->m_pkSpawnModifier;
    }
    return m_pkSpawnModifier->IsEqual(pkOther->m_pkSpawnModifier);
}

void NiPSysAgeDeathModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysAgeDeathModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("Spawn on Death", m_bSpawnOnDeath));
    pkStrings->Add(
        NiGetViewerStringText("Spawn Modifier", m_pkSpawnModifier && m_pkSpawnModifier->GetName().Exists()
                                                    ? m_pkSpawnModifier->GetName().c_str()
                                                    : "None"));
}

// ------------------------------------------------------------ grow and fade

void NiPSysGrowFadeModifier::Update(float, NiPSysData* pkData) {
    if (!pkData || !pkData->GetParticleInfo() || !pkData->GetSizes()) {
        return;
    }
    const NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    float* pfSizes = pkData->GetSizes();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        const NiParticleInfo& kInfo = pkInfo[i];
        float fGrow = 1.0f;
        if (kInfo.m_usGeneration == m_usGrowGeneration && kInfo.m_fAge < m_fGrowTime && m_fGrowTime != 0.0f) {
            fGrow = kInfo.m_fAge / m_fGrowTime;
        }
        float fFade = 1.0f;
        const float fLeft = kInfo.m_fLifeSpan - kInfo.m_fAge;
        if (kInfo.m_usGeneration == m_usFadeGeneration && fLeft < m_fFadeTime && m_fFadeTime != 0.0f) {
            fFade = fLeft / m_fFadeTime;
        }
        float fSize = fGrow < fFade ? fGrow : fFade;
        pfSizes[i] = fSize < 0.0001f ? 0.0001f : fSize;
    }
}

NiObject* NiPSysGrowFadeModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysGrowFadeModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_fGrowTime = m_fGrowTime;
    pkClone->m_usGrowGeneration = m_usGrowGeneration;
    pkClone->m_fFadeTime = m_fFadeTime;
    pkClone->m_usFadeGeneration = m_usFadeGeneration;
    return pkClone;
}

void NiPSysGrowFadeModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fGrowTime);
    NiStreamLoadBinary(kStream, m_usGrowGeneration);
    NiStreamLoadBinary(kStream, m_fFadeTime);
    NiStreamLoadBinary(kStream, m_usFadeGeneration);
}

void NiPSysGrowFadeModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fGrowTime);
    NiStreamSaveBinary(kStream, m_usGrowGeneration);
    NiStreamSaveBinary(kStream, m_fFadeTime);
    NiStreamSaveBinary(kStream, m_usFadeGeneration);
}

bool NiPSysGrowFadeModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysGrowFadeModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysGrowFadeModifier*>(pkObject);
    return m_fGrowTime == pkOther->m_fGrowTime && m_usGrowGeneration == pkOther->m_usGrowGeneration &&
           m_fFadeTime == pkOther->m_fFadeTime && m_usFadeGeneration == pkOther->m_usFadeGeneration;
}

void NiPSysGrowFadeModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysGrowFadeModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("Grow Time", m_fGrowTime));
    pkStrings->Add(NiAllocFormat("%s = %hu", "Grow Generation", m_usGrowGeneration));
    pkStrings->Add(NiGetViewerStringFloat("Fade Time", m_fFadeTime));
    pkStrings->Add(NiAllocFormat("%s = %hu", "Fade Generation", m_usFadeGeneration));
}

// ------------------------------------------------------------ colour

void NiPSysColorModifier::SetColorData(NiColorData* pkColorData) {
    m_spColorData = pkColorData;
    m_fFirstKeyTime = 0.0f;
    m_fLastKeyTime = 0.0f;
    if (pkColorData && pkColorData->GetNumKeys() > 0) {
        m_fFirstKeyTime = pkColorData->GetKeyAt(0)->m_fTime;
        m_fLastKeyTime = pkColorData->GetKeyAt(pkColorData->GetNumKeys() - 1)->m_fTime;
    }
}

void NiPSysColorModifier::Update(float, NiPSysData* pkData) {
    if (!pkData || !pkData->GetColors() || !pkData->GetParticleInfo() || !m_spColorData ||
        m_spColorData->GetNumKeys() == 0) {
        return;
    }
    const NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    NiColorA* pkColors = pkData->GetColors();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        float fLife = pkInfo[i].m_fAge / pkInfo[i].m_fLifeSpan;
        if (!std::isfinite(fLife)) {
            continue;  // no life span: no place on the keys
        }
        fLife = fLife < m_fFirstKeyTime ? m_fFirstKeyTime : fLife;
        fLife = fLife > m_fLastKeyTime ? m_fLastKeyTime : fLife;
        std::uint32_t uiLastIdx = 0;
        pkColors[i] =
            NiEvaluateColorKeys(fLife, m_spColorData->GetKeys(), m_spColorData->GetKeyType(),
                                m_spColorData->GetNumKeys(), uiLastIdx, m_spColorData->GetKeySize());
    }
}

NiObject* NiPSysColorModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysColorModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->SetColorData(m_spColorData);
    return pkClone;
}

void NiPSysColorModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    kStream.ReadLinkID();
}

void NiPSysColorModifier::LinkObject(NiStream& kStream) {
    NiPSysModifier::LinkObject(kStream);
    SetColorData(kStream.GetLinkedObject<NiColorData>());
}

bool NiPSysColorModifier::RegisterStreamables(NiStream& kStream) {
    if (!NiPSysModifier::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spColorData) {
        m_spColorData->RegisterStreamables(kStream);
    }
    return true;
}

void NiPSysColorModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    kStream.SaveLinkID(m_spColorData);
}

bool NiPSysColorModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysColorModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysColorModifier*>(pkObject);
    if (!m_spColorData || !pkOther->m_spColorData) {
        return !m_spColorData && !pkOther->m_spColorData;
    }
    return m_spColorData->IsEqual(pkOther->m_spColorData);
}

void NiPSysColorModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysColorModifier::ms_RTTI.GetName()));
    if (m_spColorData) {
        m_spColorData->GetViewerStrings(pkStrings);
    }
}

// ------------------------------------------------------------ rotation

void NiPSysRotationModifier::InitializeParticle(NiPSysData* pkData, std::uint16_t usIndex) {
    if (!pkData) {
        return;
    }
    if (NiPoint3* pkAxes = pkData->GetRotationAxes()) {
        if (m_bRandomInitialAxis) {
            const float fTheta = 3.1415927f * NiPSysUnitDraw();
            const float fCos = std::cos(fTheta);
            const float fSin = std::sqrt(1.0f - fCos * fCos);
            const float fPhi = 6.2831855f * NiPSysUnitDraw();
            pkAxes[usIndex] = NiPoint3(std::cos(fPhi) * fSin, std::sin(fPhi) * fSin, fCos);
        } else {
            pkAxes[usIndex] = m_kInitialAxis;
        }
    }
    if (float* pfAngles = pkData->GetRotationAngles()) {
        pfAngles[usIndex] = m_fInitialRotAngle + m_fInitialRotAngleVar * NiPSysSymmetricDraw();
        float fSpeed = m_fInitialRotSpeed + m_fInitialRotSpeedVar * NiPSysSymmetricDraw();
        if (m_bRandomRotSpeedSign && !(NiPSysUnitDraw() > 0.5f)) {
            fSpeed = -fSpeed;
        }
        if (float* pfSpeeds = pkData->GetRotationSpeeds()) {
            pfSpeeds[usIndex] = fSpeed;
        }
    }
}

void NiPSysRotationModifier::Update(float fTime, NiPSysData* pkData) {
    if (!pkData || !pkData->GetRotationAngles() || !pkData->GetRotationSpeeds() ||
        !pkData->GetParticleInfo()) {
        return;
    }
    static const float s_fTenPi = 3.1415927f * 10.0f;
    const NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    float* pfAngles = pkData->GetRotationAngles();
    const float* pfSpeeds = pkData->GetRotationSpeeds();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        float fAngle = pfAngles[i] + (fTime - pkInfo[i].m_fLastUpdate) * pfSpeeds[i];
        if (fAngle > s_fTenPi) {
            fAngle = 0.0f;
        } else {
            while (fAngle > 6.2831855f) {
                fAngle -= 6.2831855f;
            }
        }
        pfAngles[i] = fAngle;
    }
}

NiObject* NiPSysRotationModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysRotationModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_fInitialRotSpeed = m_fInitialRotSpeed;
    pkClone->m_fInitialRotSpeedVar = m_fInitialRotSpeedVar;
    pkClone->m_fInitialRotAngle = m_fInitialRotAngle;
    pkClone->m_fInitialRotAngleVar = m_fInitialRotAngleVar;
    pkClone->m_kInitialAxis = m_kInitialAxis;
    pkClone->m_bRandomInitialAxis = m_bRandomInitialAxis;
    pkClone->m_bRandomRotSpeedSign = m_bRandomRotSpeedSign;
    return pkClone;
}

void NiPSysRotationModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fInitialRotSpeed);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 0, 0, 2)) {
        NiStreamLoadBinary(kStream, m_fInitialRotSpeedVar);
        NiStreamLoadBinary(kStream, m_fInitialRotAngle);
        NiStreamLoadBinary(kStream, m_fInitialRotAngleVar);
        NiStreamLoadBinary(kStream, m_bRandomRotSpeedSign);
    }
    NiStreamLoadBinary(kStream, m_bRandomInitialAxis);
    m_kInitialAxis.LoadBinary(kStream);
}

void NiPSysRotationModifier::AfterLink(NiStream& kStream) {
    NiPSysModifier::AfterLink(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 0, 0, 2) || !m_pkTarget) {
        return;
    }
    NiPSysData* pkData = m_pkTarget->GetPSysData();
    if (pkData && pkData->GetRotationSpeeds()) {
        for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
            pkData->GetRotationSpeeds()[i] = m_fInitialRotSpeed;
        }
    }
}

void NiPSysRotationModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fInitialRotSpeed);
    NiStreamSaveBinary(kStream, m_fInitialRotSpeedVar);
    NiStreamSaveBinary(kStream, m_fInitialRotAngle);
    NiStreamSaveBinary(kStream, m_fInitialRotAngleVar);
    NiStreamSaveBinary(kStream, m_bRandomRotSpeedSign);
    NiStreamSaveBinary(kStream, m_bRandomInitialAxis);
    m_kInitialAxis.SaveBinary(kStream);
}

bool NiPSysRotationModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysRotationModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysRotationModifier*>(pkObject);
    return m_fInitialRotSpeed == pkOther->m_fInitialRotSpeed &&
           m_fInitialRotSpeedVar == pkOther->m_fInitialRotSpeedVar &&
           m_fInitialRotAngle == pkOther->m_fInitialRotAngle &&
           m_fInitialRotAngleVar == pkOther->m_fInitialRotAngleVar &&
           m_kInitialAxis == pkOther->m_kInitialAxis &&
           m_bRandomInitialAxis == pkOther->m_bRandomInitialAxis &&
           m_bRandomRotSpeedSign == pkOther->m_bRandomRotSpeedSign;
}

void NiPSysRotationModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysRotationModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("Initial Rotation Speed", m_fInitialRotSpeed));
    pkStrings->Add(NiGetViewerStringFloat("Initial Rotation Speed Variation", m_fInitialRotSpeedVar));
    pkStrings->Add(NiGetViewerStringFloat("Initial Rotation Angle", m_fInitialRotAngle));
    pkStrings->Add(NiGetViewerStringFloat("Initial Rotation Angle Variation", m_fInitialRotAngleVar));
    pkStrings->Add(
        NiGetViewerStringPoint("Initial Axis", m_kInitialAxis.x, m_kInitialAxis.y, m_kInitialAxis.z));
    pkStrings->Add(NiGetViewerStringBool("Random Initial Axis", m_bRandomInitialAxis));
    pkStrings->Add(NiGetViewerStringBool("Random Rot Speed Sign", m_bRandomRotSpeedSign));
}
