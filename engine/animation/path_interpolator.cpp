#include "engine/animation/path_interpolator.h"

#include "engine/main/cloning_process.h"
#include "engine/main/ni_math.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cmath>
#include <cstring>

NiImplementRTTI(NiPathInterpolator, NiKeyBasedInterpolator);
NiImplementCreateObject(NiPathInterpolator);

namespace path_interpolator_detail {

// Five-point Gauss-Legendre rule on [0, 1].
constexpr float g_afNodes[5] = {0.04691008f, 0.23076534f, 0.5f, 0.76923466f, 0.95308989f};
constexpr float g_afWeights[5] = {0.11846344f, 0.23931434f, 0.28444445f, 0.23931434f, 0.11846344f};
constexpr float FOUR_OVER_PI = 1.2732395f;
constexpr float NEWTON_TOLERANCE = 9.9999997e-05f;
constexpr std::uint32_t NEWTON_STEPS = 32;

}  // namespace path_interpolator_detail

NiPathInterpolator::NiPathInterpolator(NiPosData* pkPathData, NiFloatData* pkPercentData)
    : m_spPathKeys(pkPathData),
      m_spPercentKeys(pkPercentData),
      m_kRotation(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT),
      m_kPosition(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT) {}

NiPathInterpolator::~NiPathInterpolator() { NiFree(m_pfArcLengthTable); }

void NiPathInterpolator::SetPathData(NiPosData* pkData) {
    m_spPathKeys = pkData;
    m_uiCachedPathIndex = 0;
}

NiPositionKey* NiPathInterpolator::GetPathKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                                               std::uint8_t& ucKeySize) const {
    if (!m_spPathKeys) {
        uiNumKeys = 0;
        eType = NiAnimationKey::NULLKEY;
        ucKeySize = 0;
        return nullptr;
    }
    return m_spPathKeys->GetKeys(uiNumKeys, eType, ucKeySize);
}

float NiPathInterpolator::Speed(std::uint32_t uiI0, std::uint32_t uiI1, float fU) const {
    NiPoint3 kD = NiPoint3::ZERO;
    NiKeyOperations::CurveFunction pfnFirst =
        NiKeyOperations::FirstDerivative(NiAnimationKey::POSKEY, m_spPathKeys->GetKeyType());
    if (pfnFirst) {
        pfnFirst(fU, m_spPathKeys->GetKeyAt(uiI0), m_spPathKeys->GetKeyAt(uiI1), &kD);
    }
    return kD.Length();
}

float NiPathInterpolator::ArcLength(std::uint32_t uiI0, std::uint32_t uiI1, float fU) const {
    float fSum = 0.0f;
    for (int k = 0; k < 5; ++k) {
        fSum += path_interpolator_detail::g_afWeights[k] *
                Speed(uiI0, uiI1, fU * path_interpolator_detail::g_afNodes[k]);
    }
    return fU * fSum;
}

void NiPathInterpolator::UpdatePathTable() {
    if (!(m_usPathFlags & TABLE_OUT_OF_DATE)) {
        return;
    }
    if (m_fPathLength < 0.0f) {
        NiFree(m_pfArcLengthTable);
        m_pfArcLengthTable = nullptr;
        m_uiArcLengthCount = 0;
        std::uint32_t uiNumKeys = m_spPathKeys ? m_spPathKeys->GetNumKeys() : 0;
        if (uiNumKeys == 0) {
            m_fPathLength = 0.0f;
        } else {
            m_pfArcLengthTable = static_cast<float*>(NiMalloc(sizeof(float) * uiNumKeys));
            m_uiArcLengthCount = uiNumKeys;
            m_pfArcLengthTable[0] = 0.0f;
            for (std::uint32_t k = 0; k + 1 < uiNumKeys; ++k) {
                m_pfArcLengthTable[k + 1] = m_pfArcLengthTable[k] + ArcLength(k, k + 1, 1.0f);
            }
            m_fPathLength = m_pfArcLengthTable[uiNumKeys - 1];
        }
    }
    m_usPathFlags &= ~TABLE_OUT_OF_DATE;
}

float NiPathInterpolator::GetBankAngle(float fCurvature) const {
    float fAngle = static_cast<float>(m_iBankSign) * m_fBankLimit;
    if (m_fPeakCurvature > fCurvature) {
        fAngle *= path_interpolator_detail::FOUR_OVER_PI * std::atan(fCurvature / m_fPeakCurvature);
    }
    return fAngle;
}

void NiPathInterpolator::FindSegment(float fPercent, std::uint32_t& uiI0, std::uint32_t& uiI1, float& fU) {
    std::uint32_t uiNumKeys = m_spPathKeys ? m_spPathKeys->GetNumKeys() : 0;
    uiI0 = 0;
    uiI1 = 0;
    fU = 0.0f;
    if (uiNumKeys < 2) {
        // One key: its position, whatever the percent.
        return;
    }
    if (std::isnan(fPercent)) {
        fPercent = 0.0f;
    }
    // Without a table built for these keys the arc lengths are unknown: the
    // key times place the percent instead.
    if ((m_usPathFlags & CONSTANT_VELOCITY) && m_pfArcLengthTable && m_uiArcLengthCount == uiNumKeys) {
        FindSegmentByLength(fPercent, uiI0, uiI1, fU);
    } else {
        FindSegmentByTime(fPercent, uiI0, uiI1, fU);
    }
}

void NiPathInterpolator::FindSegmentByTime(float fPercent, std::uint32_t& uiI0, std::uint32_t& uiI1,
                                           float& fU) {
    std::uint32_t uiNumKeys = m_spPathKeys->GetNumKeys();
    auto Time = [this](std::uint32_t i) { return m_spPathKeys->GetKeyAt(i)->m_fTime; };
    if (!(Time(0) < fPercent)) {
        uiI0 = 0;
        uiI1 = 1;
        fU = 0.0f;
        return;
    }
    if (!(Time(uiNumKeys - 1) > fPercent)) {
        uiI0 = uiNumKeys - 2;
        uiI1 = uiNumKeys - 1;
        fU = 1.0f;
        return;
    }
    std::uint32_t i = m_uiCachedPathIndex < uiNumKeys - 1 ? m_uiCachedPathIndex : 0;
    bool bWrapped = false;
    bool bFound = false;
    // At most two passes over the segments (keys out of order find none).
    for (std::uint32_t uiSteps = 0; uiSteps < 2 * uiNumKeys; ++uiSteps) {
        float fTime = Time(i);
        if (fTime == fPercent || (fTime < fPercent && Time(i + 1) > fPercent)) {
            bFound = true;
            break;
        }
        if (i == uiNumKeys - 2) {
            if (bWrapped) {
                break;
            }
            bWrapped = true;
            i = 0;
        } else {
            ++i;
        }
    }
    if (!bFound) {
        i = 0;
    }
    m_uiCachedPathIndex = i;
    uiI0 = i;
    uiI1 = i + 1;
    float fSpan = Time(uiI1) - Time(uiI0);
    fU = fSpan != 0.0f ? (fPercent - Time(uiI0)) / fSpan : 0.0f;
}

void NiPathInterpolator::FindSegmentByLength(float fPercent, std::uint32_t& uiI0, std::uint32_t& uiI1,
                                             float& fU) {
    std::uint32_t uiNumKeys = m_spPathKeys->GetNumKeys();
    if (fPercent == 0.0f) {
        uiI0 = 0;
        uiI1 = 1;
        fU = 0.0f;
        m_uiCachedPathIndex = 0;
        return;
    }
    if (fPercent < 0.0f) {
        fPercent = std::fmod(fPercent, 1.0f) + 1.0f;
    }
    if (fPercent == 1.0f) {
        uiI0 = uiNumKeys - 2;
        uiI1 = uiNumKeys - 1;
        fU = 1.0f;
        m_uiCachedPathIndex = uiI0;
        return;
    }
    if (fPercent > 1.0f) {
        fPercent = std::fmod(fPercent, 1.0f);
    }
    float fDist = fPercent * m_fPathLength;
    std::uint32_t j = 1;
    while (j < uiNumKeys - 1 && m_pfArcLengthTable[j] < fDist) {
        ++j;
    }
    uiI0 = j - 1;
    uiI1 = j;
    m_uiCachedPathIndex = uiI0;
    float fR = fDist - m_pfArcLengthTable[uiI0];
    float fSeg = m_pfArcLengthTable[uiI1] - m_pfArcLengthTable[uiI0];
    fU = fSeg > 0.0f ? fR / fSeg : 0.0f;
    if (fSeg <= 0.0f) {
        return;
    }
    for (std::uint32_t uiStep = 0; uiStep < path_interpolator_detail::NEWTON_STEPS; ++uiStep) {
        float fF = ArcLength(uiI0, uiI1, fU) - fR;
        if (std::fabs(fF) <= path_interpolator_detail::NEWTON_TOLERANCE) {
            break;
        }
        float fSpeed = Speed(uiI0, uiI1, fU);
        if (!(fSpeed > 0.0f) || !std::isfinite(fSpeed)) {
            break;
        }
        fU -= fF / fSpeed;
    }
}

void NiPathInterpolator::CurveFrame(std::uint32_t uiI0, std::uint32_t uiI1, float fU, NiPoint3& kTangent,
                                    NiPoint3& kNormal, NiPoint3& kBinormal, float& fCurvature) const {
    NiPositionKey::PathFrame(m_spPathKeys->GetKeyType(), fU, m_spPathKeys->GetKeyAt(uiI0),
                             m_spPathKeys->GetKeyAt(uiI1), kTangent, kNormal, kBinormal, fCurvature);
}

void NiPathInterpolator::BuildFrame(std::uint32_t uiI0, std::uint32_t uiI1, float fU,
                                    NiMatrix3& kFrame) const {
    kFrame = NiMatrix3::IDENTITY;
    std::uint32_t uiNumKeys = m_spPathKeys->GetNumKeys();
    if (uiNumKeys < 2 || uiI0 == uiI1) {
        return;
    }
    NiPoint3 kT, kN, kB;
    float fC = 0.0f;
    CurveFrame(uiI0, uiI1, fU, kT, kN, kB, fC);
    NiPoint3 kCol0, kCol1, kCol2;
    if (m_usPathFlags & CURVE_FRAME) {
        float fS = m_fFrameBlend;
        bool bClosed = !(m_usPathFlags & OPEN_CURVE);
        if (fS != 0.0f) {
            NiPoint3 kT1, kN1, kB1, kT2, kN2, kB2;
            float fC1 = 0.0f;
            float fC2 = 0.0f;
            if (fU >= 1.0f - fS) {
                // The next segment starts at i1 (at key 0 on a closed path).
                std::uint32_t uiNext0 = uiI1;
                if (bClosed && uiI1 == uiNumKeys - 1) {
                    uiNext0 = 0;
                }
                if (uiNext0 + 1 < uiNumKeys) {
                    CurveFrame(uiI0, uiI1, 1.0f - fS, kT1, kN1, kB1, fC1);
                    CurveFrame(uiNext0, uiNext0 + 1, fS, kT2, kN2, kB2, fC2);
                    float fA = (1.0f - fU + fS) / (2.0f * fS);
                    kN = kN1 * fA + kN2 * (1.0f - fA);
                    kN.Unitize();
                    fC = fA * fC1 + (1.0f - fA) * fC2;
                    kB = kT.Cross(kN);
                }
            } else if (fU <= fS) {
                // The previous segment ends at i0 (at the last key on a closed
                // path when i0 is 0).
                bool bHasPrev = uiI0 > 0 || bClosed;
                if (bHasPrev) {
                    std::uint32_t uiPrev1 = uiI0 > 0 ? uiI0 : uiNumKeys - 1;
                    CurveFrame(uiPrev1 - 1, uiPrev1, 1.0f - fS, kT1, kN1, kB1, fC1);
                    CurveFrame(uiI0, uiI1, fS, kT2, kN2, kB2, fC2);
                    float fB = (fS - fU) / (2.0f * fS);
                    kN = kN1 * fB + kN2 * (1.0f - fB);
                    kN.Unitize();
                    fC = fB * fC1 + (1.0f - fB) * fC2;
                    kB = kT.Cross(kN);
                }
            }
        }
        kCol0 = kT;
        kCol1 = -kN;
        kCol2 = -kB;
    } else {
        NiPoint3 kY = NiPoint3::UNIT_Z.UnitCross(kT);
        kCol0 = kT;
        kCol1 = kY;
        kCol2 = kT.Cross(kY);
    }
    if (m_usPathFlags & FLIP) {
        kCol0 = -kCol0;
        kCol1 = -kCol1;
    }
    if (m_sForwardAxis == 1) {
        NiPoint3 kOld0 = kCol0;
        kCol0 = -kCol1;
        kCol1 = kOld0;
    } else if (m_sForwardAxis == 2) {
        NiPoint3 kOld0 = kCol0;
        kCol0 = -kCol2;
        kCol2 = kOld0;
    }
    kFrame.SetCols(kCol0, kCol1, kCol2);
    if (m_usPathFlags & BANK) {
        NiMatrix3 kBank;
        kBank.MakeRotation(GetBankAngle(fC), kT);
        kFrame = kBank * kFrame;
    }
}

bool NiPathInterpolator::Update(float fTime, NiObjectNET*, NiQuatTransform& kValue) {
    if (fTime == m_fLastTime) {
        if (m_kPosition.x == NI_INVALID_FLOAT && m_kPosition.y == NI_INVALID_FLOAT &&
            m_kPosition.z == NI_INVALID_FLOAT) {
            kValue.m_kTranslate.x = NI_INVALID_FLOAT;
            kValue.m_kRotate.m_fX = NI_INVALID_FLOAT;
            kValue.m_fScale = NI_INVALID_FLOAT;
            return false;
        }
        kValue.SetTranslate(m_kPosition);
        if (m_usPathFlags & FOLLOW) {
            kValue.SetRotate(m_kRotation);
        }
        return true;
    }
    if (!m_spPercentKeys || m_spPercentKeys->GetNumKeys() == 0 || !m_spPathKeys ||
        m_spPathKeys->GetNumKeys() == 0) {
        return false;
    }
    float fPercent = NiEvaluateFloatKeys(fTime, m_spPercentKeys->GetKeys(), m_spPercentKeys->GetKeyType(),
                                         m_spPercentKeys->GetNumKeys(), m_uiCachedPercentIndex,
                                         m_spPercentKeys->GetKeySize());
    std::uint32_t uiI0 = 0;
    std::uint32_t uiI1 = 0;
    float fU = 0.0f;
    FindSegment(fPercent, uiI0, uiI1, fU);
    if (m_usPathFlags & FOLLOW) {
        NiMatrix3 kFrame;
        BuildFrame(uiI0, uiI1, fU, kFrame);
        m_kRotation.FromRotation(kFrame);
    }
    if (uiI0 == uiI1) {
        m_kPosition = m_spPathKeys->GetKeyAt(uiI0)->m_kPos;
    } else {
        NiKeyOperations::Interpolate(NiAnimationKey::POSKEY, m_spPathKeys->GetKeyType())(
            fU, m_spPathKeys->GetKeyAt(uiI0), m_spPathKeys->GetKeyAt(uiI1), &m_kPosition);
    }
    kValue.SetTranslate(m_kPosition);
    if (m_usPathFlags & FOLLOW) {
        kValue.SetRotate(m_kRotation);
    }
    m_fLastTime = fTime;
    return true;
}

void NiPathInterpolator::GetActiveTimeRange(float& fBegin, float& fEnd) const {
    fBegin = 0.0f;
    fEnd = 0.0f;
    if (m_spPercentKeys && m_spPercentKeys->GetNumKeys() > 0) {
        fBegin = m_spPercentKeys->GetKeyAt(0)->m_fTime;
        fEnd = m_spPercentKeys->GetKeyAt(m_spPercentKeys->GetNumKeys() - 1)->m_fTime;
    }
}

void NiPathInterpolator::GuaranteeTimeRange(float fStart, float fEnd) {
    if (m_spPercentKeys) {
        m_spPercentKeys->GuaranteeKeysAtStartAndEnd(fStart, fEnd);
    }
}

NiInterpolator* NiPathInterpolator::GetSequenceInterpolator(float fStart, float fEnd) {
    auto* pkClone = static_cast<NiPathInterpolator*>(NiInterpolator::GetSequenceInterpolator(fStart, fEnd));
    if (pkClone && m_spPercentKeys) {
        pkClone->m_spPercentKeys = m_spPercentKeys->GetSequenceData(fStart, fEnd);
        pkClone->m_uiCachedPercentIndex = 0;
    }
    return pkClone;
}

const NiKeyArray* NiPathInterpolator::GetChannel(std::uint16_t usChannel) const {
    if (usChannel == 0) {
        return m_spPathKeys ? &m_spPathKeys->GetKeyArray() : nullptr;
    }
    if (usChannel == 1) {
        return m_spPercentKeys ? &m_spPercentKeys->GetKeyArray() : nullptr;
    }
    return nullptr;
}

std::uint32_t NiPathInterpolator::GetKeyCount(std::uint16_t usChannel) const {
    const NiKeyArray* pk = GetChannel(usChannel);
    return pk ? pk->GetNumKeys() : 0;
}

NiAnimationKey::KeyType NiPathInterpolator::GetKeyType(std::uint16_t usChannel) const {
    const NiKeyArray* pk = GetChannel(usChannel);
    return pk ? pk->GetKeyType() : NiAnimationKey::NULLKEY;
}

NiAnimationKey::KeyContent NiPathInterpolator::GetKeyContent(std::uint16_t usChannel) const {
    return usChannel == 0   ? NiAnimationKey::POSKEY
           : usChannel == 1 ? NiAnimationKey::FLOATKEY
                            : NiAnimationKey::NUMKEYCONTENTS;
}

NiAnimationKey* NiPathInterpolator::GetKeyArray(std::uint16_t usChannel) const {
    const NiKeyArray* pk = GetChannel(usChannel);
    return pk ? pk->GetKeys() : nullptr;
}

std::uint8_t NiPathInterpolator::GetKeyStride(std::uint16_t usChannel) const {
    const NiKeyArray* pk = GetChannel(usChannel);
    return pk ? pk->GetKeySize() : 0;
}

NiObject* NiPathInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPathInterpolator(m_spPathKeys, m_spPercentKeys);
    CopyMembers(pkClone, kCloning);
    pkClone->m_usPathFlags = m_usPathFlags;
    pkClone->m_iBankSign = m_iBankSign;
    pkClone->m_fBankLimit = m_fBankLimit;
    pkClone->m_fFrameBlend = m_fFrameBlend;
    pkClone->m_sForwardAxis = m_sForwardAxis;
    pkClone->m_fPeakCurvature = m_fPeakCurvature;
    pkClone->m_fPathLength = m_fPathLength;
    if (m_pfArcLengthTable && m_uiArcLengthCount > 0) {
        pkClone->m_pfArcLengthTable = static_cast<float*>(NiMalloc(sizeof(float) * m_uiArcLengthCount));
        std::memcpy(pkClone->m_pfArcLengthTable, m_pfArcLengthTable, sizeof(float) * m_uiArcLengthCount);
        pkClone->m_uiArcLengthCount = m_uiArcLengthCount;
    }
    return pkClone;
}

void NiPathInterpolator::ProcessClone(NiCloningProcess& kCloning) {
    NiKeyBasedInterpolator::ProcessClone(kCloning);
    if (m_spPathKeys) {
        m_spPathKeys->ProcessClone(kCloning);
    }
    if (m_spPercentKeys) {
        m_spPercentKeys->ProcessClone(kCloning);
    }
}

void NiPathInterpolator::LoadBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usPathFlags);
    NiStreamLoadBinary(kStream, m_iBankSign);
    NiStreamLoadBinary(kStream, m_fBankLimit);
    NiStreamLoadBinary(kStream, m_fFrameBlend);
    NiStreamLoadBinary(kStream, m_sForwardAxis);
    kStream.ReadLinkID();
    kStream.ReadLinkID();
}

void NiPathInterpolator::LinkObject(NiStream& kStream) {
    NiKeyBasedInterpolator::LinkObject(kStream);
    m_spPathKeys = kStream.GetLinkedObject<NiPosData>();
    m_spPercentKeys = kStream.GetLinkedObject<NiFloatData>();
    m_usPathFlags |= TABLE_OUT_OF_DATE;
    if (m_usPathFlags & CONSTANT_VELOCITY) {
        UpdatePathTable();
    }
    if (m_spPathKeys && m_spPathKeys->GetNumKeys() > 0) {
        m_fPeakCurvature = NiKeyOperations::MaxCurvature(NiAnimationKey::POSKEY, m_spPathKeys->GetKeyType())(
            m_spPathKeys->GetKeys(), m_spPathKeys->GetNumKeys());
    }
}

bool NiPathInterpolator::RegisterStreamables(NiStream& kStream) {
    if (!NiKeyBasedInterpolator::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spPathKeys) {
        m_spPathKeys->RegisterStreamables(kStream);
    }
    if (m_spPercentKeys) {
        m_spPercentKeys->RegisterStreamables(kStream);
    }
    return true;
}

void NiPathInterpolator::SaveBinary(NiStream& kStream) {
    NiKeyBasedInterpolator::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usPathFlags);
    NiStreamSaveBinary(kStream, m_iBankSign);
    NiStreamSaveBinary(kStream, m_fBankLimit);
    NiStreamSaveBinary(kStream, m_fFrameBlend);
    NiStreamSaveBinary(kStream, m_sForwardAxis);
    kStream.SaveLinkID(m_spPathKeys);
    kStream.SaveLinkID(m_spPercentKeys);
}

bool NiPathInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiKeyBasedInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPathInterpolator*>(pkObject);
    auto DataEqual = [](NiObject* pkA, NiObject* pkB) {
        return pkA && pkB ? pkA->IsEqual(pkB) : !pkA && !pkB;
    };
    if (!DataEqual(m_spPathKeys, pkOther->m_spPathKeys) ||
        !DataEqual(m_spPercentKeys, pkOther->m_spPercentKeys)) {
        return false;
    }
    if ((m_pfArcLengthTable == nullptr) != (pkOther->m_pfArcLengthTable == nullptr)) {
        return false;
    }
    if (m_pfArcLengthTable && (m_uiArcLengthCount != pkOther->m_uiArcLengthCount ||
                               std::memcmp(m_pfArcLengthTable, pkOther->m_pfArcLengthTable,
                                           sizeof(float) * m_uiArcLengthCount) != 0)) {
        return false;
    }
    return m_fPathLength == pkOther->m_fPathLength &&
           (m_usPathFlags & FLAG_MASK) == (pkOther->m_usPathFlags & FLAG_MASK) &&
           m_iBankSign == pkOther->m_iBankSign && m_fBankLimit == pkOther->m_fBankLimit &&
           m_fFrameBlend == pkOther->m_fFrameBlend && m_sForwardAxis == pkOther->m_sForwardAxis;
}

void NiPathInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiKeyBasedInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPathInterpolator::ms_RTTI.GetName()));
}
