#include "engine/particles/psys_spawn_modifier.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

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
