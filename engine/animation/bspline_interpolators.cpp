#include "engine/animation/bspline_interpolators.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/main/viewer_strings_math.h"

#include <cfloat>
#include <cmath>

NiImplementRTTI(NiBSplineInterpolator, NiInterpolator);
NiImplementRTTI(NiBSplineFloatInterpolator, NiBSplineInterpolator);
NiImplementCreateObject(NiBSplineFloatInterpolator);
NiImplementRTTI(NiBSplinePoint3Interpolator, NiBSplineInterpolator);
NiImplementCreateObject(NiBSplinePoint3Interpolator);
NiImplementRTTI(NiBSplineColorInterpolator, NiBSplineInterpolator);
NiImplementCreateObject(NiBSplineColorInterpolator);
NiImplementRTTI(NiBSplineTransformInterpolator, NiBSplineInterpolator);
NiImplementCreateObject(NiBSplineTransformInterpolator);

// ---- NiBSplineInterpolator

void NiBSplineInterpolator::SetData(NiBSplineData* pkData, NiBSplineBasisData* pkBasis) {
    m_spSplineData = pkData;
    m_spSplineBasis = pkBasis;
}

void NiBSplineInterpolator::SetTimeRange(float fStart, float fEnd) {
    m_fStartTime = fStart;
    m_fEndTime = fEnd;
}

void NiBSplineInterpolator::GetActiveTimeRange(float& fBegin, float& fEnd) const {
    if (m_fStartTime == FLT_MAX && m_fEndTime == -FLT_MAX) {
        fBegin = 0.0f;
        fEnd = 0.0f;
        return;
    }
    fBegin = m_fStartTime;
    fEnd = m_fEndTime;
}

std::uint32_t NiBSplineInterpolator::CountControlPoints(std::uint16_t usChannel) const {
    if (usChannel >= CountChannels() || !m_spSplineData || !m_spSplineBasis ||
        GetChannelHandle(usChannel) == INVALID_HANDLE) {
        return 0;
    }
    return m_spSplineBasis->GetBasis().GetNumControlPoints();
}

std::uint32_t NiBSplineInterpolator::GetChannelBytes(std::uint16_t usChannel) const {
    return GetValuesPerPoint(usChannel) * CountControlPoints(usChannel) * (IsCompact() ? 2 : 4);
}

float NiBSplineInterpolator::GetParameter(float fTime) const {
    float fSpan = m_fEndTime - m_fStartTime;
    if (fSpan == 0.0f || !std::isfinite(fSpan)) {
        return 0.0f;
    }
    float fT = (fTime - m_fStartTime) / fSpan;
    if (!(fT >= 0.0f)) {
        return 0.0f;
    }
    return fT > 1.0f ? 1.0f : fT;
}

bool NiBSplineInterpolator::EvaluateChannel(std::uint16_t usChannel, float fT, float* pfOut) const {
    std::uint32_t uiHandle = GetChannelHandle(usChannel);
    if (uiHandle == INVALID_HANDLE || !m_spSplineData || !m_spSplineBasis) {
        return false;
    }
    std::uint32_t uiNumPoints = m_spSplineBasis->GetBasis().GetNumControlPoints();
    std::uint32_t uiDimension = GetValuesPerPoint(usChannel);
    if (uiNumPoints < 4 ||
        !m_spSplineData->ContainsChannel(uiHandle, uiNumPoints, uiDimension, IsCompact())) {
        return false;
    }
    if (IsCompact()) {
        float fOffset = 0.0f;
        float fHalfRange = 0.0f;
        GetCompactRange(usChannel, fOffset, fHalfRange);
        m_spSplineData->GetCompactValue(fT, pfOut, uiDimension, m_spSplineBasis, uiHandle, fOffset,
                                        fHalfRange);
    } else {
        m_spSplineData->GetValue(fT, pfOut, uiDimension, m_spSplineBasis, uiHandle);
    }
    return true;
}

void NiBSplineInterpolator::CopyMembers(NiBSplineInterpolator* pkDest, NiCloningProcess& kCloning) {
    NiInterpolator::CopyMembers(pkDest, kCloning);
    pkDest->m_fStartTime = m_fStartTime;
    pkDest->m_fEndTime = m_fEndTime;
    pkDest->m_spSplineData = m_spSplineData;
    if (m_spSplineBasis) {
        // One basis clone per cloning process, shared by the clones.
        pkDest->m_spSplineBasis =
            static_cast<NiBSplineBasisData*>(m_spSplineBasis->CreateSharedClone(kCloning));
    }
}

void NiBSplineInterpolator::LoadBinary(NiStream& kStream) {
    NiInterpolator::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fStartTime);
    NiStreamLoadBinary(kStream, m_fEndTime);
    m_spSplineData = NiReadLinkOfKind<NiBSplineData>(kStream);
    m_spSplineBasis = NiReadLinkOfKind<NiBSplineBasisData>(kStream);
}

bool NiBSplineInterpolator::RegisterStreamables(NiStream& kStream) {
    if (!NiInterpolator::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spSplineData) {
        m_spSplineData->RegisterStreamables(kStream);
    }
    if (m_spSplineBasis) {
        m_spSplineBasis->RegisterStreamables(kStream);
    }
    return true;
}

void NiBSplineInterpolator::SaveBinary(NiStream& kStream) {
    NiInterpolator::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fStartTime);
    NiStreamSaveBinary(kStream, m_fEndTime);
    kStream.SaveLinkID(m_spSplineData);
    kStream.SaveLinkID(m_spSplineBasis);
}

bool NiBSplineInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiInterpolator::IsEqual(pkObject) || !NiIsKindOf(&NiBSplineInterpolator::ms_RTTI, pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBSplineInterpolator*>(pkObject);
    auto Equal = [](NiObject* pkA, NiObject* pkB) { return pkA && pkB ? pkA->IsEqual(pkB) : !pkA && !pkB; };
    return m_fStartTime == pkOther->m_fStartTime && m_fEndTime == pkOther->m_fEndTime &&
           Equal(m_spSplineData, pkOther->m_spSplineData) && Equal(m_spSplineBasis, pkOther->m_spSplineBasis);
}

void NiBSplineInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBSplineInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("m_fStartTime", m_fStartTime));
    pkStrings->Add(NiGetViewerStringFloat("m_fEndTime", m_fEndTime));
    if (m_spSplineData) {
        m_spSplineData->GetViewerStrings(pkStrings);
    }
    if (m_spSplineBasis) {
        m_spSplineBasis->GetViewerStrings(pkStrings);
    }
}

// ---- float

bool NiBSplineFloatInterpolator::Update(float fTime, NiObjectNET*, float& fValue) {
    if (fTime != m_fLastTime) {
        float fCurve = 0.0f;
        if (EvaluateChannel(0, GetParameter(fTime), &fCurve)) {
            m_fFloatValue = fCurve;
        }
        m_fLastTime = fTime;
    }
    fValue = m_fFloatValue;
    return true;
}

bool NiBSplineFloatInterpolator::IsPoseChannel(std::uint16_t usChannel) const {
    return usChannel == 0 && CountControlPoints(0) == 0;
}

std::uint32_t NiBSplineFloatInterpolator::GetChannelHandle(std::uint16_t usChannel) const {
    return usChannel == 0 ? m_kFloatCPHandle : INVALID_HANDLE;
}

void NiBSplineFloatInterpolator::SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) {
    if (usChannel == 0) {
        m_kFloatCPHandle = uiHandle;
    }
}

void NiBSplineFloatInterpolator::CopyMembers(NiBSplineFloatInterpolator* pkDest, NiCloningProcess& kCloning) {
    NiBSplineInterpolator::CopyMembers(pkDest, kCloning);
    pkDest->m_fFloatValue = m_fFloatValue;
    pkDest->m_kFloatCPHandle = m_kFloatCPHandle;
}

NiObject* NiBSplineFloatInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBSplineFloatInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiBSplineFloatInterpolator::LoadBinary(NiStream& kStream) {
    NiBSplineInterpolator::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fFloatValue);
    NiStreamLoadBinary(kStream, m_kFloatCPHandle);
}

void NiBSplineFloatInterpolator::SaveBinary(NiStream& kStream) {
    NiBSplineInterpolator::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fFloatValue);
    NiStreamSaveBinary(kStream, m_kFloatCPHandle);
}

bool NiBSplineFloatInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiBSplineInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBSplineFloatInterpolator*>(pkObject);
    return m_fFloatValue == pkOther->m_fFloatValue && m_kFloatCPHandle == pkOther->m_kFloatCPHandle;
}

void NiBSplineFloatInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBSplineInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBSplineFloatInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringFloat("m_fFloatValue", m_fFloatValue));
    pkStrings->Add(NiGetViewerStringUnsigned("m_kFloatCPHandle", m_kFloatCPHandle));
}

// ---- point

bool NiBSplinePoint3Interpolator::Update(float fTime, NiObjectNET*, NiPoint3& kValue) {
    if (fTime != m_fLastTime) {
        float afCurve[3];
        if (EvaluateChannel(0, GetParameter(fTime), afCurve)) {
            m_kPoint3Value = NiPoint3(afCurve[0], afCurve[1], afCurve[2]);
        }
        m_fLastTime = fTime;
    }
    kValue = m_kPoint3Value;
    return true;
}

bool NiBSplinePoint3Interpolator::IsPoseChannel(std::uint16_t usChannel) const {
    return usChannel == 0 && CountControlPoints(0) == 0;
}

std::uint32_t NiBSplinePoint3Interpolator::GetChannelHandle(std::uint16_t usChannel) const {
    return usChannel == 0 ? m_kPoint3CPHandle : INVALID_HANDLE;
}

void NiBSplinePoint3Interpolator::SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) {
    if (usChannel == 0) {
        m_kPoint3CPHandle = uiHandle;
    }
}

void NiBSplinePoint3Interpolator::CopyMembers(NiBSplinePoint3Interpolator* pkDest,
                                              NiCloningProcess& kCloning) {
    NiBSplineInterpolator::CopyMembers(pkDest, kCloning);
    pkDest->m_kPoint3Value = m_kPoint3Value;
    pkDest->m_kPoint3CPHandle = m_kPoint3CPHandle;
}

NiObject* NiBSplinePoint3Interpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBSplinePoint3Interpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiBSplinePoint3Interpolator::LoadBinary(NiStream& kStream) {
    NiBSplineInterpolator::LoadBinary(kStream);
    m_kPoint3Value.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_kPoint3CPHandle);
}

void NiBSplinePoint3Interpolator::SaveBinary(NiStream& kStream) {
    NiBSplineInterpolator::SaveBinary(kStream);
    m_kPoint3Value.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_kPoint3CPHandle);
}

bool NiBSplinePoint3Interpolator::IsEqual(NiObject* pkObject) {
    if (!NiBSplineInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBSplinePoint3Interpolator*>(pkObject);
    return m_kPoint3Value == pkOther->m_kPoint3Value && m_kPoint3CPHandle == pkOther->m_kPoint3CPHandle;
}

void NiBSplinePoint3Interpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBSplineInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBSplinePoint3Interpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_kPoint3CPHandle", m_kPoint3CPHandle));
}

// ---- colour

bool NiBSplineColorInterpolator::Update(float fTime, NiObjectNET*, NiColorA& kValue) {
    if (fTime != m_fLastTime) {
        float afCurve[4];
        if (EvaluateChannel(0, GetParameter(fTime), afCurve)) {
            m_kColorValue = NiColorA(afCurve[0], afCurve[1], afCurve[2], afCurve[3]);
        }
        m_fLastTime = fTime;
    }
    kValue = m_kColorValue;
    return true;
}

bool NiBSplineColorInterpolator::IsPoseChannel(std::uint16_t usChannel) const {
    return usChannel == 0 && CountControlPoints(0) == 0;
}

std::uint32_t NiBSplineColorInterpolator::GetChannelHandle(std::uint16_t usChannel) const {
    return usChannel == 0 ? m_kColorACPHandle : INVALID_HANDLE;
}

void NiBSplineColorInterpolator::SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) {
    if (usChannel == 0) {
        m_kColorACPHandle = uiHandle;
    }
}

void NiBSplineColorInterpolator::CopyMembers(NiBSplineColorInterpolator* pkDest, NiCloningProcess& kCloning) {
    NiBSplineInterpolator::CopyMembers(pkDest, kCloning);
    pkDest->m_kColorValue = m_kColorValue;
    pkDest->m_kColorACPHandle = m_kColorACPHandle;
}

NiObject* NiBSplineColorInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBSplineColorInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiBSplineColorInterpolator::LoadBinary(NiStream& kStream) {
    NiBSplineInterpolator::LoadBinary(kStream);
    m_kColorValue.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_kColorACPHandle);
}

void NiBSplineColorInterpolator::SaveBinary(NiStream& kStream) {
    NiBSplineInterpolator::SaveBinary(kStream);
    m_kColorValue.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_kColorACPHandle);
}

bool NiBSplineColorInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiBSplineInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBSplineColorInterpolator*>(pkObject);
    return m_kColorValue == pkOther->m_kColorValue && m_kColorACPHandle == pkOther->m_kColorACPHandle;
}

void NiBSplineColorInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBSplineInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBSplineColorInterpolator::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_kColorACPHandle", m_kColorACPHandle));
}

// ---- transform

bool NiBSplineTransformInterpolator::Update(float fTime, NiObjectNET*, NiQuatTransform& kValue) {
    if (fTime == m_fLastTime) {
        kValue = m_kTransformValue;
        return !m_kTransformValue.IsTransformInvalid();
    }
    float fT = GetParameter(fTime);
    float afCurve[4];
    if (EvaluateChannel(POSITION, fT, afCurve)) {
        m_kTransformValue.SetTranslate(NiPoint3(afCurve[0], afCurve[1], afCurve[2]));
    }
    if (EvaluateChannel(ROTATION, fT, afCurve)) {
        NiQuaternion kRotate(afCurve[0], afCurve[1], afCurve[2], afCurve[3]);
        // A curve through opposite control points may pass through zero.
        if (NiQuaternion::Dot(kRotate, kRotate) > 0.0f) {
            kRotate.Normalize();
        } else {
            kRotate = NiQuaternion::IDENTITY;
        }
        m_kTransformValue.SetRotate(kRotate);
    }
    if (EvaluateChannel(SCALE, fT, afCurve)) {
        m_kTransformValue.SetScale(afCurve[0]);
    }
    kValue = m_kTransformValue;
    if (m_kTransformValue.IsTransformInvalid()) {
        return false;
    }
    m_fLastTime = fTime;
    return true;
}

std::uint32_t NiBSplineTransformInterpolator::GetValuesPerPoint(std::uint16_t usChannel) const {
    switch (usChannel) {
        case POSITION:
            return 3;
        case ROTATION:
            return 4;
        case SCALE:
            return 1;
        default:
            return 0;
    }
}

bool NiBSplineTransformInterpolator::IsPoseChannel(std::uint16_t usChannel) const {
    if (usChannel >= 3 || CountControlPoints(usChannel) != 0) {
        return false;
    }
    switch (usChannel) {
        case POSITION:
            return m_kTransformValue.IsTranslateValid();
        case ROTATION:
            return m_kTransformValue.IsRotateValid();
        default:
            return m_kTransformValue.IsScaleValid();
    }
}

std::uint32_t NiBSplineTransformInterpolator::GetChannelHandle(std::uint16_t usChannel) const {
    switch (usChannel) {
        case POSITION:
            return m_kTransCPHandle;
        case ROTATION:
            return m_kRotCPHandle;
        case SCALE:
            return m_kScaleCPHandle;
        default:
            return INVALID_HANDLE;
    }
}

void NiBSplineTransformInterpolator::SetChannelHandle(std::uint32_t uiHandle, std::uint16_t usChannel) {
    switch (usChannel) {
        case POSITION:
            m_kTransCPHandle = uiHandle;
            break;
        case ROTATION:
            m_kRotCPHandle = uiHandle;
            break;
        case SCALE:
            m_kScaleCPHandle = uiHandle;
            break;
        default:
            break;
    }
}

void NiBSplineTransformInterpolator::CopyMembers(NiBSplineTransformInterpolator* pkDest,
                                                 NiCloningProcess& kCloning) {
    NiBSplineInterpolator::CopyMembers(pkDest, kCloning);
    pkDest->m_kTransformValue = m_kTransformValue;
    pkDest->m_kTransCPHandle = m_kTransCPHandle;
    pkDest->m_kRotCPHandle = m_kRotCPHandle;
    pkDest->m_kScaleCPHandle = m_kScaleCPHandle;
}

NiObject* NiBSplineTransformInterpolator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBSplineTransformInterpolator;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiBSplineTransformInterpolator::LoadBinary(NiStream& kStream) {
    NiBSplineInterpolator::LoadBinary(kStream);
    m_kTransformValue.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_kTransCPHandle);
    NiStreamLoadBinary(kStream, m_kRotCPHandle);
    NiStreamLoadBinary(kStream, m_kScaleCPHandle);
}

void NiBSplineTransformInterpolator::SaveBinary(NiStream& kStream) {
    NiBSplineInterpolator::SaveBinary(kStream);
    m_kTransformValue.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_kTransCPHandle);
    NiStreamSaveBinary(kStream, m_kRotCPHandle);
    NiStreamSaveBinary(kStream, m_kScaleCPHandle);
}

bool NiBSplineTransformInterpolator::IsEqual(NiObject* pkObject) {
    if (!NiBSplineInterpolator::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBSplineTransformInterpolator*>(pkObject);
    return m_kTransformValue == pkOther->m_kTransformValue && m_kTransCPHandle == pkOther->m_kTransCPHandle &&
           m_kRotCPHandle == pkOther->m_kRotCPHandle && m_kScaleCPHandle == pkOther->m_kScaleCPHandle;
}

void NiBSplineTransformInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiBSplineInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBSplineTransformInterpolator::ms_RTTI.GetName()));
    m_kTransformValue.GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringUnsigned("m_kTransCPHandle", m_kTransCPHandle));
    pkStrings->Add(NiGetViewerStringUnsigned("m_kRotCPHandle", m_kRotCPHandle));
    pkStrings->Add(NiGetViewerStringUnsigned("m_kScaleCPHandle", m_kScaleCPHandle));
}

// ---- compact classes

#define NI_IMPLEMENT_BSPLINE_COMPACT(classname, baseclass, numranges)                                   \
    NiImplementRTTI(classname, baseclass);                                                              \
    NiImplementCreateObject(classname);                                                                 \
    classname::classname() {                                                                            \
        for (float& f : m_afRanges) {                                                                   \
            f = FLT_MAX;                                                                                \
        }                                                                                               \
    }                                                                                                   \
    void classname::SetCompactRange(std::uint16_t usChannel, float fOffset, float fHalfRange) {         \
        if (usChannel < (numranges)) {                                                                  \
            m_afRanges[2 * usChannel] = fOffset;                                                        \
            m_afRanges[2 * usChannel + 1] = fHalfRange;                                                 \
        }                                                                                               \
    }                                                                                                   \
    void classname::GetCompactRange(std::uint16_t usChannel, float& fOffset, float& fHalfRange) const { \
        fOffset = usChannel < (numranges) ? m_afRanges[2 * usChannel] : 0.0f;                           \
        fHalfRange = usChannel < (numranges) ? m_afRanges[2 * usChannel + 1] : 0.0f;                    \
    }                                                                                                   \
    NiObject* classname::CreateClone(NiCloningProcess& kCloning) {                                      \
        auto* pkClone = new classname;                                                                  \
        baseclass::CopyMembers(pkClone, kCloning);                                                      \
        for (std::uint32_t i = 0; i < 2 * (numranges); ++i) {                                           \
            pkClone->m_afRanges[i] = m_afRanges[i];                                                     \
        }                                                                                               \
        return pkClone;                                                                                 \
    }                                                                                                   \
    void classname::LoadBinary(NiStream& kStream) {                                                     \
        baseclass::LoadBinary(kStream);                                                                 \
        kStream.ReadValues(m_afRanges, 2 * (numranges), 4);                                             \
    }                                                                                                   \
    void classname::SaveBinary(NiStream& kStream) {                                                     \
        baseclass::SaveBinary(kStream);                                                                 \
        kStream.WriteValues(m_afRanges, 2 * (numranges), 4);                                            \
    }                                                                                                   \
    bool classname::IsEqual(NiObject* pkObject) {                                                       \
        if (!baseclass::IsEqual(pkObject)) {                                                            \
            return false;                                                                               \
        }                                                                                               \
        auto* pkOther = static_cast<classname*>(pkObject);                                              \
        for (std::uint32_t i = 0; i < 2 * (numranges); ++i) {                                           \
            if (!(m_afRanges[i] == pkOther->m_afRanges[i])) {                                           \
                return false;                                                                           \
            }                                                                                           \
        }                                                                                               \
        return true;                                                                                    \
    }                                                                                                   \
    void classname::GetViewerStrings(NiViewerStringsArray* pkStrings) {                                 \
        baseclass::GetViewerStrings(pkStrings);                                                         \
        pkStrings->Add(NiGetViewerStringHeader(classname::ms_RTTI.GetName()));                          \
    }

NI_IMPLEMENT_BSPLINE_COMPACT(NiBSplineCompFloatInterpolator, NiBSplineFloatInterpolator, 1)
NI_IMPLEMENT_BSPLINE_COMPACT(NiBSplineCompPoint3Interpolator, NiBSplinePoint3Interpolator, 1)
NI_IMPLEMENT_BSPLINE_COMPACT(NiBSplineCompColorInterpolator, NiBSplineColorInterpolator, 1)
NI_IMPLEMENT_BSPLINE_COMPACT(NiBSplineCompTransformInterpolator, NiBSplineTransformInterpolator, 3)

#undef NI_IMPLEMENT_BSPLINE_COMPACT
