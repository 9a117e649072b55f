#include "engine/main/ni_bound.h"

#include "engine/main/ni_transform.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cmath>

void NiBound::Update(const NiBound& kSource, const NiTransform& kTransform) {
    m_kCenter = kTransform * kSource.m_kCenter;
    m_fRadius = kSource.m_fRadius * kTransform.m_fScale;
}

void NiBound::Merge(const NiBound& kOther) {
    NiPoint3 kDiff = kOther.m_kCenter - m_kCenter;
    float fDistance = kDiff.Length();
    if (fDistance + kOther.m_fRadius <= m_fRadius) {
        return;
    }
    if (fDistance + m_fRadius <= kOther.m_fRadius) {
        *this = kOther;
        return;
    }
    float fRadius = 0.5f * (fDistance + m_fRadius + kOther.m_fRadius);
    if (fDistance >= 1e-6f) {
        m_kCenter += kDiff * ((fRadius - m_fRadius) / fDistance);
    }
    m_fRadius = fRadius;
}

void NiBound::ComputeFromData(std::uint16_t usCount, const NiPoint3* pkPoints) {
    if (usCount == 0 || !pkPoints) {
        m_kCenter = NiPoint3(0.0f, 0.0f, 0.0f);
        m_fRadius = 0.0f;
        return;
    }
    NiPoint3 kMin = pkPoints[0];
    NiPoint3 kMax = pkPoints[0];
    for (std::uint16_t i = 1; i < usCount; ++i) {
        const NiPoint3& k = pkPoints[i];
        kMin = NiPoint3(std::fmin(kMin.x, k.x), std::fmin(kMin.y, k.y), std::fmin(kMin.z, k.z));
        kMax = NiPoint3(std::fmax(kMax.x, k.x), std::fmax(kMax.y, k.y), std::fmax(kMax.z, k.z));
    }
    m_kCenter = (kMin + kMax) * 0.5f;
    float fMaxSqr = 0.0f;
    for (std::uint16_t i = 0; i < usCount; ++i) {
        fMaxSqr = std::fmax(fMaxSqr, (pkPoints[i] - m_kCenter).SqrLength());
    }
    m_fRadius = std::sqrt(fMaxSqr);
}

char* NiBound::GetViewerString(const char* pcName) const {
    return NiAllocFormat("%s = (%g, %g, %g) , %g", pcName, static_cast<double>(m_kCenter.x),
                         static_cast<double>(m_kCenter.y), static_cast<double>(m_kCenter.z),
                         static_cast<double>(m_fRadius));
}

void NiBound::LoadBinary(NiStream& kStream) {
    NiPoint3 kCenter(0.0f, 0.0f, 0.0f);
    float fRadius = 0.0f;
    kCenter.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, fRadius);
    SetCenterAndRadius(kCenter, fRadius);
}

void NiBound::SaveBinary(NiStream& kStream) const {
    m_kCenter.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fRadius);
}
