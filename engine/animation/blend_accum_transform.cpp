#include "engine/animation/blend_accum_transform.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiBlendAccumTransformInterpolator, NiBlendInterpolator);
NiImplementCreateObject(NiBlendAccumTransformInterpolator);

namespace ni_blend_accum {

const NiQuatTransform IDENTITY_TRANSFORM(NiPoint3(0.0f, 0.0f, 0.0f), NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                         1.0f);

// The item's transform at a time (fully invalid when it has none).
NiQuatTransform Evaluate(NiInterpolator* pkInterp, float fTime, NiObjectNET* pkTarget) {
    NiQuatTransform kValue;
    if (!pkInterp->Update(fTime, pkTarget, kValue)) {
        kValue.MakeInvalid();
    }
    return kValue;
}

NiQuatTransform Composed(const NiQuatTransform& kA, const NiQuatTransform& kB) {
    NiQuatTransform kResult;
    NiQuatTransform::Compose(kA, kResult, kB);
    return kResult;
}

NiQuatTransform Inverted(const NiQuatTransform& kSource) {
    NiQuatTransform kResult;
    NiQuatTransform::Invert(kSource, kResult);
    return kResult;
}

// Motion from kFrom to kTo with its translation turned into the
// accumulated frame.
NiQuatTransform Motion(const NiQuatTransform& kFrom, const NiQuatTransform& kTo, const NiMatrix3& kFrame) {
    NiQuatTransform kNegated;
    NiQuatTransform::Negate(kFrom, kNegated);
    NiQuatTransform kDelta = NiQuatTransform::Combine(kNegated, kTo);
    if (kDelta.IsTranslateValid()) {
        kDelta.m_kTranslate = kFrame * kDelta.m_kTranslate;
    }
    return kDelta;
}

// Transform, a prefix of floats and three validity bytes before 10.1.0.110.
constexpr std::uint64_t TRANSFORM_BYTES = 32;
constexpr std::uint64_t OLD_TRANSFORM_BYTES = 35;
constexpr std::uint64_t FRAME_BYTES = 36;

}  // namespace ni_blend_accum

NiBlendAccumTransformInterpolator::NiBlendAccumTransformInterpolator(bool bManagerControlled,
                                                                     float fWeightThreshold,
                                                                     std::uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize), m_kAccumArray(ucArraySize) {}

NiMatrix3 NiBlendAccumTransformInterpolator::FrameFor(const NiQuatTransform& kPose) const {
    NiQuaternion kAccum =
        m_kAccumValue.IsRotateValid() ? m_kAccumValue.m_kRotate : NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f);
    NiQuaternion kPrev = kPose.IsRotateValid() ? kPose.m_kRotate : NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f);
    NiMatrix3 kFrame;
    (kAccum * NiQuaternion::UnitInverse(kPrev)).ToRotation(kFrame);
    return kFrame;
}

bool NiBlendAccumTransformInterpolator::GrowItemArray() {
    if (!NiBlendInterpolator::GrowItemArray()) {
        return false;
    }
    m_kAccumArray.resize(m_ucArraySize);
    return true;
}

std::uint8_t NiBlendAccumTransformInterpolator::AddItem(NiInterpolator* pkInterpolator, float fWeight,
                                                        std::int8_t cPriority, float fEaseFactor) {
    std::uint8_t ucAlone = m_ucInterpCount == 1 ? m_ucSingleIdx : INVALID_INDEX;
    std::uint8_t ucIndex = NiBlendInterpolator::AddItem(pkInterpolator, fWeight, cPriority, fEaseFactor);
    if (ucIndex == INVALID_INDEX) {
        return ucIndex;
    }
    m_kAccumArray.resize(m_ucArraySize);
    m_kAccumArray[ucIndex] = AccumItem();
    if (m_ucInterpCount == 1) {
        m_bResetAccum = true;
    } else if (m_ucInterpCount == 2 && ucAlone < m_kAccumArray.size()) {
        // The item that was alone hands its pose over to the accumulation.
        AccumItem& kAlone = m_kAccumArray[ucAlone];
        if (kAlone.m_kPrevValue.IsTransformInvalid()) {
            kAlone = AccumItem();
        } else {
            if (!m_kAccumValue.IsTransformInvalid()) {
                m_kAccumValue = ni_blend_accum::Composed(m_kAccumValue, kAlone.m_kPrevValue);
            }
            kAlone.m_kFrame = FrameFor(kAlone.m_kPrevValue);
        }
    }
    return ucIndex;
}

NiInterpolatorPtr NiBlendAccumTransformInterpolator::RemoveItem(std::uint8_t ucIndex) {
    if (ucIndex < m_kAccumArray.size() && m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx &&
        !m_kAccumValue.IsTransformInvalid() && !m_kAccumArray[ucIndex].m_kPrevValue.IsTransformInvalid()) {
        m_kAccumValue = ni_blend_accum::Composed(m_kAccumValue, m_kAccumArray[ucIndex].m_kPrevValue);
    }
    NiInterpolatorPtr spRemoved = NiBlendInterpolator::RemoveItem(ucIndex);
    if (m_ucInterpCount == 1 && spRemoved && m_ucSingleIdx < m_kAccumArray.size()) {
        m_kAccumArray[m_ucSingleIdx] = AccumItem();
        m_bResetAccum = true;
    }
    return spRemoved;
}

bool NiBlendAccumTransformInterpolator::GetAccumValue(NiQuatTransform& kValue) const {
    if (m_kAccumValue.IsTransformInvalid()) {
        return false;
    }
    if (m_ucInterpCount == 1 && m_ucSingleIdx < m_kAccumArray.size()) {
        kValue = ni_blend_accum::Composed(m_kAccumValue, m_kAccumArray[m_ucSingleIdx].m_kPrevValue);
    } else {
        kValue = m_kAccumValue;
    }
    return true;
}

bool NiBlendAccumTransformInterpolator::Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) {
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = UpdateSingleAccum(SingleTime(fTime), pkTarget, kValue);
    } else if (m_ucInterpCount > 1) {
        NormalizeWeights();
        for (std::uint32_t i = 0; i < m_ucArraySize; ++i) {
            const BlendInterpItem& kItem = m_kItems[i];
            float fItemTime = ItemTime(kItem, fTime);
            if (kItem.m_spItemInterp && kItem.m_fNormWeight != 0.0f && fItemTime != -FLT_MAX) {
                AccumulateItem(static_cast<std::uint8_t>(i), fItemTime, pkTarget);
            }
        }
        bResult = BlendAccumItems(kValue);
    }
    m_fLastTime = fTime;
    return bResult;
}

bool NiBlendAccumTransformInterpolator::UpdateSingleAccum(float fTime, NiObjectNET* pkTarget,
                                                          NiQuatTransform& kValue) {
    using namespace ni_blend_accum;
    if (fTime == -FLT_MAX || m_ucSingleIdx >= m_kAccumArray.size() || !m_pkSingleInterp) {
        return false;
    }
    AccumItem& kAccum = m_kAccumArray[m_ucSingleIdx];
    NiInterpolator* pkInterp = m_pkSingleInterp;
    if (fTime != kAccum.m_fPrevTime) {
        if (fTime < kAccum.m_fPrevTime) {
            // Wrapped: the motion of one whole loop joins the accumulation.
            if (kAccum.m_kDelta.IsTransformInvalid()) {
                float fBegin = 0.0f;
                float fEnd = 0.0f;
                pkInterp->GetActiveTimeRange(fBegin, fEnd);
                NiQuatTransform kBegin = Evaluate(pkInterp, fBegin, pkTarget);
                NiQuatTransform kEnd = Evaluate(pkInterp, fEnd, pkTarget);
                kAccum.m_kDelta = Composed(kEnd, Inverted(kBegin));
            }
            if (!m_kAccumValue.IsTransformInvalid()) {
                m_kAccumValue = Composed(m_kAccumValue, kAccum.m_kDelta);
            }
        }
        kAccum.m_kPrevValue = Evaluate(pkInterp, fTime, pkTarget);
        kAccum.m_fPrevTime = fTime;
    }
    if (m_bResetAccum || m_kAccumValue.IsTransformInvalid()) {
        NiQuatTransform kInverse = Inverted(kAccum.m_kPrevValue);
        m_kAccumValue = m_kAccumValue.IsTransformInvalid() ? kInverse : Composed(m_kAccumValue, kInverse);
        m_bResetAccum = false;
    }
    if (m_kAccumValue.IsTransformInvalid()) {
        return false;
    }
    kValue = Composed(m_kAccumValue, kAccum.m_kPrevValue);
    return true;
}

void NiBlendAccumTransformInterpolator::AccumulateItem(std::uint8_t ucIndex, float fTime,
                                                       NiObjectNET* pkTarget) {
    using namespace ni_blend_accum;
    AccumItem& kAccum = m_kAccumArray[ucIndex];
    NiInterpolator* pkInterp = m_kItems[ucIndex].m_spItemInterp;
    if (!pkInterp || fTime == kAccum.m_fPrevTime) {
        kAccum.m_kDelta = IDENTITY_TRANSFORM;
        kAccum.m_fPrevTime = fTime;
        return;
    }
    if (m_bResetAccum || kAccum.m_kPrevValue.IsTransformInvalid()) {
        m_bResetAccum = false;
        kAccum.m_kPrevValue = Evaluate(pkInterp, fTime, pkTarget);
        kAccum.m_kFrame = FrameFor(kAccum.m_kPrevValue);
    }
    NiQuatTransform kValue = Evaluate(pkInterp, fTime, pkTarget);
    if (kAccum.m_fPrevTime <= fTime) {
        kAccum.m_kDelta = Motion(kAccum.m_kPrevValue, kValue, kAccum.m_kFrame);
    } else {
        // Wrapped: to the end of the loop, then from its start to now.
        float fBegin = 0.0f;
        float fEnd = 0.0f;
        pkInterp->GetActiveTimeRange(fBegin, fEnd);
        NiQuatTransform kEnd = Evaluate(pkInterp, fEnd, pkTarget);
        NiQuatTransform kBegin = Evaluate(pkInterp, fBegin, pkTarget);
        NiQuatTransform kToEnd = Motion(kAccum.m_kPrevValue, kEnd, kAccum.m_kFrame);
        kAccum.m_kFrame = FrameFor(kBegin);
        NiQuatTransform kFromBegin = Motion(kBegin, kValue, kAccum.m_kFrame);
        kAccum.m_kDelta = NiQuatTransform::Combine(kToEnd, kFromBegin);
    }
    kAccum.m_fPrevTime = fTime;
    kAccum.m_kPrevValue = kValue;
}

bool NiBlendAccumTransformInterpolator::BlendAccumItems(NiQuatTransform& kValue) {
    using namespace ni_blend_accum;
    bool bFresh = m_kAccumValue.IsTransformInvalid();
    if (bFresh) {
        m_kAccumValue = IDENTITY_TRANSFORM;
    }
    NiPoint3 kT(0.0f, 0.0f, 0.0f);
    NiQuaternion kR(0.0f, 0.0f, 0.0f, 0.0f);
    float fS = 0.0f;
    float fTotalT = 1.0f;
    float fTotalS = 1.0f;
    bool bTrans = false;
    bool bRot = false;
    bool bScale = false;
    for (std::uint32_t i = 0; i < m_ucArraySize; ++i) {
        float fWeight = m_kItems[i].m_fNormWeight;
        if (!m_kItems[i].m_spItemInterp || !(fWeight > 0.0f)) {
            continue;
        }
        const NiQuatTransform& kItem = bFresh ? m_kAccumArray[i].m_kPrevValue : m_kAccumArray[i].m_kDelta;
        if (kItem.IsTranslateValid()) {
            kT = kT + kItem.m_kTranslate * fWeight;
            bTrans = true;
        } else {
            fTotalT -= fWeight;
        }
        if (kItem.IsRotateValid()) {
            NiQuaternion kRot = kItem.m_kRotate;
            if (bRot && NiQuaternion::Dot(kR, kRot) < 0.0f) {
                kRot = -kRot;
            }
            kR = kR + kRot * fWeight;
            bRot = true;
        }
        if (kItem.IsScaleValid()) {
            fS += fWeight * kItem.m_fScale;
            bScale = true;
        } else {
            fTotalS -= fWeight;
        }
    }
    if (!bTrans && !bRot && !bScale) {
        return false;
    }
    NiQuatTransform kDelta;
    if (bTrans) {
        kDelta.m_kTranslate = kT * (1.0f / fTotalT);
    }
    if (bRot) {
        kR.Normalize();
        kDelta.m_kRotate = kR;
    }
    if (bScale) {
        kDelta.m_fScale = fS * (1.0f / fTotalS);
    }
    m_kAccumValue = NiQuatTransform::Combine(m_kAccumValue, kDelta);
    if (m_kAccumValue.IsTransformInvalid()) {
        return false;
    }
    kValue = m_kAccumValue;
    return true;
}

NiObject* NiBlendAccumTransformInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBlendAccumTransformInterpolator;
    CopyMembers(pkClone, kCloning);
    pkClone->m_kAccumArray = m_kAccumArray;
    pkClone->m_kAccumArray.resize(pkClone->m_ucArraySize);
    pkClone->m_kAccumValue = m_kAccumValue;
    return pkClone;
}

void NiBlendAccumTransformInterpolator::LoadBinary(NiStream& kStream) {
    using namespace ni_blend_accum;
    NiBlendInterpolator::LoadBinary(kStream);
    m_kAccumArray.assign(m_ucArraySize, AccumItem());
    std::uint64_t uiTransformBytes = kStream.GetFileVersion() < NiStream::GetVersion(10, 1, 0, 110)
                                         ? OLD_TRANSFORM_BYTES
                                         : TRANSFORM_BYTES;
    if (!kStream.CheckBytesLeft((2 * uiTransformBytes + FRAME_BYTES) * m_ucArraySize + uiTransformBytes)) {
        return;
    }
    for (AccumItem& kItem : m_kAccumArray) {
        kItem.m_kPrevValue.LoadBinary(kStream);
        kItem.m_kDelta.LoadBinary(kStream);
        kItem.m_kFrame.LoadBinary(kStream);
    }
    m_kAccumValue.LoadBinary(kStream);
}

void NiBlendAccumTransformInterpolator::SaveBinary(NiStream& kStream) {
    NiBlendInterpolator::SaveBinary(kStream);
    for (const AccumItem& kItem : m_kAccumArray) {
        kItem.m_kPrevValue.SaveBinary(kStream);
        kItem.m_kDelta.SaveBinary(kStream);
        kItem.m_kFrame.SaveBinary(kStream);
    }
    m_kAccumValue.SaveBinary(kStream);
}

bool NiBlendAccumTransformInterpolator::IsEqual(NiObject* pkObject) {
    return NiBlendInterpolator::IsEqual(pkObject) &&
           m_kAccumValue == static_cast<NiBlendAccumTransformInterpolator*>(pkObject)->m_kAccumValue;
}

void NiBlendAccumTransformInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBlendInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBlendAccumTransformInterpolator::ms_RTTI.GetName()));
    m_kAccumValue.GetViewerStrings(pkStrings);
}
