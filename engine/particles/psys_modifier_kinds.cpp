#include "engine/particles/psys_modifier_kinds.h"

NiImplementRTTI(NiPSysColorModifier, NiPSysModifier);
NiImplementRTTI(NiPSysColliderManager, NiPSysModifier);
NiImplementRTTI(NiPSysEmitter, NiPSysModifier);
NiImplementRTTI(NiPSysMeshEmitter, NiPSysEmitter);
NiImplementRTTI(NiPSysMeshUpdateModifier, NiPSysModifier);

void NiPSysColorModifier::SetColorData(NiColorData* pkColorData) {
    m_spColorData = pkColorData;
    m_fFirstKeyTime = 0.0f;
    m_fLastKeyTime = 0.0f;
    if (pkColorData && pkColorData->GetNumKeys() > 0) {
        m_fFirstKeyTime = pkColorData->GetKeyAt(0)->m_fTime;
        m_fLastKeyTime = pkColorData->GetKeyAt(pkColorData->GetNumKeys() - 1)->m_fTime;
    }
}
