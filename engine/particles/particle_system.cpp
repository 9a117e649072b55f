#include "engine/particles/particle_system.h"

NiImplementRTTI(NiParticleSystem, NiParticles);
NiImplementRTTI(NiMeshParticleSystem, NiParticleSystem);

NiParticleSystem::~NiParticleSystem() { m_kModifierList.RemoveAll(); }

void NiParticleSystem::AddModifier(NiPSysModifier* pkModifier) {
    if (pkModifier) {
        m_kModifierList.AddTail(pkModifier);
    }
}

NiPSysModifier* NiParticleSystem::GetModifierByName(const NiSharedString& kName) const {
    for (NiTListIterator kPos = m_kModifierList.GetHeadPos(); kPos; kPos = m_kModifierList.GetNextPos(kPos)) {
        NiPSysModifier* pkModifier = m_kModifierList.Get(kPos);
        if (pkModifier && pkModifier->GetName() == kName) {
            return pkModifier;
        }
    }
    return nullptr;
}
