#include "engine/animation/bool_timeline_interpolator.h"

#include "engine/main/cloning_process.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiBoolTimelineInterpolator, NiBoolInterpolator);
NiImplementCreateObject(NiBoolTimelineInterpolator);

bool NiBoolTimelineInterpolator::Update(float fTime, NiObjectNET*, bool& bValue) {
    if (fTime == m_fLastTime) {
        bValue = m_kValue != NiBoolInterpValue::INVALID && m_kValue != 0;
        return m_kValue != NiBoolInterpValue::INVALID;
    }
    std::uint32_t uiNumKeys = 0;
    NiAnimationKey::KeyType eType = NiAnimationKey::NULLKEY;
    std::uint8_t ucSize = 0;
    NiAnimationKey* pkKeys = m_spData ? m_spData->GetKeys(uiNumKeys, eType, ucSize) : nullptr;
    if (pkKeys && uiNumKeys > 0) {
        std::uint32_t uiPrevious = m_uiCachedIndex;
        m_uiPreviousIdx = uiPrevious;
        bool bKey = NiEvaluateBoolKeys(fTime, pkKeys, eType, uiNumKeys, m_uiCachedIndex, ucSize);
        // At or past the last key the lookup answers without moving its
        // index: the position is the last key then.
        if (fTime >= NiAnimationKey::GetKeyAt(pkKeys, uiNumKeys - 1, ucSize)->m_fTime) {
            m_uiCachedIndex = uiNumKeys - 1;
        }
        std::uint8_t ucKey = bKey ? 1 : 0;
        std::uint8_t ucResult = ucKey;
        if (ucKey == m_ucPreviousValue) {
            // A key of the other value stepped over since the last update.
            std::uint32_t uiNew = m_uiCachedIndex;
            auto IsOpposite = [&](std::uint32_t i) {
                return (static_cast<NiBoolKey*>(NiAnimationKey::GetKeyAt(pkKeys, i, ucSize))->m_bBool
                            ? 1
                            : 0) != ucKey;
            };
            bool bFound = false;
            if (uiNew >= uiPrevious + 1 || uiNew == uiPrevious) {
                for (std::uint32_t i = uiPrevious + 1; i < uiNew && i < uiNumKeys && !bFound; ++i) {
                    bFound = IsOpposite(i);
                }
            } else {
                // Moved back past the end: the keys after the previous
                // position, then those before the new one.
                for (std::uint32_t i = uiPrevious + 1; i < uiNumKeys && !bFound; ++i) {
                    bFound = IsOpposite(i);
                }
                for (std::uint32_t i = 0; i < uiNew && i < uiNumKeys && !bFound; ++i) {
                    bFound = IsOpposite(i);
                }
            }
            if (bFound) {
                ucResult = ucKey ? 0 : 1;
            }
        }
        m_kValue = ucResult;
        m_ucPreviousValue = ucKey;
    }
    if (m_kValue == NiBoolInterpValue::INVALID) {
        bValue = false;
        return false;
    }
    bValue = m_kValue != 0;
    m_fLastTime = fTime;
    return true;
}

NiObject* NiBoolTimelineInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBoolTimelineInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiBoolTimelineInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBoolInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBoolTimelineInterpolator::ms_RTTI.GetName()));
}
