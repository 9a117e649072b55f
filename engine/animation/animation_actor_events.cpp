// The actor's events: registrations, events raised at once, and the queue of
// predicted events fired by Update when the clock reaches them.
#include "engine/animation/animation_actor.h"

#include <algorithm>
#include <cmath>

bool NiAnimationActor::RegisterEvent(std::uint32_t eEventType, NiTextKeyFilter* pkFilter) {
    if (eEventType > EVENT_END_KEY || (eEventType == EVENT_TEXT_KEY && !pkFilter)) {
        return false;
    }
    UnregisterEvent(eEventType, pkFilter);
    NiRefPtr<CallbackRegistration> spRegistration = new CallbackRegistration;
    spRegistration->m_eEventType = eEventType;
    spRegistration->m_iSequenceID = ANY_SEQUENCE;
    spRegistration->m_spFilter = eEventType == EVENT_TEXT_KEY ? pkFilter : nullptr;
    m_kRegistrations.push_back(spRegistration);
    m_bQueueStale = true;
    return true;
}

bool NiAnimationActor::UnregisterEvent(std::uint32_t eEventType, NiTextKeyFilter* pkFilter) {
    NiTextKeyFilter* pkMatch = eEventType == EVENT_TEXT_KEY ? pkFilter : nullptr;
    for (auto it = m_kRegistrations.begin(); it != m_kRegistrations.end(); ++it) {
        const CallbackRegistration* pkRegistration = *it;
        if (pkRegistration->m_eEventType == eEventType && pkRegistration->m_iSequenceID == ANY_SEQUENCE &&
            pkRegistration->m_spFilter == pkMatch) {
            m_kRegistrations.erase(it);
            RemoveQueuedEvents(eEventType, pkMatch);
            return true;
        }
    }
    return false;
}

void NiAnimationActor::RemoveQueuedEvents(std::uint32_t eEventType, NiTextKeyFilter* pkFilter) {
    std::size_t stBefore = m_kEventQueue.size();
    m_kEventQueue.erase(
        std::remove_if(m_kEventQueue.begin(), m_kEventQueue.end(),
                       [&](const QueuedEvent& k) {
                           return k.m_eEventType == eEventType &&
                                  (eEventType != EVENT_TEXT_KEY || !pkFilter || k.m_spFilter == pkFilter);
                       }),
        m_kEventQueue.end());
    if (m_kEventQueue.size() != stBefore) {
        ++m_uiQueueGeneration;
    }
}

void NiAnimationActor::RaiseActivated(std::int32_t iID) {
    NiAnimationActorPtr spSelf = this;
    // Copied first: a callback may register or unregister.
    std::vector<NiRefPtr<CallbackRegistration>> kRegistrations = m_kRegistrations;
    for (const auto& spRegistration : kRegistrations) {
        if (!m_pkListener) {
            return;
        }
        if (spRegistration->m_eEventType == EVENT_ACTIVATED &&
            (spRegistration->m_iSequenceID == iID ||
             (spRegistration->m_iSequenceID == ANY_SEQUENCE && GetSequence(iID)))) {
            m_pkListener->OnActivated(this, iID, m_fTime, m_fTime);
        }
    }
}

void NiAnimationActor::RaiseDeactivated(std::int32_t iID) {
    NiAnimationActorPtr spSelf = this;
    std::vector<NiRefPtr<CallbackRegistration>> kRegistrations = m_kRegistrations;
    for (const auto& spRegistration : kRegistrations) {
        if (!m_pkListener) {
            return;
        }
        if (spRegistration->m_eEventType == EVENT_DEACTIVATED &&
            (spRegistration->m_iSequenceID == iID ||
             (spRegistration->m_iSequenceID == ANY_SEQUENCE && GetSequence(iID)))) {
            m_pkListener->OnDeactivated(this, iID, m_fTime, m_fTime);
        }
    }
}

void NiAnimationActor::InsertEvent(float fTime, std::uint32_t eEventType, std::int32_t iID,
                                   NiTextKeyFilter* pkFilter) {
    QueuedEvent kEvent;
    kEvent.m_fTime = fTime;
    kEvent.m_eEventType = eEventType;
    kEvent.m_iSequenceID = iID;
    kEvent.m_spFilter = pkFilter;
    if (pkFilter) {
        kEvent.m_kText = pkFilter->GetLastMatchedKey();
    }
    // Before the first later event: equal times keep their queue order.
    auto it = std::upper_bound(m_kEventQueue.begin(), m_kEventQueue.end(), fTime,
                               [](float f, const QueuedEvent& k) { return f < k.m_fTime; });
    m_kEventQueue.insert(it, std::move(kEvent));
}

float NiAnimationActor::EventTime(std::uint32_t eEventType, std::int32_t iID, NiTextKeyFilter* pkFilter) {
    constexpr float NONE = -FLT_MAX;
    if (eEventType == EVENT_END_KEY) {
        eEventType = EVENT_TEXT_KEY;
        pkFilter = m_spEndFilter;
    }
    NiControllerSequence* pkSequence = GetSequence(iID);
    if (!pkSequence || (eEventType == EVENT_TEXT_KEY && !pkFilter)) {
        return NONE;
    }
    if (IsLayerID(iID)) {
        if (pkSequence->GetState() == NiControllerSequence::STOPPED) {
            RemoveLayerID(iID);
            return NONE;
        }
        switch (eEventType) {
            case EVENT_ACTIVATED:
                return pkSequence->GetState() == NiControllerSequence::FADING_IN &&
                               m_fTime < pkSequence->GetEndTime()
                           ? pkSequence->GetEndTime()
                           : NONE;
            case EVENT_DEACTIVATED:
                return pkSequence->GetState() == NiControllerSequence::FADING_OUT &&
                               m_fTime < pkSequence->GetEndTime()
                           ? pkSequence->GetEndTime()
                           : NONE;
            default: {
                float fKey = pkSequence->FindTimeForKey(pkFilter, m_fTime);
                if (fKey == NONE || fKey < m_fTime ||
                    (pkSequence->GetState() == NiControllerSequence::FADING_OUT &&
                     fKey > pkSequence->GetEndTime())) {
                    return NONE;
                }
                return fKey;
            }
        }
    }
    bool bTransition = m_iIncomingID != NO_SEQUENCE;
    if (iID == m_iPlayingID) {
        switch (eEventType) {
            case EVENT_ACTIVATED:
                return NONE;
            case EVENT_DEACTIVATED:
                return bTransition && m_fTime <= m_fTransitionStart ? m_fTransitionStart : NONE;
            default: {
                float fKey = pkSequence->FindTimeForKey(pkFilter, m_fTime);
                if (fKey == NONE || fKey < m_fTime) {
                    return NONE;
                }
                if (fKey == m_fTime && pkSequence->FindKeyTime(pkFilter) == pkSequence->GetEndKeyTime()) {
                    return NONE;
                }
                if (bTransition && fKey > m_fTransitionStart) {
                    return NONE;
                }
                return fKey;
            }
        }
    }
    if (!bTransition) {
        return NONE;
    }
    return ChainEventTime(eEventType, iID, pkSequence, pkFilter);
}

NiAnimationActor::Prediction NiAnimationActor::PredictTransition(
    NiControllerSequence* pkSource, NiControllerSequence* pkDest,
    const NiKFMModel::KFMTransition* pkTransition, float fFromKey, float fStartKey) const {
    constexpr float NONE = -FLT_MAX;
    Prediction kResult;
    if (!pkSource || !pkDest || !pkTransition || pkSource->GetFrequency() == 0.0f) {
        return kResult;
    }
    float fSourceFrequency = pkSource->GetFrequency();
    float fSpanSource = pkSource->GetEndKeyTime() - pkSource->GetBeginKeyTime();
    float fSpanDest = pkDest->GetEndKeyTime() - pkDest->GetBeginKeyTime();
    float fDuration = pkTransition->m_fTransDuration;
    auto KeyOf = [](NiControllerSequence* pk, const NiSharedString& kText) {
        return pk->FindKeyTimeByText(kText.Exists() ? kText : GetStartText());
    };
    const auto& kPairs = pkTransition->m_kTextKeyPairs;
    switch (pkTransition->m_eTransType) {
        case NiKFMModel::TYPE_BLEND: {
            if (kPairs.empty() || (kPairs.size() == 1 && !kPairs[0].m_kFirst.Exists())) {
                kResult.m_fSourceStartKey = fStartKey;
                kResult.m_fDestEndKey =
                    KeyOf(pkDest, kPairs.empty() ? NiSharedString() : kPairs[0].m_kSecond);
                kResult.m_fTimeToEnd = (fStartKey - fFromKey) / fSourceFrequency + fDuration;
                break;
            }
            const NiSharedStringPair* pkChosen = nullptr;
            float fK = 0.0f;
            if (kPairs[0].m_kFirst.Exists()) {
                float fKey = fStartKey;
                bool bNone = false;
                if (fKey > pkSource->GetEndKeyTime()) {
                    if (pkSource->GetCycleType() == NiControllerSequence::CLAMP || fSpanSource <= 0.0f) {
                        bNone = true;
                        fK = fStartKey;
                    } else {
                        fKey -= std::floor(fKey / fSpanSource) * fSpanSource;
                    }
                }
                float fBest = FLT_MAX;
                for (std::size_t i = 0; !bNone && i < kPairs.size(); ++i) {
                    float fSourceKey = KeyOf(pkSource, kPairs[i].m_kFirst);
                    if (fSourceKey == NONE) {
                        continue;  // a key the source lacks is never chosen
                    }
                    float fDistance = fSourceKey - fKey;
                    if (fDistance < 0.0f) {
                        fDistance += fSpanSource;
                    }
                    if (fDistance < fBest) {
                        fBest = fDistance;
                        pkChosen = &kPairs[i];
                    }
                }
                if (pkChosen) {
                    fK = fStartKey + fBest;
                }
            }
            if (pkChosen) {
                kResult.m_fSourceStartKey = KeyOf(pkSource, pkChosen->m_kFirst);
                kResult.m_fDestEndKey = KeyOf(pkDest, pkChosen->m_kSecond);
            } else {
                kResult.m_fSourceStartKey = pkSource->GetEndKeyTime();
                kResult.m_fDestEndKey = pkDest->GetBeginKeyTime();
            }
            kResult.m_fTimeToEnd = (fK - fFromKey) / fSourceFrequency + fDuration;
            break;
        }
        case NiKFMModel::TYPE_MORPH: {
            kResult.m_fSourceStartKey = fStartKey;
            kResult.m_fTimeToEnd = (fStartKey - fFromKey) / fSourceFrequency + fDuration;
            float fSync = pkSource->ComputeSyncTime(pkDest, fStartKey / fSourceFrequency);
            float fTravel = fDuration == -1.0f ? fSpanDest - fFromKey : fDuration * pkDest->GetFrequency();
            float fRemaining = pkDest->GetEndKeyTime() - fSync;
            if (fSync == NONE || fSpanDest <= 0.0f || fTravel <= fRemaining) {
                kResult.m_fDestEndKey = fSync == NONE ? NONE : fSync + fTravel;
            } else {
                kResult.m_fDestEndKey =
                    fSync + fTravel - std::ceil((fTravel - fRemaining) / fSpanDest) * fSpanDest;
            }
            break;
        }
        case NiKFMModel::TYPE_CROSSFADE: {
            kResult.m_fSourceStartKey = fStartKey;
            kResult.m_fTimeToEnd = (fStartKey - fFromKey) / fSourceFrequency + fDuration;
            float fTravel = fDuration * pkDest->GetFrequency();
            if (fTravel <= fSpanDest || fSpanDest <= 0.0f) {
                kResult.m_fDestEndKey = fTravel;
            } else if (pkDest->GetCycleType() == NiControllerSequence::CLAMP) {
                kResult.m_fDestEndKey = fSpanDest;
            } else {
                kResult.m_fDestEndKey = fSpanDest - (std::ceil(fTravel / fSpanDest) * fSpanDest - fTravel);
            }
            break;
        }
        default:
            return kResult;
    }
    kResult.m_bValid = kResult.m_fDestEndKey != NONE && kResult.m_fSourceStartKey != NONE &&
                       std::isfinite(kResult.m_fTimeToEnd);
    return kResult;
}

float NiAnimationActor::ChainEventTime(std::uint32_t eEventType, std::int32_t iID,
                                       NiControllerSequence* pkSequence, NiTextKeyFilter* pkFilter) {
    constexpr float NONE = -FLT_MAX;
    auto Steps = [](NiControllerSequence* pk, float fDuration, float fDestKey) {
        if (fDuration == -1.0f) {
            return (pk->GetEndKeyTime() - pk->GetBeginKeyTime()) - fDestKey;
        }
        return fDuration * pk->GetFrequency();
    };
    float fFrom = m_fSourceKeyTime == NONE ? 0.0f : m_fSourceKeyTime;
    Prediction kRunning =
        PredictTransition(m_pkPlayingSequence, m_pkIncomingSequence,
                          m_spModel->GetTransition(static_cast<std::uint32_t>(m_iPlayingID),
                                                   static_cast<std::uint32_t>(m_iIncomingID)),
                          fFrom, fFrom);
    if (!kRunning.m_bValid || !m_pkIncomingSequence) {
        return NONE;
    }
    float fD = kRunning.m_fDestEndKey;
    float fS = FLT_MAX;
    bool bChain = m_bChaining && !m_kChainSteps.empty() && m_kChainSteps.front() == m_iIncomingID;
    if (bChain) {
        fS = fD + Steps(m_pkIncomingSequence, m_kChainStepLengths.front(), fD);
    }
    const NiKFMModel::KFMTransition* pkRunning = m_spModel->GetTransition(
        static_cast<std::uint32_t>(m_iPlayingID), static_cast<std::uint32_t>(m_iIncomingID));

    if (iID == m_iIncomingID) {
        switch (eEventType) {
            case EVENT_ACTIVATED:
                return m_fTransitionEnd;
            case EVENT_DEACTIVATED:
                break;
            default: {
                float fKey = pkSequence->FindKeyTime(pkFilter);
                if (fKey == NONE || (bChain && m_kChainSteps.size() > 1 && fKey > fS)) {
                    return NONE;
                }
                float fTime = pkSequence->FindTimeForKey(pkFilter, m_fTime);
                return fTime != NONE && fTime >= m_fTime ? fTime : NONE;
            }
        }
    }
    if (!bChain) {
        return NONE;
    }
    // Walk the rest of the chain.
    float fActivated = m_fTransitionEnd;
    float fDeactivated = m_fTransitionStart;
    float fPreviousDuration = pkRunning ? pkRunning->m_fTransDuration : 0.0f;
    std::int32_t iPrevious = m_iIncomingID;
    NiControllerSequence* pkPrevious = m_pkIncomingSequence;
    for (std::size_t i = 1; i < m_kChainSteps.size(); ++i) {
        std::int32_t iStep = m_kChainSteps[i];
        NiControllerSequence* pkStep = GetSequence(iStep);
        const NiKFMModel::KFMTransition* pkTransition = m_spModel->GetTransition(
            static_cast<std::uint32_t>(iPrevious), static_cast<std::uint32_t>(iStep));
        if (!pkStep || !pkTransition || pkTransition->m_eTransType == NiKFMModel::TYPE_CHAIN) {
            return NONE;
        }
        Prediction kStep = PredictTransition(pkPrevious, pkStep, pkTransition, fD, fS);
        if (!kStep.m_bValid) {
            return NONE;
        }
        fDeactivated += fPreviousDuration + (kStep.m_fSourceStartKey - fD) / pkPrevious->GetFrequency();
        if (eEventType == EVENT_DEACTIVATED && iPrevious == iID) {
            return fDeactivated >= m_fTime ? fDeactivated : NONE;
        }
        fActivated += kStep.m_fTimeToEnd;
        fD = kStep.m_fDestEndKey;
        fS = fD + Steps(pkStep, m_kChainStepLengths[i], fD);
        fPreviousDuration = pkTransition->m_fTransDuration;
        if (iStep == iID) {
            if (eEventType == EVENT_ACTIVATED) {
                return fActivated;
            }
            if (eEventType == EVENT_TEXT_KEY) {
                float fKey = pkStep->FindKeyTime(pkFilter);
                if (fKey == NONE || (i + 1 < m_kChainSteps.size() && fKey > fS)) {
                    return NONE;
                }
                float fTime = pkStep->FindTimeForKey(pkFilter, m_fTime);
                return fTime != NONE && fTime >= m_fTime ? fTime : NONE;
            }
        }
        iPrevious = iStep;
        pkPrevious = pkStep;
    }
    return NONE;
}

void NiAnimationActor::RebuildEventQueue() {
    // Layers found stopped leave the list first.
    for (std::size_t i = m_kLayerIDs.size(); i-- > 0;) {
        NiControllerSequence* pkLayer = GetSequence(m_kLayerIDs[i]);
        if (!pkLayer || pkLayer->GetState() == NiControllerSequence::STOPPED) {
            m_kLayerIDs[i] = m_kLayerIDs.back();
            m_kLayerIDs.pop_back();
        }
    }
    m_kEventQueue.clear();
    ++m_uiQueueGeneration;
    for (std::size_t r = 0; r < m_kRegistrations.size(); ++r) {
        const CallbackRegistration* pkRegistration = m_kRegistrations[r];
        auto Add = [&](std::int32_t iID) {
            float fTime = EventTime(pkRegistration->m_eEventType, iID, pkRegistration->m_spFilter);
            if (fTime != -FLT_MAX) {
                NiTextKeyFilter* pkFilter = pkRegistration->m_eEventType == EVENT_END_KEY
                                                ? m_spEndFilter.Get()
                                                : pkRegistration->m_spFilter.Get();
                InsertEvent(fTime, pkRegistration->m_eEventType, iID, pkFilter);
            }
        };
        if (pkRegistration->m_iSequenceID == ANY_SEQUENCE) {
            for (const auto& [iID, pkSequence] : m_kSequencesByID) {
                Add(iID);
            }
        } else {
            Add(pkRegistration->m_iSequenceID);
        }
    }
    m_fQueueEndTime = m_kEventQueue.empty() ? FLT_MAX : m_kEventQueue.back().m_fTime;
}

void NiAnimationActor::DispatchEvents() {
    NiAnimationActorPtr spSelf = this;
    bool bFired = false;
    while (m_pkListener && !m_kEventQueue.empty() && m_kEventQueue.front().m_fTime <= m_fTime) {
        // A copy: the callback may reset the actor, change the queue or
        // drop the actor's other references.
        QueuedEvent kEvent = m_kEventQueue.front();
        std::uint32_t uiGeneration = m_uiQueueGeneration;
        switch (kEvent.m_eEventType) {
            case EVENT_ACTIVATED:
                m_pkListener->OnActivated(this, kEvent.m_iSequenceID, m_fTime, kEvent.m_fTime);
                break;
            case EVENT_DEACTIVATED:
                m_pkListener->OnDeactivated(this, kEvent.m_iSequenceID, m_fTime, kEvent.m_fTime);
                break;
            case EVENT_TEXT_KEY:
                m_pkListener->OnTextKey(this, kEvent.m_iSequenceID, kEvent.m_kText, kEvent.m_spFilter,
                                        m_fTime, kEvent.m_fTime);
                break;
            default:
                m_pkListener->OnEndKey(this, kEvent.m_iSequenceID, m_fTime, kEvent.m_fTime);
                break;
        }
        bFired = true;
        if (uiGeneration != m_uiQueueGeneration) {
            break;
        }
        m_kEventQueue.erase(m_kEventQueue.begin());
    }
    if (bFired) {
        m_bQueueStale = true;
    }
}
