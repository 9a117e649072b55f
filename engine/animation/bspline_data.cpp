#include "engine/animation/bspline_data.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cmath>
#include <cstring>

NiImplementRTTI(NiBSplineBasisData, NiObject);
NiImplementCreateObject(NiBSplineBasisData);
NiImplementRTTI(NiBSplineData, NiObject);
NiImplementCreateObject(NiBSplineData);

// ---- basis

void NiBSplineCubicBasis::Evaluate(float fTime, std::uint32_t& uiFirst, std::uint32_t& uiLast) {
    // Parameters outside [0, 1] (and NaN) would select spans before the first.
    if (!(fTime >= 0.0f)) {
        fTime = 0.0f;
    } else if (fTime > 1.0f) {
        fTime = 1.0f;
    }
    if (fTime == m_fLastParameter) {
        uiFirst = m_uiSpanFirst;
        uiLast = m_uiSpanLast;
        return;
    }
    std::uint32_t n = m_uiNumControlPoints;
    if (n < 4) {
        uiFirst = m_uiSpanFirst;
        uiLast = m_uiSpanLast;
        return;
    }
    m_fLastParameter = fTime;
    float fSpans = static_cast<float>(n - 3);
    std::uint32_t i = fTime < 1.0f ? static_cast<std::uint32_t>(fSpans * fTime) + 3 : n - 1;
    if (i > n - 1) {
        i = n - 1;
    }
    m_uiSpanFirst = i - 3;
    m_uiSpanLast = i;
    uiFirst = m_uiSpanFirst;
    uiLast = m_uiSpanLast;

    float fU = fTime * fSpans;
    // Knot k of the open uniform vector.
    auto Knot = [fSpans](std::int32_t k) {
        float f = static_cast<float>(k - 3);
        return f < 0.0f ? 0.0f : (f > fSpans ? fSpans : f);
    };
    // Cox-de Boor, triangular form.
    float afLeft[4];
    float afRight[4];
    float afN[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t iSpan = static_cast<std::int32_t>(i);
    for (std::int32_t j = 1; j <= 3; ++j) {
        afLeft[j] = fU - Knot(iSpan + 1 - j);
        afRight[j] = Knot(iSpan + j) - fU;
        float fSaved = 0.0f;
        for (std::int32_t r = 0; r < j; ++r) {
            float fDenominator = afRight[r + 1] + afLeft[j - r];
            float fTemp = fDenominator != 0.0f ? afN[r] / fDenominator : 0.0f;
            afN[r] = fSaved + afRight[r + 1] * fTemp;
            fSaved = afLeft[j - r] * fTemp;
        }
        afN[j] = fSaved;
    }
    for (int k = 0; k < 4; ++k) {
        m_afWeights[k] = afN[k];
    }
}

NiObject* NiBSplineBasisData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBSplineBasisData;
    RegisterClone(kCloning, pkClone);
    pkClone->m_kBasis = m_kBasis;
    return pkClone;
}

void NiBSplineBasisData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_kBasis.m_uiNumControlPoints);
}

bool NiBSplineBasisData::RegisterStreamables(NiStream& kStream) {
    return NiObject::RegisterStreamables(kStream);
}

void NiBSplineBasisData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_kBasis.m_uiNumControlPoints);
}

bool NiBSplineBasisData::IsEqual(NiObject* pkObject) {
    return NiObject::IsEqual(pkObject) && NiIsKindOf(&NiBSplineBasisData::ms_RTTI, pkObject) &&
           m_kBasis.m_uiNumControlPoints ==
               static_cast<NiBSplineBasisData*>(pkObject)->m_kBasis.m_uiNumControlPoints;
}

void NiBSplineBasisData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBSplineBasisData::ms_RTTI.GetName()));
}

// ---- control-point pools

NiBSplineData::~NiBSplineData() {
    NiFree(m_pfControlValues);
    NiFree(m_psCompactControlValues);
}

void NiBSplineData::SetControlPoints(const float* pfValues, std::uint32_t uiCount) {
    NiFree(m_pfControlValues);
    m_pfControlValues = nullptr;
    m_uiControlPointCount = 0;
    if (pfValues && uiCount > 0) {
        m_pfControlValues = static_cast<float*>(NiMalloc(sizeof(float) * std::size_t(uiCount)));
        std::memcpy(m_pfControlValues, pfValues, sizeof(float) * std::size_t(uiCount));
        m_uiControlPointCount = uiCount;
    }
}

void NiBSplineData::SetCompactControlPoints(const std::int16_t* psValues, std::uint32_t uiCount) {
    NiFree(m_psCompactControlValues);
    m_psCompactControlValues = nullptr;
    m_uiCompactControlPointCount = 0;
    if (psValues && uiCount > 0) {
        m_psCompactControlValues =
            static_cast<std::int16_t*>(NiMalloc(sizeof(std::int16_t) * std::size_t(uiCount)));
        std::memcpy(m_psCompactControlValues, psValues, sizeof(std::int16_t) * std::size_t(uiCount));
        m_uiCompactControlPointCount = uiCount;
    }
}

bool NiBSplineData::ContainsChannel(std::uint32_t uiHandle, std::uint32_t uiNumPoints,
                                    std::uint32_t uiDimension, bool bCompact) const {
    std::uint64_t uiEnd = std::uint64_t(uiHandle) + std::uint64_t(uiNumPoints) * uiDimension;
    return uiEnd <= (bCompact ? m_uiCompactControlPointCount : m_uiControlPointCount);
}

void NiBSplineData::GetValue(float fTime, float* pfOut, std::uint32_t uiDimension,
                             NiBSplineBasisData* pkBasis, std::uint32_t uiHandle) const {
    std::uint32_t uiFirst = 0;
    std::uint32_t uiLast = 0;
    NiBSplineCubicBasis& kBasis = pkBasis->GetBasis();
    kBasis.Evaluate(fTime, uiFirst, uiLast);
    const float* pfWeights = kBasis.GetWeights();
    const float* pfPoints = GetFloatPoint(uiHandle, uiFirst, uiDimension);
    for (std::uint32_t c = 0; c < uiDimension; ++c) {
        float fSum = pfWeights[0] * pfPoints[c];
        for (std::uint32_t k = 1; k < 4; ++k) {
            fSum += pfWeights[k] * pfPoints[k * uiDimension + c];
        }
        pfOut[c] = fSum;
    }
}

void NiBSplineData::GetCompactValue(float fTime, float* pfOut, std::uint32_t uiDimension,
                                    NiBSplineBasisData* pkBasis, std::uint32_t uiHandle, float fOffset,
                                    float fHalfRange) const {
    std::uint32_t uiFirst = 0;
    std::uint32_t uiLast = 0;
    NiBSplineCubicBasis& kBasis = pkBasis->GetBasis();
    kBasis.Evaluate(fTime, uiFirst, uiLast);
    const float* pfWeights = kBasis.GetWeights();
    const std::int16_t* psPoints = GetCompactPoint(uiHandle, uiFirst, uiDimension);
    float afDecoded[16];
    std::uint32_t uiValues = 4 * uiDimension;
    for (std::uint32_t v = 0; v < uiValues && v < 16; ++v) {
        afDecoded[v] = fOffset + fHalfRange * (static_cast<float>(psPoints[v]) / 32767.0f);
    }
    for (std::uint32_t c = 0; c < uiDimension; ++c) {
        float fSum = pfWeights[0] * afDecoded[c];
        for (std::uint32_t k = 1; k < 4; ++k) {
            fSum += pfWeights[k] * afDecoded[k * uiDimension + c];
        }
        pfOut[c] = fSum;
    }
}

const float* NiBSplineData::GetFloatPoint(std::uint32_t uiHandle, std::uint32_t uiIndex,
                                          std::uint32_t uiDimension) const {
    return m_pfControlValues + uiHandle + std::size_t(uiIndex) * uiDimension;
}

const std::int16_t* NiBSplineData::GetCompactPoint(std::uint32_t uiHandle, std::uint32_t uiIndex,
                                                   std::uint32_t uiDimension) const {
    return m_psCompactControlValues + uiHandle + std::size_t(uiIndex) * uiDimension;
}

void NiBSplineData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_uiControlPointCount);
    if (m_uiControlPointCount > 0) {
        if (!kStream.CheckBytesLeft(std::uint64_t(m_uiControlPointCount) * 4)) {
            m_uiControlPointCount = 0;
            return;
        }
        m_pfControlValues = static_cast<float*>(NiMalloc(sizeof(float) * std::size_t(m_uiControlPointCount)));
        kStream.ReadValues(m_pfControlValues, m_uiControlPointCount, 4);
    }
    NiStreamLoadBinary(kStream, m_uiCompactControlPointCount);
    if (m_uiCompactControlPointCount > 0) {
        if (!kStream.CheckBytesLeft(std::uint64_t(m_uiCompactControlPointCount) * 2)) {
            m_uiCompactControlPointCount = 0;
            return;
        }
        m_psCompactControlValues = static_cast<std::int16_t*>(
            NiMalloc(sizeof(std::int16_t) * std::size_t(m_uiCompactControlPointCount)));
        kStream.ReadValues(m_psCompactControlValues, m_uiCompactControlPointCount, 2);
    }
}

bool NiBSplineData::RegisterStreamables(NiStream& kStream) { return NiObject::RegisterStreamables(kStream); }

void NiBSplineData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiControlPointCount);
    if (m_uiControlPointCount > 0) {
        kStream.WriteValues(m_pfControlValues, m_uiControlPointCount, 4);
    }
    NiStreamSaveBinary(kStream, m_uiCompactControlPointCount);
    if (m_uiCompactControlPointCount > 0) {
        kStream.WriteValues(m_psCompactControlValues, m_uiCompactControlPointCount, 2);
    }
}

bool NiBSplineData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject) || !NiIsKindOf(&NiBSplineData::ms_RTTI, pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiBSplineData*>(pkObject);
    return m_uiControlPointCount == pkOther->m_uiControlPointCount &&
           m_uiCompactControlPointCount == pkOther->m_uiCompactControlPointCount;
}

void NiBSplineData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBSplineData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiControlPointCount", m_uiControlPointCount));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiCompactControlPointCount", m_uiCompactControlPointCount));
}
