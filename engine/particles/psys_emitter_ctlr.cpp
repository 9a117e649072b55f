#include "engine/animation/interpolators.h"
#include "engine/animation/key_interpolators.h"
#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_controllers.h"
#include "engine/particles/psys_emitter.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

NiImplementRTTI(NiPSysEmitterCtlr, NiPSysModifierCtlr);
NiImplementCreateObject(NiPSysEmitterCtlr);

namespace ni_psys_emitter_ctlr {

constexpr std::uint16_t BIRTH_RATE = 0;
constexpr std::uint16_t EMITTER_ACTIVE = 1;
constexpr const char* g_apcSlotNames[] = {"BirthRate", "EmitterActive"};
// At most this many particles per window: counts are 16 bits.
constexpr double MAX_WINDOW_COUNT = 65535.0;

// The interpolator itself when it is of the plain kind; of the matching
// blend, the item the blend selects (its single item, else the top-weighted
// one) with that item's update time.
template <typename Plain, typename Blend>
Plain* EffectiveInterpolator(NiInterpolator* pkInterpolator, float& fBlendTime) {
    fBlendTime = NiPSysEmitterCtlr::NO_TIME;
    if (auto* pkPlain = NiDynamicCast<Plain>(pkInterpolator)) {
        return pkPlain;
    }
    auto* pkBlend = NiDynamicCast<Blend>(pkInterpolator);
    if (!pkBlend) {
        return nullptr;
    }
    pkBlend->NormalizeWeights();
    const NiBlendInterpolator::BlendInterpItem* pkItem = pkBlend->GetItem(pkBlend->GetTopWeightIndex());
    if (!pkItem) {
        return nullptr;
    }
    fBlendTime = pkItem->m_fItemTime;
    return NiDynamicCast<Plain>(pkItem->m_spItemInterp.Get());
}

// The rate at the time; 0 when the interpolator has no value.
float RateAt(NiFloatInterpolator* pkRate, float fTime) {
    float fValue = 0.0f;
    return pkRate->Update(fTime, nullptr, fValue) ? fValue : 0.0f;
}

// The keys of a keyed bool interpolator.
struct BoolKeys {
    NiAnimationKey* m_pkKeys = nullptr;
    std::uint32_t m_uiCount = 0;
    NiAnimationKey::KeyType m_eType = NiAnimationKey::NULLKEY;
    std::uint8_t m_ucSize = 0;

    float Time(std::uint32_t i) const { return NiAnimationKey::GetKeyAt(m_pkKeys, i, m_ucSize)->m_fTime; }
    bool Value(std::uint32_t i) const {
        return static_cast<NiBoolKey*>(NiAnimationKey::GetKeyAt(m_pkKeys, i, m_ucSize))->m_bBool;
    }
    bool At(float fTime) const { return NiEvaluateBoolKeysAt(m_uiCount, m_pkKeys, fTime, m_eType, m_ucSize); }
};

}  // namespace ni_psys_emitter_ctlr

NiFloatInterpolator* NiPSysEmitterCtlr::GetEffectiveBirthRateInterpolator() const {
    float fTime = NO_TIME;
    return ni_psys_emitter_ctlr::EffectiveInterpolator<NiFloatInterpolator, NiBlendFloatInterpolator>(
        m_spSlotInterp, fTime);
}

NiBoolInterpolator* NiPSysEmitterCtlr::GetEffectiveVisibilityInterpolator() const {
    float fTime = NO_TIME;
    return ni_psys_emitter_ctlr::EffectiveInterpolator<NiBoolInterpolator, NiBlendBoolInterpolator>(
        m_spVisibilityInterpolator, fTime);
}

// ---- update

void NiPSysEmitterCtlr::Update(float fTime) {
    using namespace ni_psys_emitter_ctlr;
    if (fTime < m_fLastTime) {
        m_fLastEmissionTime = NO_TIME;
    }
    auto* pkSystem = NiDynamicCast<NiParticleSystem>(static_cast<NiObject*>(m_pkTarget));
    auto* pkEmitter = NiDynamicCast<NiPSysEmitter>(m_pkModifier);
    if (!pkSystem || !pkEmitter) {
        return;
    }
    if (GetManagerControlled()) {
        m_fScaledTime = NO_TIME;
    }
    if (SkipUpdate(fTime) || !m_spSlotInterp || !m_spVisibilityInterpolator) {
        return;
    }
    float fActiveBlendTime = NO_TIME;
    float fRateBlendTime = NO_TIME;
    NiBoolInterpolator* pkActive = EffectiveInterpolator<NiBoolInterpolator, NiBlendBoolInterpolator>(
        m_spVisibilityInterpolator, fActiveBlendTime);
    NiFloatInterpolator* pkRate =
        EffectiveInterpolator<NiFloatInterpolator, NiBlendFloatInterpolator>(m_spSlotInterp, fRateBlendTime);
    if (!pkActive || !pkRate) {
        return;
    }
    float fT = m_fScaledTime;
    if (fActiveBlendTime != NO_TIME || fRateBlendTime != NO_TIME) {
        fT = fRateBlendTime;
    }
    if (GetManagerControlled() && pkRate != m_pkLastRateInterpolator) {
        // A sequence has just switched interpolators: start from here.
        m_fLastEmissionTime = fT;
        bool bValue = false;
        pkActive->Update(fT, nullptr, bValue);
        m_bLastActive = bValue;
        m_pkLastRateInterpolator = pkRate;
        return;
    }
    m_pkLastRateInterpolator = pkRate;
    float fS0 = pkSystem->GetLastUpdateTime();
    if (fS0 == NiParticleSystem::NEVER_UPDATED) {
        fS0 = 0.0f;
    }
    if (pkActive->GetChannelPosed(0)) {
        bool bValue = false;
        if (!pkActive->Update(0.0f, nullptr, bValue) || !bValue) {
            return;
        }
        EmitConstantActivity(pkEmitter, fT, fS0, pkRate);
    } else if (pkActive->GetKeyCount(0) > 0) {
        EmitKeyedActivity(pkEmitter, fT, fS0, pkActive, pkRate);
    }
}

void NiPSysEmitterCtlr::EmitConstantActivity(NiPSysEmitter* pkEmitter, float fT, float fS0,
                                             NiFloatInterpolator* pkRate) {
    using ni_psys_emitter_ctlr::RateAt;
    float fPrevious = m_fLastEmissionTime;
    m_fLastEmissionTime = fT;
    if (pkRate->GetChannelPosed(0)) {
        // Never emitted before: from the window's start.
        if (fPrevious == NO_TIME) {
            fPrevious = 0.0f;
        }
        float fStep = fT - fPrevious;
        if (fPrevious > fT) {
            fPrevious = 0.0f;
            fStep = fT;
        }
        EmitParticlesInWindow(pkEmitter, fS0 + fStep, fT, fPrevious, 0.0f, fT, RateAt(pkRate, 0.0f));
        return;
    }
    NiFloatData* pkData = pkRate->GetFloatData();
    if (!pkData || pkData->GetNumKeys() == 0) {
        return;
    }
    const float fK0 = pkData->GetKeyAt(0)->m_fTime;
    const float fK1 = pkData->GetKeyAt(pkData->GetNumKeys() - 1)->m_fTime;
    if (fPrevious == NO_TIME) {
        fPrevious = fK0;
    }
    float fOffset = 0.0f;
    if (fT < fPrevious) {
        // Wrapped: the tail of the previous cycle first.
        const float fRate = RateAt(pkRate, fPrevious + 0.5f * (fK1 - fPrevious));
        EmitParticlesInWindow(pkEmitter, fS0 + (fK1 - fPrevious), fK1, fPrevious, fK0, fK1, fRate);
        fOffset = fK1 - fPrevious;
        fPrevious = fK0;
    }
    const float fRate = RateAt(pkRate, fPrevious + 0.5f * (fT - fPrevious));
    EmitParticlesInWindow(pkEmitter, fS0 + fOffset + (fT - fPrevious), fT, fPrevious, fK0, fT, fRate);
}

void NiPSysEmitterCtlr::EmitKeyedActivity(NiPSysEmitter* pkEmitter, float fT, float fS0,
                                          NiBoolInterpolator* pkActive, NiFloatInterpolator* pkRate) {
    using namespace ni_psys_emitter_ctlr;
    BoolKeys kKeys;
    kKeys.m_pkKeys = pkActive->GetKeyArray(0);
    kKeys.m_uiCount = pkActive->GetKeyCount(0);
    kKeys.m_eType = pkActive->GetKeyType(0);
    kKeys.m_ucSize = pkActive->GetKeyStride(0);
    if (!kKeys.m_pkKeys || kKeys.m_uiCount == 0 || kKeys.m_ucSize == 0) {
        return;
    }
    const std::uint32_t n = kKeys.m_uiCount;
    const bool bActiveNow = kKeys.At(fT);
    if (m_fLastEmissionTime == NO_TIME) {
        m_fLastEmissionTime = fT;
        m_bLastActive = bActiveNow;
        return;
    }
    float fQ = m_fLastEmissionTime;
    bool bActive = m_bLastActive;
    m_bLastActive = bActiveNow;
    m_fLastEmissionTime = fT;
    // Each pass handles one on-run; more passes than runs cannot be needed.
    for (std::uint32_t uiPass = 0; uiPass <= n + 1; ++uiPass) {
        const bool bWrapped = fQ > fT;
        std::uint32_t s = n;
        if (bActive) {
            s = 0;
            for (std::uint32_t i = 0; i < n && kKeys.Time(i) <= fQ; ++i) {
                if (!kKeys.Value(i)) {
                    s = i + 1;
                }
            }
        } else {
            for (std::uint32_t i = 0; i < n; ++i) {
                if (kKeys.Time(i) > fQ && (bWrapped || kKeys.Time(i) <= fT) && kKeys.Value(i)) {
                    s = i;
                    break;
                }
            }
            if (s == n && bWrapped) {
                for (std::uint32_t i = 0; i < n && kKeys.Time(i) < fT; ++i) {
                    if (kKeys.Value(i)) {
                        s = i;
                        break;
                    }
                }
            }
        }
        if (s >= n) {
            return;
        }
        std::uint32_t e = n - 1;
        for (std::uint32_t i = s; i < n; ++i) {
            if (!kKeys.Value(i)) {
                e = i;
                break;
            }
        }
        const float fTs = kKeys.Time(s);
        const float fTe = kKeys.Time(e);
        float fStart = fQ;
        float fEnd = fT;
        float fW0 = fTs;
        float fW1 = fTe;
        float fRateTime = fT;
        if (bWrapped && fTe > fQ) {
            fEnd = kKeys.Time(n - 1);
            fRateTime = fTs + 0.5f * (fTe - fTs);
        } else if (bWrapped) {
            fStart = kKeys.Time(0);
            fW1 = std::min(fTe, fT);
            fRateTime = fW0 + 0.5f * (fW1 - fW0);
        } else if (fTe < fT) {
            fEnd = fTe;
            fRateTime = fTs + 0.5f * (fTe - fTs);
        }
        const float fS = fS0 + (bWrapped ? m_fHiKeyTime - m_fLoKeyTime : 0.0f);
        EmitParticlesInWindow(pkEmitter, fS + (fT - fQ), fEnd, fStart, fW0, fW1, RateAt(pkRate, fRateTime));
        if (!(fTe < fT)) {
            return;
        }
        fQ = fEnd;
        bActive = kKeys.At(fQ);
    }
}

void NiPSysEmitterCtlr::EmitParticlesInWindow(NiPSysEmitter* pkEmitter, float fTime, float fEnd, float fStart,
                                              float fW0, float fW1, float fRate) {
    using ni_psys_emitter_ctlr::MAX_WINDOW_COUNT;
    if (!(fRate > 0.0f) || !(fW1 > fW0) || !(fEnd > fW0) || !(fStart < fW1)) {
        return;
    }
    const float fE = std::min(fEnd, fW1) - fW0;
    const float fS = std::max(fStart - fW0, 0.0f);
    // Counts past 16 bits are capped rather than wrapped.
    const double dFirst = std::min(static_cast<double>(fS) * fRate, MAX_WINDOW_COUNT);
    const double dLast = std::min(static_cast<double>(fE) * fRate, MAX_WINDOW_COUNT);
    const auto usFirst = static_cast<std::uint16_t>(dFirst);
    const auto usLast = static_cast<std::uint16_t>(dLast);
    const std::uint16_t usCount = usLast > usFirst ? static_cast<std::uint16_t>(usLast - usFirst) : 0;
    m_kAges.clear();
    for (std::uint32_t i = usFirst + 1u; i <= static_cast<std::uint32_t>(usFirst) + usCount; ++i) {
        m_kAges.push_back(fE - static_cast<float>(i) / fRate);
    }
    pkEmitter->EmitParticles(fTime, usCount, m_kAges.data());
}

void NiPSysEmitterCtlr::Stop() {
    m_usFlags &= static_cast<std::uint16_t>(~ACTIVE_MASK);
    m_fLastEmissionTime = NO_TIME;
    m_fLastTime = NO_TIME;
    if (GetAnimType() == APP_INIT) {
        m_fStartTime = NO_TIME;
    }
}

bool NiPSysEmitterCtlr::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiPSysModifierCtlr::IsInterpTargetSupported(pkTarget) &&
           NiIsKindOf<NiPSysEmitter>(FindTargetModifier(pkTarget));
}

// ---- slots

const char* NiPSysEmitterCtlr::GetSlotName(std::uint16_t usIndex) const {
    return usIndex < 2 ? ni_psys_emitter_ctlr::g_apcSlotNames[usIndex] : nullptr;
}

std::uint16_t NiPSysEmitterCtlr::FindSlotByName(const char* pcName) const {
    for (std::uint16_t i = 0; pcName && i < 2; ++i) {
        if (std::strcmp(pcName, ni_psys_emitter_ctlr::g_apcSlotNames[i]) == 0) {
            return i;
        }
    }
    return INVALID_SLOT;
}

NiInterpolator* NiPSysEmitterCtlr::GetSlotInterpolator(std::uint16_t usIndex) const {
    if (usIndex == ni_psys_emitter_ctlr::BIRTH_RATE) {
        return m_spSlotInterp;
    }
    return usIndex == ni_psys_emitter_ctlr::EMITTER_ACTIVE ? m_spVisibilityInterpolator.Get() : nullptr;
}

void NiPSysEmitterCtlr::SetSlotInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) {
    if (usIndex == ni_psys_emitter_ctlr::BIRTH_RATE) {
        m_spSlotInterp = pkInterpolator;
    } else if (usIndex == ni_psys_emitter_ctlr::EMITTER_ACTIVE) {
        m_spVisibilityInterpolator = pkInterpolator;
    }
}

NiInterpolator* NiPSysEmitterCtlr::MakePoseInterpolator(std::uint16_t usIndex) {
    if (usIndex == ni_psys_emitter_ctlr::BIRTH_RATE) {
        return new NiFloatInterpolator(0.0f);
    }
    return usIndex == ni_psys_emitter_ctlr::EMITTER_ACTIVE ? new NiBoolInterpolator(false) : nullptr;
}

NiBlendInterpolator* NiPSysEmitterCtlr::MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                                              bool, float fWeightThreshold,
                                                              std::uint8_t ucArraySize) {
    if (usIndex == ni_psys_emitter_ctlr::BIRTH_RATE) {
        return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
    }
    if (usIndex == ni_psys_emitter_ctlr::EMITTER_ACTIVE) {
        return new NiBlendBoolInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
    }
    return nullptr;
}

bool NiPSysEmitterCtlr::IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const {
    if (usIndex == ni_psys_emitter_ctlr::BIRTH_RATE) {
        return NiIsKindOf<NiFloatInterpolator>(pkInterpolator) ||
               NiIsKindOf<NiBlendFloatInterpolator>(pkInterpolator);
    }
    if (usIndex == ni_psys_emitter_ctlr::EMITTER_ACTIVE) {
        return NiIsKindOf<NiBoolInterpolator>(pkInterpolator) ||
               NiIsKindOf<NiBlendBoolInterpolator>(pkInterpolator);
    }
    return false;
}

void NiPSysEmitterCtlr::UpdateKeyTimeRange() {
    if (GetManagerControlled()) {
        return;
    }
    float fLo = FLT_MAX;
    float fHi = -FLT_MAX;
    for (NiInterpolator* pkInterpolator : {m_spSlotInterp.Get(), m_spVisibilityInterpolator.Get()}) {
        if (pkInterpolator) {
            float fBegin = 0.0f;
            float fEnd = 0.0f;
            pkInterpolator->GetActiveTimeRange(fBegin, fEnd);
            fLo = std::min(fLo, fBegin);
            fHi = std::max(fHi, fEnd);
        }
    }
    m_fLoKeyTime = fLo <= fHi ? fLo : 0.0f;
    m_fHiKeyTime = fLo <= fHi ? fHi : 0.0f;
}

void NiPSysEmitterCtlr::GuaranteeTimeRange(float fStart, float fEnd) {
    NiPSysModifierCtlr::GuaranteeTimeRange(fStart, fEnd);
    if (m_spVisibilityInterpolator) {
        m_spVisibilityInterpolator->GuaranteeTimeRange(fStart, fEnd);
    }
}

// ---- object model

NiObject* NiPSysEmitterCtlr::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysEmitterCtlr;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiPSysEmitterCtlr::CopyMembers(NiPSysEmitterCtlr* pkDest, NiCloningProcess& kCloning) {
    NiPSysModifierCtlr::CopyMembers(pkDest, kCloning);
    if (m_spVisibilityInterpolator) {
        pkDest->m_spVisibilityInterpolator =
            static_cast<NiInterpolator*>(m_spVisibilityInterpolator->CreateSharedClone(kCloning));
    }
}

void NiPSysEmitterCtlr::ProcessClone(NiCloningProcess& kCloning) {
    NiPSysModifierCtlr::ProcessClone(kCloning);
    if (m_spVisibilityInterpolator) {
        m_spVisibilityInterpolator->ProcessClone(kCloning);
    }
}

void NiPSysEmitterCtlr::LoadBinary(NiStream& kStream) {
    NiPSysModifierCtlr::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();  // the key data
    } else {
        m_spVisibilityInterpolator = NiReadLinkOfKind<NiInterpolator>(kStream);
    }
}

void NiPSysEmitterCtlr::LinkObject(NiStream& kStream) {
    NiPSysModifierCtlr::LinkObject(kStream);
    if (!HasLegacyDataLink(kStream)) {
        return;
    }
    NiRefPtr<NiPSysEmitterCtlrData> spData = kStream.GetLinkedObject<NiPSysEmitterCtlrData>();
    if (!spData) {
        return;
    }
    auto* pkRate = new NiFloatInterpolator(NO_TIME);
    pkRate->SetFloatData(spData->TakeBirthRateKeys());
    m_spSlotInterp = pkRate;
    auto* pkActive = new NiBoolInterpolator;
    pkActive->SetBoolData(spData->TakeVisibilityKeys());
    m_spVisibilityInterpolator = pkActive;
}

bool NiPSysEmitterCtlr::RegisterStreamables(NiStream& kStream) {
    if (!NiPSysModifierCtlr::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spVisibilityInterpolator) {
        m_spVisibilityInterpolator->RegisterStreamables(kStream);
    }
    return true;
}

void NiPSysEmitterCtlr::SaveBinary(NiStream& kStream) {
    NiPSysModifierCtlr::SaveBinary(kStream);
    kStream.SaveLinkID(m_spVisibilityInterpolator);
}

bool NiPSysEmitterCtlr::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifierCtlr::IsEqual(pkObject) || !NiIsKindOf<NiPSysEmitterCtlr>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysEmitterCtlr*>(pkObject);
    if (!m_spVisibilityInterpolator || !pkOther->m_spVisibilityInterpolator) {
        return !m_spVisibilityInterpolator && !pkOther->m_spVisibilityInterpolator;
    }
    return m_spVisibilityInterpolator->IsEqual(pkOther->m_spVisibilityInterpolator);
}

void NiPSysEmitterCtlr::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifierCtlr::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysEmitterCtlr::ms_RTTI.GetName()));
    if (m_spVisibilityInterpolator) {
        m_spVisibilityInterpolator->GetViewerStrings(pkStrings);
    }
}
