#include "engine/particles/psys_spawn_modifier.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_helpers.h"
#include "engine/particles/psys_random.h"

#include <cmath>

NiImplementRTTI(NiPSysSpawnModifier, NiPSysModifier);
NiImplementCreateObject(NiPSysSpawnModifier);

NiObject* NiPSysSpawnModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysSpawnModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->m_usNumSpawnGenerations = m_usNumSpawnGenerations;
    pkClone->m_fPercentageSpawned = m_fPercentageSpawned;
    pkClone->m_usMinNumToSpawn = m_usMinNumToSpawn;
    pkClone->m_usMaxNumToSpawn = m_usMaxNumToSpawn;
    pkClone->m_fSpawnSpeedChaos = m_fSpawnSpeedChaos;
    pkClone->m_fSpawnDirChaos = m_fSpawnDirChaos;
    pkClone->m_fLifeSpan = m_fLifeSpan;
    pkClone->m_fLifeSpanVar = m_fLifeSpanVar;
    return pkClone;
}

void NiPSysSpawnModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usNumSpawnGenerations);
    NiStreamLoadBinary(kStream, m_fPercentageSpawned);
    NiStreamLoadBinary(kStream, m_usMinNumToSpawn);
    NiStreamLoadBinary(kStream, m_usMaxNumToSpawn);
    NiStreamLoadBinary(kStream, m_fSpawnSpeedChaos);
    NiStreamLoadBinary(kStream, m_fSpawnDirChaos);
    NiStreamLoadBinary(kStream, m_fLifeSpan);
    NiStreamLoadBinary(kStream, m_fLifeSpanVar);
}

void NiPSysSpawnModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usNumSpawnGenerations);
    NiStreamSaveBinary(kStream, m_fPercentageSpawned);
    NiStreamSaveBinary(kStream, m_usMinNumToSpawn);
    NiStreamSaveBinary(kStream, m_usMaxNumToSpawn);
    NiStreamSaveBinary(kStream, m_fSpawnSpeedChaos);
    NiStreamSaveBinary(kStream, m_fSpawnDirChaos);
    NiStreamSaveBinary(kStream, m_fLifeSpan);
    NiStreamSaveBinary(kStream, m_fLifeSpanVar);
}

bool NiPSysSpawnModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysSpawnModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysSpawnModifier*>(pkObject);
    return m_usNumSpawnGenerations == pkOther->m_usNumSpawnGenerations &&
           m_fPercentageSpawned == pkOther->m_fPercentageSpawned &&
           m_usMinNumToSpawn == pkOther->m_usMinNumToSpawn &&
           m_usMaxNumToSpawn == pkOther->m_usMaxNumToSpawn &&
           m_fSpawnSpeedChaos == pkOther->m_fSpawnSpeedChaos &&
           m_fSpawnDirChaos == pkOther->m_fSpawnDirChaos && m_fLifeSpan == pkOther->m_fLifeSpan &&
           m_fLifeSpanVar == pkOther->m_fLifeSpanVar;
}

void NiPSysSpawnModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysSpawnModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiAllocFormat("%s = %hu", "Num Spawn Generations", m_usNumSpawnGenerations));
    pkStrings->Add(NiGetViewerStringFloat("Percentage Spawned", m_fPercentageSpawned));
    pkStrings->Add(NiAllocFormat("%s = %hu", "Min Num to Spawn", m_usMinNumToSpawn));
    pkStrings->Add(NiAllocFormat("%s = %hu", "Max Num to Spawn", m_usMaxNumToSpawn));
    pkStrings->Add(NiGetViewerStringFloat("Spawn Speed Chaos", m_fSpawnSpeedChaos));
    pkStrings->Add(NiGetViewerStringFloat("Spawn Dir Chaos", m_fSpawnDirChaos));
    pkStrings->Add(NiGetViewerStringFloat("Life Span", m_fLifeSpan));
    pkStrings->Add(NiGetViewerStringFloat("Life Span Variation", m_fLifeSpanVar));
}

void NiPSysSpawnModifier::SpawnParticles(float fTime, float fSpawnTime, std::uint16_t usIndex,
                                         NiParticleSystem* pkParentSystem) {
    NiPSysData* pkParentData = pkParentSystem ? pkParentSystem->GetPSysData() : nullptr;
    if (!pkParentData || !pkParentData->GetParticleInfo() ||
        usIndex >= pkParentData->GetActiveVertexCount()) {
        return;
    }
    if (pkParentData->GetParticleInfo()[usIndex].m_usGeneration >= m_usNumSpawnGenerations) {
        return;
    }
    if (m_fPercentageSpawned < NiPSysUnitDraw()) {
        return;
    }
    // A maximum below the minimum counts as the minimum.
    const int iRange = m_usMaxNumToSpawn > m_usMinNumToSpawn ? m_usMaxNumToSpawn - m_usMinNumToSpawn : 0;
    const float fX = static_cast<float>(iRange) * NiPSysUnitDraw();
    int iExtra = static_cast<int>(fX);
    if (std::fmod(fX, 1.0f) > 0.5f) {
        ++iExtra;
    }
    std::uint16_t usCount = static_cast<std::uint16_t>(m_usMinNumToSpawn + iExtra);
    if (usCount == 0) {
        usCount = 1;
    }
    for (std::uint16_t i = 0; i < usCount; ++i) {
        SpawnParticle(fTime, fSpawnTime, usIndex, pkParentSystem);
    }
}

void NiPSysSpawnModifier::SpawnParticle(float fTime, float fSpawnTime, std::uint16_t usIndex,
                                        NiParticleSystem* pkParentSystem) {
    NiParticleSystem* pkSystem = m_pkTarget;
    NiPSysData* pkData = pkSystem ? pkSystem->GetPSysData() : nullptr;
    NiPSysData* pkParentData = pkParentSystem ? pkParentSystem->GetPSysData() : nullptr;
    if (!pkData || !pkParentData || !pkData->GetParticleInfo() || !pkData->GetVertices() ||
        !pkParentData->GetParticleInfo() || !pkParentData->GetVertices() ||
        usIndex >= pkParentData->GetActiveVertexCount()) {
        return;
    }
    const NiParticleInfo kParent = pkParentData->GetParticleInfo()[usIndex];
    NiPoint3 kPosition = pkParentData->GetVertices()[usIndex];
    NiPoint3 kVelocity = kParent.m_kVelocity;
    if (pkParentSystem != pkSystem) {
        const NiTransform kToSystem = NiPSysObjectTransform(pkSystem, pkParentSystem);
        kPosition = kToSystem * kPosition;
        kVelocity = kToSystem.m_Rotate * kVelocity;
    }
    const std::uint16_t usChild = pkData->AddParticle();
    if (usChild == NiPSysData::NO_ROOM) {
        return;
    }
    const float fAge = fTime - fSpawnTime;
    const double vx = kVelocity.x;
    const double vy = kVelocity.y;
    const double vz = kVelocity.z;
    const double dPlanarSqr = vx * vx + vy * vy;
    const double dLength = std::sqrt(dPlanarSqr + vz * vz);
    const float fSpeed = static_cast<float>(dLength) * (1.0f + m_fSpawnSpeedChaos * NiPSysUnitDraw());
    const float fDeclination = m_fSpawnDirChaos * NiPSysUnitDraw() * 3.1415927f;
    const float fPlanar = NiPSysUnitDraw() * 6.2831855f;
    const double dx = std::cos(fPlanar) * std::sin(fDeclination);
    const double dy = std::sin(fPlanar) * std::sin(fDeclination);
    const double dz = std::cos(fDeclination);
    // Turn d from +Z onto the parent's direction (Rodrigues form with
    // K = [v]x for the axis Z x v, unnormalised).
    double ax = dx;
    double ay = dy;
    double az = dz;
    // s is the z component of d x v with its sign flipped.
    const double cx = dy * vz - dz * vy;
    const double cy = dz * vx - dx * vz;
    const double s = vy * cx - vx * cy;
    if (dLength > 0.0 && (s > 0.0001 || s < -0.0001) && dPlanarSqr > 0.0) {
        const double dSign = s > 0.0 ? 1.0 : -1.0;
        const double h = (dLength - vz) / dPlanarSqr;
        // K d with rows (0, 0, -vx), (0, 0, -vy), (vx, vy, 0).
        const double kx = -vx * dz;
        const double ky = -vy * dz;
        const double kz = vx * dx + vy * dy;
        // K^2 d = K (K d).
        const double k2x = -vx * kz;
        const double k2y = -vy * kz;
        const double k2z = vx * kx + vy * ky;
        ax = dx + dSign * kx / dLength + h * k2x / dLength;
        ay = dy + dSign * ky / dLength + h * k2y / dLength;
        az = dz + dSign * kz / dLength + h * k2z / dLength;
    } else if (!(s > 0.0001 || s < -0.0001) && vz < 0.0) {
        ax = -dx;
        ay = -dy;
        az = -dz;
    }
    NiParticleInfo& kChild = pkData->GetParticleInfo()[usChild];
    kChild.m_kVelocity = NiPoint3(static_cast<float>(fSpeed * ax), static_cast<float>(fSpeed * ay),
                                  static_cast<float>(fSpeed * az));
    kChild.m_fAge = fAge;
    kChild.m_fLifeSpan = m_fLifeSpan + m_fLifeSpanVar * NiPSysCentredDraw();
    kChild.m_usGeneration = static_cast<std::uint16_t>(kParent.m_usGeneration + 1);
    pkData->GetVertices()[usChild] = kPosition;
    if (pkData->GetColors() && pkParentData->GetColors()) {
        pkData->GetColors()[usChild] = pkParentData->GetColors()[usIndex];
    }
    if (pkData->GetRadii() && pkParentData->GetRadii()) {
        pkData->GetRadii()[usChild] = pkParentData->GetRadii()[usIndex];
    }
    if (pkData->GetSizes() && pkParentData->GetSizes()) {
        pkData->GetSizes()[usChild] = pkParentData->GetSizes()[usIndex];
    }
    if (pkData->GetRotationAngles() && pkParentData->GetRotationAngles()) {
        pkData->GetRotationAngles()[usChild] = pkParentData->GetRotationAngles()[usIndex];
    }
    if (pkData->GetRotationSpeeds() && pkParentData->GetRotationSpeeds()) {
        pkData->GetRotationSpeeds()[usChild] = pkParentData->GetRotationSpeeds()[usIndex];
    }
    if (pkData->GetRotationAxes() && pkParentData->GetRotationAxes()) {
        pkData->GetRotationAxes()[usChild] = pkParentData->GetRotationAxes()[usIndex];
    }
    kChild.m_fLastUpdate = fTime - fAge;
    pkSystem->InitializeParticle(usChild);
}
