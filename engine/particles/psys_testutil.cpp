#include "engine/particles/psys_testutil.h"

NiParticleSystem* NiMakeTestSystem(std::uint16_t usCapacity, bool bHasColors, bool bHasRotations) {
    auto* pkSystem = new NiParticleSystem;
    pkSystem->SetModelData(new NiPSysData(usCapacity, bHasColors, bHasRotations));
    return pkSystem;
}

std::uint16_t NiAddTestParticle(NiPSysData* pkData, const NiTestParticle& kParticle) {
    const std::uint16_t usIndex = pkData->GetActiveVertexCount();
    pkData->GetVertices()[usIndex] = kParticle.m_kPosition;
    NiParticleInfo& kInfo = pkData->GetParticleInfo()[usIndex];
    kInfo.m_kVelocity = kParticle.m_kVelocity;
    kInfo.m_fAge = kParticle.m_fAge;
    kInfo.m_fLifeSpan = kParticle.m_fLifeSpan;
    kInfo.m_fLastUpdate = kParticle.m_fLastUpdate;
    kInfo.m_usGeneration = kParticle.m_usGeneration;
    pkData->SetActiveVertexCount(static_cast<std::uint16_t>(usIndex + 1));
    return usIndex;
}
