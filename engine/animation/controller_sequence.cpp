#include "engine/animation/controller_sequence.h"

#include <algorithm>
#include <cmath>
#include <cstring>

NiImplementRTTI(NiControllerSequence, NiObject);
NiImplementCreateObject(NiControllerSequence);

namespace ni_sequence_time {

constexpr float UNSET = -FLT_MAX;

// A quotient that is a time: none (UNSET) when the divisor is 0 or the
// result is not finite, so that no NaN or infinity reaches a clock.
float Divide(float fNumerator, float fDenominator) {
    if (fDenominator == 0.0f || fNumerator == UNSET) {
        return UNSET;
    }
    float fResult = fNumerator / fDenominator;
    return std::isfinite(fResult) ? fResult : UNSET;
}

bool IsMorphKey(const char* pcText) { return pcText && std::strncmp(pcText, "morph:", 6) == 0; }

}  // namespace ni_sequence_time

using ni_sequence_time::UNSET;

NiControllerSequence::NiControllerSequence(const NiSharedString& kName, std::uint32_t uiItemCapacity,
                                           std::uint32_t uiGrowBy)
    : m_kName(kName), m_uiItemGrowBy(uiGrowBy) {
    ResizeItems(uiItemCapacity);
}

NiControllerSequence::~NiControllerSequence() = default;

bool NiControllerSequence::ResizeItems(std::uint32_t uiCapacity) {
    m_kItems.resize(uiCapacity);
    m_kTags.resize(uiCapacity);
    m_uiItemCapacity = uiCapacity;
    return true;
}

void NiControllerSequence::AddStateListener(NiSequenceStateListener* pkListener) {
    if (pkListener && std::find(m_kStateListeners.begin(), m_kStateListeners.end(), pkListener) ==
                          m_kStateListeners.end()) {
        m_kStateListeners.push_back(pkListener);
    }
}

void NiControllerSequence::RemoveStateListener(NiSequenceStateListener* pkListener) {
    auto it = std::find(m_kStateListeners.begin(), m_kStateListeners.end(), pkListener);
    if (it != m_kStateListeners.end()) {
        m_kStateListeners.erase(it);
    }
}

void NiControllerSequence::SetState(PlayState eState, bool bNotify) {
    m_ePlayState = eState;
    if (!bNotify) {
        return;
    }
    for (std::size_t i = 0; i < m_kStateListeners.size(); ++i) {
        m_kStateListeners[i]->PlayStateChanged(this, eState);
    }
}

// ------------------------------------------------------------------- times

float NiControllerSequence::ComputeKeyTime(float fLocalTime, bool bStore) {
    float fPrevious = 0.0f;
    float fDelta = fLocalTime;
    if (m_fLastTime != UNSET) {
        fPrevious = m_fUnwrappedTime;
        fDelta = fLocalTime - m_fLastTime;
    }
    float fScaled = m_fFrequency * fDelta + fPrevious;
    float fKey = fScaled;
    if (m_eCycle == LOOP) {
        float fSpan = m_fKeyRangeEnd - m_fKeyRangeStart;
        if (fSpan == 0.0f) {
            fKey = m_fKeyRangeStart;
        } else if (fScaled != m_fKeyRangeEnd && std::isfinite(fSpan)) {
            fKey = std::fmod(fScaled - m_fKeyRangeStart, fSpan) + m_fKeyRangeStart;
            if (fKey < m_fKeyRangeStart) {
                fKey += fSpan;
            }
        }
    }
    if (fKey > m_fKeyRangeEnd) {
        fKey = m_fKeyRangeEnd;
    } else if (fKey < m_fKeyRangeStart) {
        fKey = m_fKeyRangeStart;
    }
    if (bStore) {
        m_fUnwrappedTime = fScaled;
        m_fLastTime = fLocalTime;
        m_fLastKeyTime = fKey;
    }
    return fKey;
}

// ------------------------------------------------------------- activation

bool NiControllerSequence::SyncChainContains(const NiControllerSequence* pkSequence) const {
    // The chain is walked at most as many steps as a chain without a cycle
    // can have; a longer walk means a cycle that does not pass through
    // pkSequence, which cannot be extended safely either.
    const NiControllerSequence* pkLink = m_pkTimeSyncSequence;
    for (std::uint32_t i = 0; pkLink && i < 4096; ++i) {
        if (pkLink == pkSequence) {
            return true;
        }
        pkLink = pkLink->m_pkTimeSyncSequence;
    }
    return pkLink != nullptr;
}

void NiControllerSequence::AttachInterpolators(std::int8_t cPriority) {
    for (auto& kItem : m_kItems) {
        if (kItem.m_spInterpolator && kItem.m_pkBlender) {
            kItem.m_ucBlendItem = kItem.m_pkBlender->AddItem(kItem.m_spInterpolator, 0.0f, cPriority, 1.0f);
        }
    }
}

void NiControllerSequence::DetachInterpolators() {
    for (auto& kItem : m_kItems) {
        if (kItem.m_pkBlender) {
            kItem.m_pkBlender->RemoveItem(kItem.m_ucBlendItem);
        }
    }
}

bool NiControllerSequence::Activate(std::int8_t cPriority, bool bStartOver, float fWeight, float fEaseInTime,
                                    NiControllerSequence* pkTimeSyncSequence, bool bTransition) {
    if (m_ePlayState != STOPPED) {
        return false;
    }
    if (pkTimeSyncSequence) {
        if (pkTimeSyncSequence == this || pkTimeSyncSequence->SyncChainContains(this) ||
            !SharesSyncKeys(pkTimeSyncSequence)) {
            return false;
        }
    }
    m_pkTimeSyncSequence = pkTimeSyncSequence;
    AttachInterpolators(cPriority);
    m_fWeight = fWeight;
    PlayState eState = PLAYING;
    if (fEaseInTime > 0.0f) {
        m_fStartTime = UNSET;
        m_fEndTime = fEaseInTime;
        eState = bTransition ? TRANSITION_DEST : FADING_IN;
    }
    if (bStartOver) {
        m_fTimeOffset = UNSET;
        m_fUnwrappedTime = UNSET;
        m_fLastKeyTime = UNSET;
    }
    m_fLastTime = UNSET;
    SetState(eState, true);
    return true;
}

bool NiControllerSequence::Deactivate(float fEaseOutTime, bool bTransition) {
    if (m_ePlayState == STOPPED) {
        return false;
    }
    if (fEaseOutTime > 0.0f) {
        m_fStartTime = UNSET;
        m_fEndTime = fEaseOutTime;
        SetState(bTransition ? TRANSITION_SOURCE : FADING_OUT, true);
        return true;
    }
    if (m_fLastTime != UNSET && m_fTimeOffset != UNSET) {
        float fElapsed = ni_sequence_time::Divide(m_fUnwrappedTime, m_fFrequency);
        if (fElapsed != UNSET) {
            m_fTimeOffset += fElapsed - m_fLastTime;
        }
    }
    m_fHoldTime = UNSET;
    m_pkTimeSyncSequence = nullptr;
    DetachInterpolators();
    SetState(STOPPED, true);
    return true;
}

void NiControllerSequence::Update(float fTime, bool bUpdateInterpolators) {
    if (m_ePlayState == STOPPED) {
        return;
    }
    if (m_fTimeOffset == UNSET) {
        m_fTimeOffset = -fTime;
    }
    if (m_fStartTime == UNSET) {
        m_fStartTime = fTime;
        m_fEndTime += fTime;
    }
    float fEase = 1.0f;
    float fFade = 1.0f;
    float fLength = m_fEndTime - m_fStartTime;
    switch (m_ePlayState) {
        case FADING_IN:
            if (fTime < m_fEndTime) {
                fEase = (fTime - m_fStartTime) / fLength;
            } else {
                m_ePlayState = PLAYING;
            }
            break;
        case FADING_OUT:
            if (fTime < m_fEndTime) {
                fEase = (m_fEndTime - fTime) / fLength;
            } else {
                Deactivate(0.0f, false);
                return;
            }
            break;
        case MORPH_PENDING:
            if (NiControllerSequence* pkPartner = m_pkTimeSyncSequence) {
                float fKey = ComputeSyncTime(pkPartner, fTime + m_fTimeOffset);
                float fPartnerLocal = ni_sequence_time::Divide(fKey, pkPartner->m_fFrequency);
                if (fPartnerLocal != UNSET) {
                    pkPartner->m_fTimeOffset = fPartnerLocal - fTime;
                }
            }
            m_ePlayState = TRANSITION_SOURCE;
            [[fallthrough]];
        case TRANSITION_SOURCE:
            if (fTime < m_fEndTime) {
                fFade = (m_fEndTime - fTime) / fLength;
            } else {
                Deactivate(0.0f, true);
                return;
            }
            break;
        case TRANSITION_DEST:
            if (fTime < m_fEndTime) {
                fFade = (fTime - m_fStartTime) / fLength;
            } else {
                if (m_fHoldTime != UNSET) {
                    m_fTimeOffset = m_fHoldTime - fTime;
                    m_fHoldTime = UNSET;
                }
                m_ePlayState = PLAYING;
            }
            break;
        default:
            break;
    }
    if (!bUpdateInterpolators) {
        return;
    }

    float fLocal = fTime + m_fTimeOffset;
    if (m_fHoldTime != UNSET) {
        fLocal = m_fHoldTime;
    } else if (NiControllerSequence* pkPartner = m_pkTimeSyncSequence) {
        if (pkPartner->m_fTimeOffset == UNSET || pkPartner->m_fTimeOffset + fTime != pkPartner->m_fLastTime) {
            pkPartner->Update(fTime, false);
        }
        float fKey = pkPartner->ComputeSyncTime(this, fTime + pkPartner->m_fTimeOffset);
        float fSynced = ni_sequence_time::Divide(fKey, m_fFrequency);
        if (fSynced != UNSET) {
            fLocal = fSynced;
        }
    }
    float fKeyTime = ComputeKeyTime(fLocal, true);

    float fItemWeight = m_fWeight * fFade;
    for (auto& kItem : m_kItems) {
        NiBlendInterpolator* pkBlend = kItem.m_pkBlender;
        if (!pkBlend) {
            continue;
        }
        pkBlend->SetItemWeight(kItem.m_ucBlendItem, fItemWeight);
        pkBlend->SetItemEaseFactor(kItem.m_ucBlendItem, fEase);
        pkBlend->SetItemTime(kItem.m_ucBlendItem, fKeyTime);
    }
}

bool NiControllerSequence::BeginMorph(NiControllerSequence* pkSource, float fDuration, float fSourceWeight,
                                      float fDestinationWeight) {
    // The destination must be free before the source is touched: a failed
    // morph must not leave a playing source stopped.
    if (!pkSource || pkSource == this || m_ePlayState != STOPPED) {
        return false;
    }
    pkSource->Deactivate(0.0f, true);
    if (!pkSource->Activate(0, false, fSourceWeight, fDuration, this, true)) {
        return false;
    }
    m_pkTimeSyncSequence = nullptr;
    AttachInterpolators(0);
    m_fWeight = fDestinationWeight;
    PlayState eState = PLAYING;
    if (fDuration > 0.0f) {
        m_fStartTime = UNSET;
        m_fEndTime = fDuration;
        eState = TRANSITION_DEST;
    }
    m_fTimeOffset = UNSET;
    m_fUnwrappedTime = UNSET;
    m_fLastKeyTime = UNSET;
    m_fLastTime = UNSET;
    SetState(eState, true);
    pkSource->m_ePlayState = MORPH_PENDING;
    return true;
}

bool NiControllerSequence::BeginBlend(NiControllerSequence* pkDestination, float fDuration,
                                      float fDestinationKeyTime, float fSourceWeight,
                                      float fDestinationWeight) {
    // Checked first: setting the destination's hold time and then failing
    // would freeze a destination that is playing.
    if (!pkDestination || pkDestination == this || pkDestination->m_ePlayState != STOPPED) {
        return false;
    }
    Deactivate(0.0f, true);
    if (fDuration <= 0.0f) {
        fDuration = 0.0001f;
    }
    m_fHoldTime = ni_sequence_time::Divide(m_fLastKeyTime, m_fFrequency);
    pkDestination->m_fHoldTime = ni_sequence_time::Divide(fDestinationKeyTime, pkDestination->m_fFrequency);

    m_pkTimeSyncSequence = nullptr;
    AttachInterpolators(0);
    m_fWeight = fSourceWeight;
    m_fLastTime = UNSET;
    SetState(PLAYING, true);

    if (!pkDestination->Activate(0, false, fDestinationWeight, fDuration, nullptr, true)) {
        return false;
    }
    Deactivate(fDuration, true);
    return true;
}

bool NiControllerSequence::BeginBlendAtKey(NiControllerSequence* pkSource,
                                           NiControllerSequence* pkDestination,
                                           const NiSharedString& kKeyText, float fDuration,
                                           float fSourceWeight, float fDestinationWeight) {
    if (!pkSource || !pkDestination) {
        return false;
    }
    float fKeyTime = 0.0f;
    if (kKeyText.Exists()) {
        fKeyTime = pkDestination->FindKeyTimeByText(kKeyText);
        if (fKeyTime == UNSET) {
            fKeyTime = 0.0f;
        }
    }
    return pkSource->BeginBlend(pkDestination, fDuration, fKeyTime, fSourceWeight, fDestinationWeight);
}

// ------------------------------------------------------------ morph sync

bool NiControllerSequence::SharesSyncKeys(const NiControllerSequence* pkOther) const {
    if (!pkOther || !m_spTextKeyData || !pkOther->m_spTextKeyData) {
        return false;
    }
    auto Covers = [](const NiTextKeyExtraData* pkFrom, const NiTextKeyExtraData* pkIn) {
        bool bAny = false;
        for (std::uint32_t i = 0; i < pkFrom->GetNumKeys(); ++i) {
            const char* pcText = pkFrom->GetKeys()[i].GetText().c_str();
            if (!ni_sequence_time::IsMorphKey(pcText)) {
                continue;
            }
            bAny = true;
            bool bFound = false;
            for (std::uint32_t j = 0; j < pkIn->GetNumKeys() && !bFound; ++j) {
                const char* pcOther = pkIn->GetKeys()[j].GetText().c_str();
                bFound = pcOther && std::strcmp(pcOther, pcText) == 0;
            }
            if (!bFound) {
                return false;
            }
        }
        return bAny;
    };
    return Covers(pkOther->m_spTextKeyData, m_spTextKeyData) &&
           Covers(m_spTextKeyData, pkOther->m_spTextKeyData);
}

float NiControllerSequence::ComputeSyncTime(const NiControllerSequence* pkPartner, float fLocalTime) {
    if (!pkPartner || !m_spTextKeyData || !pkPartner->m_spTextKeyData) {
        return 0.0f;
    }
    float fKey = ComputeKeyTime(fLocalTime, false);
    const NiTextKey* pkKeys = m_spTextKeyData->GetKeys();
    const NiTextKey* pkFirst = nullptr;
    const NiTextKey* pkLast = nullptr;
    const NiTextKey* pkPrev = nullptr;
    const NiTextKey* pkNext = nullptr;
    for (std::uint32_t i = 0; i < m_spTextKeyData->GetNumKeys(); ++i) {
        const NiTextKey& kKey = pkKeys[i];
        if (!ni_sequence_time::IsMorphKey(kKey.GetText().c_str())) {
            continue;
        }
        if (!pkFirst) {
            pkFirst = &kKey;
        }
        pkLast = &kKey;
        if (kKey.GetTime() < fKey) {
            pkPrev = &kKey;
        } else if (!pkNext) {
            pkNext = &kKey;
        }
    }
    if (!pkPrev && !pkNext) {
        return 0.0f;
    }
    float fRange = m_fKeyRangeEnd - m_fKeyRangeStart;
    bool bWrapped = false;
    float fBase = 0.0f;
    float fSpan = 0.0f;
    if (!pkNext) {
        bWrapped = true;
        fBase = pkPrev->GetTime();
        fSpan = fRange + pkFirst->GetTime() - pkPrev->GetTime();
        pkNext = pkFirst;
    } else if (!pkPrev) {
        fBase = -fRange + pkLast->GetTime();
        pkPrev = pkLast;
        fSpan = pkNext->GetTime() - fBase;
    } else {
        fBase = pkPrev->GetTime();
        fSpan = pkNext->GetTime() - fBase;
    }

    const NiTextKeyExtraData* pkOther = pkPartner->m_spTextKeyData;
    const NiTextKey* pkOtherPrev = nullptr;
    const NiTextKey* pkOtherNext = nullptr;
    for (std::uint32_t i = 0; i < pkOther->GetNumKeys(); ++i) {
        const NiTextKey& kKey = pkOther->GetKeys()[i];
        const char* pcText = kKey.GetText().c_str();
        if (!pcText) {
            continue;
        }
        if (!pkOtherPrev && std::strcmp(pcText, pkPrev->GetText().c_str()) == 0) {
            pkOtherPrev = &kKey;
        }
        if (!pkOtherNext && std::strcmp(pcText, pkNext->GetText().c_str()) == 0) {
            pkOtherNext = &kKey;
        }
    }
    if (!pkOtherPrev || !pkOtherNext) {
        return 0.0f;
    }
    float fPartnerRange = pkPartner->m_fKeyRangeEnd - pkPartner->m_fKeyRangeStart;
    float fA = pkOtherPrev->GetTime();
    float fB = pkOtherNext->GetTime();
    if (pkOtherPrev == pkOtherNext) {
        if (bWrapped) {
            fB += fPartnerRange;
        } else {
            fA -= fPartnerRange;
        }
    } else if (fB < fA) {
        fB += fPartnerRange;
    }
    // Two morph keys at one time leave no span to interpolate over.
    float fFraction = ni_sequence_time::Divide(fKey - fBase, fSpan);
    if (fFraction == UNSET) {
        return UNSET;
    }
    float fResult = fA + fFraction * (fB - fA);
    if (fResult < pkPartner->m_fKeyRangeStart) {
        fResult += fPartnerRange;
    } else if (fResult > pkPartner->m_fKeyRangeEnd) {
        fResult -= fPartnerRange;
    }
    return fResult;
}

// ------------------------------------------------------------ key search

float NiControllerSequence::FindKeyTime(NiTextKeyFilter* pkFilter) const {
    if (!pkFilter || !m_spTextKeyData) {
        return UNSET;
    }
    for (std::uint32_t i = 0; i < m_spTextKeyData->GetNumKeys(); ++i) {
        const NiTextKey& kKey = m_spTextKeyData->GetKeys()[i];
        if (pkFilter->Accepts(kKey.GetText())) {
            return kKey.GetTime();
        }
    }
    return UNSET;
}

float NiControllerSequence::FindKeyTimeByText(const NiSharedString& kText) const {
    if (!kText.Exists()) {
        return UNSET;
    }
    NiTextKeyFilter kFilter(kText);
    float fResult = FindKeyTime(&kFilter);
    return fResult;
}

float NiControllerSequence::FindTimeForKey(NiTextKeyFilter* pkFilter, float fTime) {
    if (!pkFilter || !m_spTextKeyData) {
        return UNSET;
    }
    if (m_fTimeOffset == UNSET) {
        m_fTimeOffset = -fTime;
    }
    float fCurrent = ComputeKeyTime(fTime + m_fTimeOffset, false);
    float fRemembered = UNSET;
    for (std::uint32_t i = 0; i < m_spTextKeyData->GetNumKeys(); ++i) {
        const NiTextKey& kKey = m_spTextKeyData->GetKeys()[i];
        bool bAccepts = false;
        bool bAsked = false;
        if (m_eCycle == LOOP && fRemembered == UNSET) {
            bAccepts = pkFilter->Accepts(kKey.GetText());
            bAsked = true;
            if (bAccepts) {
                fRemembered = kKey.GetTime();
            }
        }
        if (kKey.GetTime() >= fCurrent) {
            if (!bAsked) {
                bAccepts = pkFilter->Accepts(kKey.GetText());
            }
            if (bAccepts) {
                float fDelta = ni_sequence_time::Divide(kKey.GetTime() - fCurrent, m_fFrequency);
                return fDelta == UNSET ? UNSET : fTime + fDelta;
            }
        }
    }
    if (m_eCycle == LOOP && fRemembered != UNSET) {
        float fDelta = ni_sequence_time::Divide((m_fKeyRangeEnd - m_fKeyRangeStart) + fRemembered - fCurrent,
                                                m_fFrequency);
        return fDelta == UNSET ? UNSET : fTime + fDelta;
    }
    return UNSET;
}

float NiControllerSequence::FindTimeForKeyText(const NiSharedString& kText, float fTime) {
    if (!kText.Exists()) {
        return UNSET;
    }
    NiTextKeyFilter kFilter(kText);
    float fResult = FindTimeForKey(&kFilter, fTime);
    return fResult;
}

// ------------------------------------------------------------------ items

int NiControllerSequence::AppendInterpolator(NiInterpolator* pkInterpolator, const NiInterpolatorTag& kTag) {
    std::uint32_t uiSlot = 0;
    while (uiSlot < m_uiItemCapacity && m_kItems[uiSlot].m_spInterpolator) {
        ++uiSlot;
    }
    if (uiSlot == m_uiItemCapacity) {
        if (m_uiItemGrowBy == 0 ||
            m_uiItemCapacity + static_cast<std::uint64_t>(m_uiItemGrowBy) > MAX_ITEMS) {
            return -1;
        }
        ResizeItems(m_uiItemCapacity + m_uiItemGrowBy);
    }
    m_kItems[uiSlot].m_spInterpolator = pkInterpolator;
    m_kTags[uiSlot] = kTag;
    return static_cast<int>(uiSlot);
}
