// The actor's events: registrations, events raised at once, and the queue of
// predicted events fired by Update when the clock reaches them.
#include "engine/animation/animation_actor.h"

#include <algorithm>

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
    if (bTransition && iID == m_iIncomingID) {
        switch (eEventType) {
            case EVENT_ACTIVATED:
                return m_fTransitionEnd;
            case EVENT_DEACTIVATED:
                return NONE;
            default: {
                if (pkSequence->FindKeyTime(pkFilter) == NONE) {
                    return NONE;
                }
                float fKey = pkSequence->FindTimeForKey(pkFilter, m_fTime);
                return fKey != NONE && fKey >= m_fTime ? fKey : NONE;
            }
        }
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
