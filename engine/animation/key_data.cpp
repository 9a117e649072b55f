#include "engine/animation/key_data.h"

NiImplementRTTI(NiFloatData, NiObject);
NiImplementRTTI(NiBoolData, NiObject);
NiImplementRTTI(NiColorData, NiObject);

NiFloatData::~NiFloatData() { NiFloatKey::DeleteKeys(m_pkKeys, m_eType); }

bool NiFloatData::ReplaceAnim(NiFloatKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
    return NiReplaceKeys(m_pkKeys, m_uiNumKeys, m_eType, m_ucKeySize, pkKeys, uiNumKeys, eType);
}

NiBoolData::~NiBoolData() { NiBoolKey::DeleteKeys(m_pkKeys, m_eType); }

bool NiBoolData::ReplaceAnim(NiBoolKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
    return NiReplaceKeys(m_pkKeys, m_uiNumKeys, m_eType, m_ucKeySize, pkKeys, uiNumKeys, eType);
}

NiColorData::~NiColorData() { NiColorKey::DeleteKeys(m_pkKeys, m_eType); }

bool NiColorData::ReplaceAnim(NiColorKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
    return NiReplaceKeys(m_pkKeys, m_uiNumKeys, m_eType, m_ucKeySize, pkKeys, uiNumKeys, eType);
}
