#include "engine/animation/legacy_controllers.h"

#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cmath>

NiImplementRTTI(NiFloatController, NiTimeController);
NiImplementRTTI(NiRollController, NiFloatController);
NiImplementCreateObject(NiRollController);
NiImplementRTTI(NiPathController, NiTimeController);
NiImplementCreateObject(NiPathController);
NiImplementRTTI(NiLookAtController, NiTimeController);
NiImplementCreateObject(NiLookAtController);
NiImplementRTTI(NiBoneLODController, NiTimeController);

namespace ni_legacy_controllers {

// Both absent, or both present and equal.
bool SameData(NiObject* pkA, NiObject* pkB) { return pkA == pkB || (pkA && pkB && pkA->IsEqual(pkB)); }

// this^T x M.
NiMatrix3 TransposeTimes(const NiMatrix3& kQ, const NiMatrix3& kM) {
    NiMatrix3 kResult;
    for (std::uint32_t i = 0; i < 3; ++i) {
        for (std::uint32_t j = 0; j < 3; ++j) {
            kResult.SetEntry(i, j,
                             kQ.GetEntry(0, i) * kM.GetEntry(0, j) + kQ.GetEntry(1, i) * kM.GetEntry(1, j) +
                                 kQ.GetEntry(2, i) * kM.GetEntry(2, j));
        }
    }
    return kResult;
}

NiMatrix3 Columns(const NiPoint3& kC0, const NiPoint3& kC1, const NiPoint3& kC2) {
    NiMatrix3 kM;
    kM.SetCols(kC0, kC1, kC2);
    return kM;
}

}  // namespace ni_legacy_controllers

// ---- NiFloatController

NiAnimationKey* NiFloatController::GetAnim(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                                           std::uint8_t& ucSize) const {
    uiNumKeys = 0;
    eType = NiAnimationKey::NULLKEY;
    ucSize = 0;
    return m_spFloatData ? m_spFloatData->GetKeys(uiNumKeys, eType, ucSize) : nullptr;
}

void NiFloatController::LoadBinary(NiStream& kStream) {
    NiTimeController::LoadBinary(kStream);
    kStream.ReadLinkID();
}

void NiFloatController::LinkObject(NiStream& kStream) {
    NiTimeController::LinkObject(kStream);
    m_spFloatData = kStream.GetLinkedObject<NiFloatData>();
}

bool NiFloatController::RegisterStreamables(NiStream& kStream) {
    if (!NiTimeController::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spFloatData) {
        m_spFloatData->RegisterStreamables(kStream);
    }
    return true;
}

void NiFloatController::SaveBinary(NiStream& kStream) {
    NiTimeController::SaveBinary(kStream);
    kStream.SaveLinkID(m_spFloatData);
}

bool NiFloatController::IsEqual(NiObject* pkObject) {
    return NiTimeController::IsEqual(pkObject) &&
           ni_legacy_controllers::SameData(m_spFloatData,
                                           static_cast<NiFloatController*>(pkObject)->m_spFloatData);
}

void NiFloatController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTimeController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiFloatController::ms_RTTI.GetName()));
}

void NiFloatController::ProcessClone(NiCloningProcess& kCloning) {
    NiTimeController::ProcessClone(kCloning);
    if (m_spFloatData) {
        m_spFloatData->ProcessClone(kCloning);
    }
}

void NiFloatController::CopyMembers(NiFloatController* pkDest, NiCloningProcess& kCloning) {
    NiTimeController::CopyMembers(pkDest, kCloning);
    if (m_spFloatData) {
        pkDest->m_spFloatData = static_cast<NiFloatData*>(m_spFloatData->CreateSharedClone(kCloning));
    }
}

// ---- NiRollController

void NiRollController::Update(float fTime) {
    auto* pkObject = NiDynamicCast<NiAVObject>(m_pkTarget);
    std::uint32_t uiNumKeys = 0;
    NiAnimationKey::KeyType eType = NiAnimationKey::NULLKEY;
    std::uint8_t ucSize = 0;
    NiAnimationKey* pkKeys = GetAnim(uiNumKeys, eType, ucSize);
    if (!pkObject || !pkKeys || uiNumKeys == 0 || SkipUpdate(fTime)) {
        return;
    }
    float fAngle = NiEvaluateFloatKeys(m_fScaledTime, pkKeys, eType, uiNumKeys, m_uiLastIdx, ucSize);
    NiMatrix3 kRoll;
    kRoll.MakeZRotation(-fAngle);
    pkObject->SetRotate(pkObject->GetRotate() * kRoll);
}

bool NiRollController::IsTargetTypeSupported() const { return NiIsKindOf(&NiAVObject::ms_RTTI, m_pkTarget); }

NiObject* NiRollController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiRollController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiRollController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiFloatController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiRollController::ms_RTTI.GetName()));
}

// ---- NiPathController

void NiPathController::AssignPathData(NiPosData* pkData) {
    if (pkData != m_spPathData) {
        m_spPathData = pkData;
        m_fTotalLength = -1.0f;
        m_kLengths.clear();
        m_uiLastPathIdx = 0;
    }
}

void NiPathController::Frame(std::uint32_t uiI1, std::uint32_t uiI2, float fT, NiPoint3& kTangent,
                             NiPoint3& kNormal, float& fCurvature) const {
    NiPoint3 kBinormal;
    NiPositionKey::PathFrame(m_spPathData->GetKeyType(), fT, m_spPathData->GetKeyAt(uiI1),
                             m_spPathData->GetKeyAt(uiI2), kTangent, kNormal, kBinormal, fCurvature);
}

void NiPathController::FindPercentKeys(float fPercent, std::uint32_t& uiI1, std::uint32_t& uiI2, float& fT) {
    std::uint32_t uiNumKeys = NumPathKeys();
    uiI1 = 0;
    uiI2 = uiNumKeys > 1 ? 1 : 0;
    fT = 0.0f;
    if (uiNumKeys < 2) {
        return;
    }
    if (m_usPathFlags & CONSTANT_VELOCITY) {
        FindKeysByDistance(fPercent, uiI1, uiI2, fT);
        m_uiLastPathIdx = uiI1;
        return;
    }
    if (!(PathKeyTime(0) < fPercent)) {
        return;
    }
    if (!(PathKeyTime(uiNumKeys - 1) > fPercent)) {
        uiI1 = uiNumKeys - 2;
        uiI2 = uiNumKeys - 1;
        fT = 1.0f;
        return;
    }
    std::uint32_t uiSegments = uiNumKeys - 1;
    std::uint32_t k = m_uiLastPathIdx < uiSegments ? m_uiLastPathIdx : 0;
    for (std::uint32_t uiTried = 0; uiTried < uiSegments; ++uiTried) {
        float fTime0 = PathKeyTime(k);
        float fTime1 = PathKeyTime(k + 1);
        if (fTime0 == fPercent || (fTime0 < fPercent && fPercent < fTime1)) {
            m_uiLastPathIdx = k;
            uiI1 = k;
            uiI2 = k + 1;
            // Keys at one time: the segment's start.
            fT = fTime1 != fTime0 ? (fPercent - fTime0) / (fTime1 - fTime0) : 0.0f;
            return;
        }
        k = k + 1 < uiSegments ? k + 1 : 0;
    }
}

void NiPathController::FindKeysByDistance(float fPercent, std::uint32_t& uiI1, std::uint32_t& uiI2,
                                          float& fT) {
    std::uint32_t uiNumKeys = NumPathKeys();
    uiI1 = 0;
    uiI2 = uiNumKeys > 1 ? 1 : 0;
    fT = 0.0f;
    if (uiNumKeys < 2 || fPercent == 0.0f) {
        return;
    }
    if (fPercent < 0.0f) {
        fPercent = std::fmod(fPercent, 1.0f) + 1.0f;
    }
    if (fPercent == 1.0f) {
        uiI1 = uiNumKeys - 2;
        uiI2 = uiNumKeys - 1;
        fT = 1.0f;
        return;
    }
    if (fPercent > 1.0f) {
        fPercent = std::fmod(fPercent, 1.0f);
    }
    float fDistance = fPercent * PathLength();
    float fInSegment = 0.0f;
    for (std::uint32_t k = 0; k + 1 < uiNumKeys; ++k) {
        if (m_kLengths[k + 1] >= fDistance) {
            uiI1 = k;
            uiI2 = k + 1;
            fInSegment = fDistance - m_kLengths[k];
            float fSegment = m_kLengths[k + 1] - m_kLengths[k];
            fT = fSegment > 0.0f ? fInSegment / fSegment : 0.0f;
            break;
        }
    }
    for (int iRound = 0; iRound < 32; ++iRound) {
        float fError = SegmentLength(uiI1, uiI2, fT) - fInSegment;
        if (std::fabs(fError) <= 0.0001f) {
            break;
        }
        float fSpeed = SpeedAt(uiI1, uiI2, fT);
        // A standing curve (coincident keys): no step to take.
        if (!(std::fabs(fSpeed) > 0.0f)) {
            break;
        }
        fT -= fError / fSpeed;
    }
}

float NiPathController::SpeedAt(std::uint32_t uiI1, std::uint32_t uiI2, float fT) const {
    NiKeyOperations::CurveFunction pfnFirst =
        NiKeyOperations::FirstDerivative(NiAnimationKey::POSKEY, m_spPathData->GetKeyType());
    NiPoint3 kDerivative = NiPoint3::ZERO;
    if (pfnFirst) {
        pfnFirst(fT, m_spPathData->GetKeyAt(uiI1), m_spPathData->GetKeyAt(uiI2), &kDerivative);
    }
    return kDerivative.Length();
}

float NiPathController::SegmentLength(std::uint32_t uiI1, std::uint32_t uiI2, float fT) const {
    static constexpr float s_afNodes[5] = {0.046910077f, 0.23076534f, 0.5f, 0.76923466f, 0.95308992f};
    static constexpr float s_afWeights[5] = {0.11846344f, 0.23931433f, 0.28444445f, 0.23931433f, 0.11846344f};
    float fSum = 0.0f;
    for (int i = 0; i < 5; ++i) {
        fSum += s_afWeights[i] * SpeedAt(uiI1, uiI2, s_afNodes[i] * fT);
    }
    return fT * fSum;
}

float NiPathController::PathLength() {
    if (m_fTotalLength >= 0.0f) {
        return m_fTotalLength;
    }
    std::uint32_t uiNumKeys = NumPathKeys();
    m_kLengths.assign(uiNumKeys, 0.0f);
    for (std::uint32_t k = 0; k + 1 < uiNumKeys; ++k) {
        m_kLengths[k + 1] = m_kLengths[k] + SegmentLength(k, k + 1, 1.0f);
    }
    m_fTotalLength = uiNumKeys > 0 ? m_kLengths.back() : 0.0f;
    return m_fTotalLength;
}

void NiPathController::RebuildLengths() {
    if (m_usPathFlags & LENGTHS_DIRTY) {
        m_fTotalLength = -1.0f;
        PathLength();
        m_usPathFlags &= static_cast<std::uint16_t>(~LENGTHS_DIRTY);
    }
}

NiPoint3 NiPathController::PositionAt(std::uint32_t uiI1, std::uint32_t uiI2, float fT) const {
    NiPoint3 kValue = NiPoint3::ZERO;
    NiKeyOperations::CurveFunction pfnInterpolate =
        NiKeyOperations::Interpolate(NiAnimationKey::POSKEY, m_spPathData->GetKeyType());
    if (pfnInterpolate) {
        pfnInterpolate(fT, m_spPathData->GetKeyAt(uiI1), m_spPathData->GetKeyAt(uiI2), &kValue);
    }
    return kValue;
}

NiMatrix3 NiPathController::RotationAt(std::uint32_t uiI1, std::uint32_t uiI2, float fT) const {
    using ni_legacy_controllers::Columns;
    std::uint32_t uiNumKeys = NumPathKeys();
    if (uiNumKeys < 2) {
        return NiMatrix3::IDENTITY;
    }
    NiPoint3 kTangent;
    NiPoint3 kNormal;
    float fCurvature = 0.0f;
    Frame(uiI1, uiI2, fT, kTangent, kNormal, fCurvature);
    NiMatrix3 kM;
    if (!(m_usPathFlags & CURVATURE_FRAME)) {
        NiPoint3 kR = NiPoint3(0.0f, 0.0f, 1.0f).Cross(kTangent);
        float fLength = kR.Length();
        kR = fLength > 1e-6f ? kR * (1.0f / fLength) : NiPoint3::ZERO;
        kM = Columns(kTangent, kR, kTangent.Cross(kR));
    } else {
        float s = m_fSmoothing;
        bool bClosed = !(m_usPathFlags & OPEN_CURVE);
        NiPoint3 kT2;
        NiPoint3 kN1;
        NiPoint3 kN2;
        float fC1 = 0.0f;
        float fC2 = 0.0f;
        if (s != 0.0f && fT >= 1.0f - s) {
            std::uint32_t uiNext = (bClosed && uiI2 == uiNumKeys - 1) ? 0 : uiI2;
            if (uiNext < uiNumKeys - 1) {
                float a = (1.0f - fT + s) / (2.0f * s);
                Frame(uiI1, uiI2, 1.0f - s, kT2, kN1, fC1);
                Frame(uiNext, uiNext + 1, s, kT2, kN2, fC2);
                kNormal = kN1 * a + kN2 * (1.0f - a);
                kNormal.Unitize();
                fCurvature = a * fC1 + (1.0f - a) * fC2;
            }
        } else if (s != 0.0f && fT <= s) {
            std::uint32_t uiPrev = (bClosed && uiI1 == 0) ? uiNumKeys - 1 : uiI1;
            if (uiPrev >= 1) {
                float b = (s - fT) / (2.0f * s);
                Frame(uiI1, uiI2, s, kT2, kN1, fC1);
                Frame(uiPrev - 1, uiPrev, 1.0f - s, kT2, kN2, fC2);
                kNormal = kN1 * (1.0f - b) + kN2 * b;
                kNormal.Unitize();
                fCurvature = (1.0f - b) * fC1 + b * fC2;
            }
        }
        NiPoint3 kBinormal = kTangent.Cross(kNormal);
        kM = Columns(kTangent, -kNormal, -kBinormal);
    }
    if (m_usPathFlags & FLIP) {
        kM = Columns(-kM.GetCol(0), -kM.GetCol(1), kM.GetCol(2));
    }
    if (m_sFollowAxis == 1) {
        kM = Columns(-kM.GetCol(1), kM.GetCol(0), kM.GetCol(2));
    } else if (m_sFollowAxis == 2) {
        kM = Columns(-kM.GetCol(2), kM.GetCol(1), kM.GetCol(0));
    }
    if (m_usPathFlags & BANK) {
        float fAmount = static_cast<float>(m_iBankDir) * m_fMaxBankAngle;
        float fAngle = fAmount;
        if (fCurvature < m_fMaxCurvature) {
            fAngle = fAmount * 1.2732395f * std::atan(fCurvature / m_fMaxCurvature);
        }
        NiMatrix3 kBank;
        kBank.MakeRotation(fAngle, kTangent);
        kM = kBank * kM;
    }
    return kM;
}

void NiPathController::Update(float fTime) {
    auto* pkObject = NiDynamicCast<NiAVObject>(m_pkTarget);
    std::uint32_t uiPercentKeys = 0;
    NiAnimationKey::KeyType ePercentType = NiAnimationKey::NULLKEY;
    std::uint8_t ucPercentSize = 0;
    NiAnimationKey* pkPercentKeys =
        m_spPercentData ? m_spPercentData->GetKeys(uiPercentKeys, ePercentType, ucPercentSize) : nullptr;
    std::uint32_t uiNumKeys = NumPathKeys();
    if (!pkObject || !pkPercentKeys || uiPercentKeys == 0 || uiNumKeys == 0 || SkipUpdate(fTime)) {
        return;
    }
    if (uiNumKeys == 1) {
        // No segment to travel: the object stands on the key.
        if (m_usPathFlags & FOLLOW) {
            pkObject->SetRotate(NiMatrix3::IDENTITY);
        }
        pkObject->SetTranslate(m_spPathData->GetKeyAt(0)->m_kPos);
        return;
    }
    float fPercent = NiEvaluateFloatKeys(m_fScaledTime, pkPercentKeys, ePercentType, uiPercentKeys,
                                         m_uiLastPercentIdx, ucPercentSize);
    std::uint32_t uiI1 = 0;
    std::uint32_t uiI2 = 1;
    float fT = 0.0f;
    FindPercentKeys(fPercent, uiI1, uiI2, fT);
    if (m_usPathFlags & FOLLOW) {
        pkObject->SetRotate(RotationAt(uiI1, uiI2, fT));
    }
    pkObject->SetTranslate(PositionAt(uiI1, uiI2, fT));
}

bool NiPathController::IsTargetTypeSupported() const { return NiIsKindOf(&NiAVObject::ms_RTTI, m_pkTarget); }

NiObject* NiPathController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPathController;
    CopyMembers(pkClone, kCloning);
    pkClone->m_usPathFlags = m_usPathFlags;
    if (m_spPathData) {
        pkClone->m_spPathData = static_cast<NiPosData*>(m_spPathData->CreateSharedClone(kCloning));
    }
    if (m_spPercentData) {
        pkClone->m_spPercentData = static_cast<NiFloatData*>(m_spPercentData->CreateSharedClone(kCloning));
    }
    pkClone->m_iBankDir = m_iBankDir;
    pkClone->m_fMaxBankAngle = m_fMaxBankAngle;
    pkClone->m_fSmoothing = m_fSmoothing;
    pkClone->m_sFollowAxis = m_sFollowAxis;
    pkClone->m_kLengths = m_kLengths;
    pkClone->m_fTotalLength = m_fTotalLength;
    pkClone->m_fMaxCurvature = m_fMaxCurvature;
    return pkClone;
}

void NiPathController::LoadBinary(NiStream& kStream) {
    NiTimeController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usPathFlags);
    NiStreamLoadBinary(kStream, m_iBankDir);
    NiStreamLoadBinary(kStream, m_fMaxBankAngle);
    NiStreamLoadBinary(kStream, m_fSmoothing);
    NiStreamLoadBinary(kStream, m_sFollowAxis);
    kStream.ReadLinkID();
    kStream.ReadLinkID();
}

void NiPathController::LinkObject(NiStream& kStream) {
    NiTimeController::LinkObject(kStream);
    m_spPathData = kStream.GetLinkedObject<NiPosData>();
    m_spPercentData = kStream.GetLinkedObject<NiFloatData>();
    m_usPathFlags |= LENGTHS_DIRTY;
    m_fTotalLength = -1.0f;
    m_kLengths.clear();
    if (m_usPathFlags & CONSTANT_VELOCITY) {
        RebuildLengths();
    }
    std::uint32_t uiNumKeys = 0;
    NiAnimationKey::KeyType eType = NiAnimationKey::NULLKEY;
    std::uint8_t ucSize = 0;
    NiAnimationKey* pkKeys = m_spPathData ? m_spPathData->GetKeys(uiNumKeys, eType, ucSize) : nullptr;
    if (pkKeys && uiNumKeys > 0) {
        if (NiKeyOperations::MaxCurvatureFunction pfnMax =
                NiKeyOperations::MaxCurvature(NiAnimationKey::POSKEY, eType)) {
            m_fMaxCurvature = pfnMax(pkKeys, uiNumKeys);
        }
    }
}

bool NiPathController::RegisterStreamables(NiStream& kStream) {
    if (!NiTimeController::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spPathData) {
        m_spPathData->RegisterStreamables(kStream);
    }
    if (m_spPercentData) {
        m_spPercentData->RegisterStreamables(kStream);
    }
    return true;
}

void NiPathController::SaveBinary(NiStream& kStream) {
    NiTimeController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usPathFlags);
    NiStreamSaveBinary(kStream, m_iBankDir);
    NiStreamSaveBinary(kStream, m_fMaxBankAngle);
    NiStreamSaveBinary(kStream, m_fSmoothing);
    NiStreamSaveBinary(kStream, m_sFollowAxis);
    kStream.SaveLinkID(m_spPathData);
    kStream.SaveLinkID(m_spPercentData);
}

bool NiPathController::IsEqual(NiObject* pkObject) {
    using ni_legacy_controllers::SameData;
    if (!NiTimeController::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPathController*>(pkObject);
    constexpr std::uint16_t STORED_FLAGS =
        OPEN_CURVE | CURVATURE_FRAME | BANK | CONSTANT_VELOCITY | FOLLOW | FLIP;
    return SameData(m_spPathData, pkOther->m_spPathData) &&
           SameData(m_spPercentData, pkOther->m_spPercentData) && m_kLengths == pkOther->m_kLengths &&
           m_fTotalLength == pkOther->m_fTotalLength &&
           (m_usPathFlags & STORED_FLAGS) == (pkOther->m_usPathFlags & STORED_FLAGS) &&
           m_iBankDir == pkOther->m_iBankDir && m_fMaxBankAngle == pkOther->m_fMaxBankAngle &&
           m_fSmoothing == pkOther->m_fSmoothing && m_sFollowAxis == pkOther->m_sFollowAxis;
}

void NiPathController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTimeController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPathController::ms_RTTI.GetName()));
}

void NiPathController::ProcessClone(NiCloningProcess& kCloning) {
    NiTimeController::ProcessClone(kCloning);
    if (m_spPathData) {
        m_spPathData->ProcessClone(kCloning);
    }
    if (m_spPercentData) {
        m_spPercentData->ProcessClone(kCloning);
    }
}

// ---- NiLookAtController

NiLookAtController::NiLookAtController() { m_usFlags &= static_cast<std::uint16_t>(~BIT6_MASK); }

void NiLookAtController::Update(float) {
    using ni_legacy_controllers::Columns;
    auto* pkObject = NiDynamicCast<NiAVObject>(m_pkTarget);
    std::uint32_t uiAxis = (m_usLookAtFlags & AXIS_MASK) >> 1;
    // Axis 3 names no frame: the rotation stays.
    if (!pkObject || !m_pkLookAt || !GetActive() || uiAxis > 2) {
        return;
    }
    NiPoint3 kAt = m_pkLookAt->GetWorldTranslate();
    NiMatrix3 kParentRotate = NiMatrix3::IDENTITY;
    NiPoint3 kPosition = pkObject->GetTranslate();
    if (NiNode* pkParent = pkObject->GetParent()) {
        kParentRotate = pkParent->GetWorldRotate();
        kPosition = (kParentRotate * pkObject->GetTranslate()) * pkParent->GetWorldScale() +
                    pkParent->GetWorldTranslate();
    }
    NiPoint3 kDir = kAt - kPosition;
    if (kDir.SqrLength() < 0.001f) {
        pkObject->SetRotate(NiMatrix3::IDENTITY);
        return;
    }
    kDir.Unitize();
    // Straight up or down, +Z is parallel to the direction: +Y is up then.
    NiPoint3 kUp = std::fabs(std::fabs(kDir.z) - 1.0f) < 0.001f ? NiPoint3(0.0f, 1.0f, 0.0f)
                                                                : NiPoint3(0.0f, 0.0f, 1.0f);
    kUp = kUp - kDir * kDir.Dot(kUp);
    kUp.Unitize();
    if (!(m_usLookAtFlags & POINT_AT_MASK)) {
        kDir = -kDir;
    }
    NiPoint3 kRight = kUp.Cross(kDir);
    NiMatrix3 kM;
    switch (uiAxis) {
        case 0:
            kM = Columns(kDir, kUp, -kRight);
            break;
        case 1:
            kM = Columns(kRight, kDir, -kUp);
            break;
        default:
            kM = Columns(kRight, kUp, kDir);
            break;
    }
    pkObject->SetRotate(ni_legacy_controllers::TransposeTimes(kParentRotate, kM));
}

bool NiLookAtController::IsTargetTypeSupported() const {
    return NiIsKindOf(&NiAVObject::ms_RTTI, m_pkTarget);
}

NiObject* NiLookAtController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiLookAtController;
    CopyMembers(pkClone, kCloning);
    pkClone->m_usLookAtFlags = m_usLookAtFlags;
    pkClone->m_pkLookAt = m_pkLookAt;
    return pkClone;
}

void NiLookAtController::LoadBinary(NiStream& kStream) {
    NiTimeController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usLookAtFlags);
    kStream.ReadLinkID();
}

void NiLookAtController::LinkObject(NiStream& kStream) {
    NiTimeController::LinkObject(kStream);
    m_pkLookAt = kStream.GetLinkedObject<NiAVObject>();
}

void NiLookAtController::AfterLink(NiStream& kStream) {
    NiTimeController::AfterLink(kStream);
    if (m_pkLookAt && !kStream.IsHeldByTopObject(m_pkLookAt)) {
        m_pkLookAt = nullptr;
        kStream.SetLoadFailed("look-at object that the file does not hold");
    }
}

bool NiLookAtController::RegisterStreamables(NiStream& kStream) {
    if (!NiTimeController::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_pkLookAt) {
        m_pkLookAt->RegisterStreamables(kStream);
    }
    return true;
}

void NiLookAtController::SaveBinary(NiStream& kStream) {
    NiTimeController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usLookAtFlags);
    kStream.SaveLinkID(m_pkLookAt);
}

bool NiLookAtController::IsEqual(NiObject* pkObject) {
    return NiTimeController::IsEqual(pkObject) &&
           ni_legacy_controllers::SameData(m_pkLookAt,
                                           static_cast<NiLookAtController*>(pkObject)->m_pkLookAt);
}

void NiLookAtController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTimeController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiLookAtController::ms_RTTI.GetName()));
}

void NiLookAtController::ProcessClone(NiCloningProcess& kCloning) {
    NiTimeController::ProcessClone(kCloning);
    NiObject* pkClone = nullptr;
    if (!kCloning.m_pkCloneMap->GetAt(this, pkClone) || !pkClone) {
        return;
    }
    NiObject* pkLookAtClone = nullptr;
    if (m_pkLookAt && kCloning.m_pkCloneMap->GetAt(m_pkLookAt, pkLookAtClone) && pkLookAtClone) {
        static_cast<NiLookAtController*>(pkClone)->m_pkLookAt = NiDynamicCast<NiAVObject>(pkLookAtClone);
    }
}

// ---- NiBoneLODController

bool NiBoneLODController::IsTargetTypeSupported() const { return NiIsKindOf(&NiNode::ms_RTTI, m_pkTarget); }
