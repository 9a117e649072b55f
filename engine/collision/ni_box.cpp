#include "engine/collision/ni_box.h"

#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_transform.h"
#include "engine/main/stream.h"

#include <algorithm>
#include <cmath>
#include <utility>

void NiBox::UpdateWorld(NiBox* pkPair, const NiTransform& kTransform) {
    const NiBox& kModel = pkPair[0];
    NiBox& kWorld = pkPair[1];
    kWorld.m_kCenter = kTransform * kModel.m_kCenter;
    for (int i = 0; i < 3; ++i) {
        kWorld.m_akAxis[i] = kTransform.m_Rotate * kModel.m_akAxis[i];
        kWorld.m_afExtent[i] = kTransform.m_fScale * kModel.m_afExtent[i];
    }
}

bool NiBox::operator==(const NiBox& kOther) const {
    if (m_kCenter != kOther.m_kCenter) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (m_akAxis[i] != kOther.m_akAxis[i] || m_afExtent[i] != kOther.m_afExtent[i]) {
            return false;
        }
    }
    return true;
}

void NiBox::SaveBinary(NiStream& kStream) const {
    m_kCenter.SaveBinary(kStream);
    for (const NiPoint3& kAxis : m_akAxis) {
        kAxis.SaveBinary(kStream);
    }
    NiStreamSaveBinary(kStream, m_afExtent, 3);
}

void NiBox::LoadBinary(NiStream& kStream) {
    m_kCenter.LoadBinary(kStream);
    for (NiPoint3& kAxis : m_akAxis) {
        kAxis.LoadBinary(kStream);
    }
    NiStreamLoadBinary(kStream, m_afExtent, 3);
}

bool NiBox::TestRay(const NiPoint3& kOrigin, const NiPoint3& kDir, const NiBox& kBox) {
    float fTMin = -3.4028235e38f;
    float fTMax = 3.4028235e38f;
    const NiPoint3 kP = kBox.m_kCenter - kOrigin;
    for (int i = 0; i < 3; ++i) {
        const float fE = kDir.Dot(kBox.m_akAxis[i]);
        const float fP = kP.Dot(kBox.m_akAxis[i]);
        if (std::fabs(fE) <= 1e-7f) {
            if (std::fabs(fP) > kBox.m_afExtent[i]) {
                return false;
            }
            continue;
        }
        float fT1 = (fP + kBox.m_afExtent[i]) / fE;
        float fT2 = (fP - kBox.m_afExtent[i]) / fE;
        if (fT1 > fT2) {
            std::swap(fT1, fT2);
        }
        fTMin = std::max(fTMin, fT1);
        fTMax = std::min(fTMax, fT2);
        if (fTMin > fTMax || fTMax < 0.0f) {
            return false;
        }
    }
    return true;
}

void NiBox::GetSurfaceNormal(const NiBox& kBox, const NiPoint3& kPoint, NiPoint3& kNormal) {
    NiPoint3 kU(kBox.m_afExtent[0], kBox.m_afExtent[1], kBox.m_afExtent[2]);
    kU.Unitize();
    const float afU[3] = {kU.x, kU.y, kU.z};
    for (int i = 0; i < 3; ++i) {
        if (afU[i] <= 1e-4f) {
            kNormal = kBox.m_akAxis[i];
            return;
        }
    }
    const NiPoint3 kD = kPoint - kBox.m_kCenter;
    kNormal = NiPoint3(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        const float fG = kD.Dot(kBox.m_akAxis[i]) / (kBox.m_afExtent[i] * kBox.m_afExtent[i]);
        kNormal += kBox.m_akAxis[i] * fG;
    }
    kNormal.Unitize();
}

void NiBox::FitToPoints(NiBox& kBox, std::uint16_t usCount, const NiPoint3* pkPoints) {
    if (usCount == 0 || pkPoints == nullptr) {
        return;
    }
    NiPoint3 kSum(0.0f, 0.0f, 0.0f);
    NiPoint3 kMin = pkPoints[0];
    NiPoint3 kMax = pkPoints[0];
    for (std::uint16_t i = 0; i < usCount; ++i) {
        const NiPoint3& kP = pkPoints[i];
        kSum += kP;
        kMin = NiPoint3(std::min(kMin.x, kP.x), std::min(kMin.y, kP.y), std::min(kMin.z, kP.z));
        kMax = NiPoint3(std::max(kMax.x, kP.x), std::max(kMax.y, kP.y), std::max(kMax.z, kP.z));
    }
    const NiPoint3 kMean = kSum * (1.0f / static_cast<float>(usCount));

    if (kMax.x == kMin.x || kMax.y == kMin.y || kMax.z == kMin.z) {
        kBox.m_kCenter = (kMin + kMax) * 0.5f;
        kBox.m_akAxis[0] = NiPoint3(1.0f, 0.0f, 0.0f);
        kBox.m_akAxis[1] = NiPoint3(0.0f, 1.0f, 0.0f);
        kBox.m_akAxis[2] = NiPoint3(0.0f, 0.0f, 1.0f);
        const NiPoint3 kHalf = (kMax - kMin) * 0.5f;
        const float afHalf[3] = {kHalf.x, kHalf.y, kHalf.z};
        for (int i = 0; i < 3; ++i) {
            kBox.m_afExtent[i] = afHalf[i] > 0.0f ? afHalf[i] : 0.1f;
        }
        return;
    }

    float afC[3][3] = {};
    for (std::uint16_t i = 0; i < usCount; ++i) {
        const NiPoint3 kD = pkPoints[i] - kMean;
        const float afD[3] = {kD.x, kD.y, kD.z};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                afC[r][c] += afD[r] * afD[c];
            }
        }
    }
    const NiMatrix3 kC(afC[0][0], afC[0][1], afC[0][2], afC[1][0], afC[1][1], afC[1][2], afC[2][0], afC[2][1],
                       afC[2][2]);
    float afValues[3];
    NiMatrix3 kVectors;
    kC.EigenSolve(afValues, kVectors);
    for (int i = 0; i < 3; ++i) {
        kBox.m_akAxis[i] =
            NiPoint3(kVectors.GetEntry(i, 0), kVectors.GetEntry(i, 1), kVectors.GetEntry(i, 2));
    }

    float afMin[3];
    float afMax[3];
    for (std::uint16_t i = 0; i < usCount; ++i) {
        const NiPoint3 kD = pkPoints[i] - kMean;
        for (int a = 0; a < 3; ++a) {
            const float fQ = kD.Dot(kBox.m_akAxis[a]);
            if (i == 0) {
                afMin[a] = fQ;
                afMax[a] = fQ;
            } else {
                afMin[a] = std::min(afMin[a], fQ);
                afMax[a] = std::max(afMax[a], fQ);
            }
        }
    }
    kBox.m_kCenter = kMean;
    for (int a = 0; a < 3; ++a) {
        kBox.m_kCenter += kBox.m_akAxis[a] * ((afMin[a] + afMax[a]) * 0.5f);
        kBox.m_afExtent[a] = (afMax[a] - afMin[a]) * 0.5f;
    }
}
