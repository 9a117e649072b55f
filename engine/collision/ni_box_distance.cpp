#include "engine/collision/ni_box_distance.h"

#include <cmath>

namespace {

constexpr float kfBoxNormalEpsilon = 1.1920929e-7f;

// The line P + s D against the box in box coordinates after reflection, so
// that every direction component is at least 0. Each case moves afP onto the
// box, adds to fSqrDist and sets fParam (the line parameter).
struct NiLineBoxQuery {
    float afP[3];
    float afD[3];
    const float* afE;
    float fSqrDist = 0.0f;
    float fParam = 0.0f;

    void Face(int i0, int i1, int i2, const float afPmE[3]);
    void FaceEdge1(int i0, int i1, int i2, const float afPmE[3], const float afPpE[3]);
    void FaceEdge2(int i0, int i1, int i2, const float afPmE[3], const float afPpE[3]);
    void NoZeros();
    void OneZero(int i0, int i1, int i2);
    void TwoZeros(int i0, int i1, int i2);
    void ClampAxis(int i);
};

void NiLineBoxQuery::ClampAxis(int i) {
    if (afP[i] < -afE[i]) {
        float fDelta = afP[i] + afE[i];
        fSqrDist += fDelta * fDelta;
        afP[i] = -afE[i];
    } else if (afP[i] > afE[i]) {
        float fDelta = afP[i] - afE[i];
        fSqrDist += fDelta * fDelta;
        afP[i] = afE[i];
    }
}

// The line passes below -e[i2] on axis i2 at the face i0: closest to the
// edge along i1 (or its corner).
void NiLineBoxQuery::FaceEdge1(int i0, int i1, int i2, const float afPmE[3], const float afPpE[3]) {
    float fLSqr = afD[i0] * afD[i0] + afD[i2] * afD[i2];
    float fTmp = fLSqr * afPpE[i1] - afD[i1] * (afD[i0] * afPmE[i0] + afD[i2] * afPpE[i2]);
    if (fTmp <= 2.0f * fLSqr * afE[i1]) {
        float fT = fTmp / fLSqr;
        fLSqr += afD[i1] * afD[i1];
        fTmp = afPpE[i1] - fT;
        float fDelta = afD[i0] * afPmE[i0] + afD[i1] * fTmp + afD[i2] * afPpE[i2];
        fParam = -fDelta / fLSqr;
        fSqrDist += afPmE[i0] * afPmE[i0] + fTmp * fTmp + afPpE[i2] * afPpE[i2] + fDelta * fParam;
        afP[i0] = afE[i0];
        afP[i1] = fT - afE[i1];
        afP[i2] = -afE[i2];
    } else {
        fLSqr += afD[i1] * afD[i1];
        float fDelta = afD[i0] * afPmE[i0] + afD[i1] * afPmE[i1] + afD[i2] * afPpE[i2];
        fParam = -fDelta / fLSqr;
        fSqrDist += afPmE[i0] * afPmE[i0] + afPmE[i1] * afPmE[i1] + afPpE[i2] * afPpE[i2] + fDelta * fParam;
        afP[i0] = afE[i0];
        afP[i1] = afE[i1];
        afP[i2] = -afE[i2];
    }
}

// The same with the roles of i1 and i2 exchanged.
void NiLineBoxQuery::FaceEdge2(int i0, int i1, int i2, const float afPmE[3], const float afPpE[3]) {
    float fLSqr = afD[i0] * afD[i0] + afD[i1] * afD[i1];
    float fTmp = fLSqr * afPpE[i2] - afD[i2] * (afD[i0] * afPmE[i0] + afD[i1] * afPpE[i1]);
    if (fTmp <= 2.0f * fLSqr * afE[i2]) {
        float fT = fTmp / fLSqr;
        fLSqr += afD[i2] * afD[i2];
        fTmp = afPpE[i2] - fT;
        float fDelta = afD[i0] * afPmE[i0] + afD[i1] * afPpE[i1] + afD[i2] * fTmp;
        fParam = -fDelta / fLSqr;
        fSqrDist += afPmE[i0] * afPmE[i0] + afPpE[i1] * afPpE[i1] + fTmp * fTmp + fDelta * fParam;
        afP[i0] = afE[i0];
        afP[i1] = -afE[i1];
        afP[i2] = fT - afE[i2];
    } else {
        fLSqr += afD[i2] * afD[i2];
        float fDelta = afD[i0] * afPmE[i0] + afD[i1] * afPpE[i1] + afD[i2] * afPmE[i2];
        fParam = -fDelta / fLSqr;
        fSqrDist += afPmE[i0] * afPmE[i0] + afPpE[i1] * afPpE[i1] + afPmE[i2] * afPmE[i2] + fDelta * fParam;
        afP[i0] = afE[i0];
        afP[i1] = -afE[i1];
        afP[i2] = afE[i2];
    }
}

// The line meets the plane of the face x[i0] = e[i0] first.
void NiLineBoxQuery::Face(int i0, int i1, int i2, const float afPmE[3]) {
    float afPpE[3] = {0.0f, 0.0f, 0.0f};
    afPpE[i1] = afP[i1] + afE[i1];
    afPpE[i2] = afP[i2] + afE[i2];
    const bool bAbove1 = afD[i0] * afPpE[i1] >= afD[i1] * afPmE[i0];
    const bool bAbove2 = afD[i0] * afPpE[i2] >= afD[i2] * afPmE[i0];
    if (bAbove1 && bAbove2) {
        // The line crosses the face: distance 0.
        float fInv = 1.0f / afD[i0];
        afP[i0] = afE[i0];
        afP[i1] -= afD[i1] * afPmE[i0] * fInv;
        afP[i2] -= afD[i2] * afPmE[i0] * fInv;
        fParam = -afPmE[i0] * fInv;
        return;
    }
    if (bAbove1) {
        FaceEdge1(i0, i1, i2, afPmE, afPpE);
        return;
    }
    if (bAbove2) {
        FaceEdge2(i0, i1, i2, afPmE, afPpE);
        return;
    }
    // Below both: the edge along i1, the edge along i2, or their corner.
    float fLSqr = afD[i0] * afD[i0] + afD[i2] * afD[i2];
    float fTmp = fLSqr * afPpE[i1] - afD[i1] * (afD[i0] * afPmE[i0] + afD[i2] * afPpE[i2]);
    if (fTmp >= 0.0f) {
        FaceEdge1(i0, i1, i2, afPmE, afPpE);
        return;
    }
    fLSqr = afD[i0] * afD[i0] + afD[i1] * afD[i1];
    fTmp = fLSqr * afPpE[i2] - afD[i2] * (afD[i0] * afPmE[i0] + afD[i1] * afPpE[i1]);
    if (fTmp >= 0.0f) {
        FaceEdge2(i0, i1, i2, afPmE, afPpE);
        return;
    }
    fLSqr += afD[i2] * afD[i2];
    float fDelta = afD[i0] * afPmE[i0] + afD[i1] * afPpE[i1] + afD[i2] * afPpE[i2];
    fParam = -fDelta / fLSqr;
    fSqrDist += afPmE[i0] * afPmE[i0] + afPpE[i1] * afPpE[i1] + afPpE[i2] * afPpE[i2] + fDelta * fParam;
    afP[i0] = afE[i0];
    afP[i1] = -afE[i1];
    afP[i2] = -afE[i2];
}

void NiLineBoxQuery::NoZeros() {
    const float afPmE[3] = {afP[0] - afE[0], afP[1] - afE[1], afP[2] - afE[2]};
    if (afD[1] * afPmE[0] >= afD[0] * afPmE[1]) {
        if (afD[2] * afPmE[0] >= afD[0] * afPmE[2]) {
            Face(0, 1, 2, afPmE);
        } else {
            Face(2, 0, 1, afPmE);
        }
    } else if (afD[2] * afPmE[1] >= afD[1] * afPmE[2]) {
        Face(1, 2, 0, afPmE);
    } else {
        Face(2, 0, 1, afPmE);
    }
}

// Direction components i0 and i1 positive, i2 zero.
void NiLineBoxQuery::OneZero(int i0, int i1, int i2) {
    const float fPmE0 = afP[i0] - afE[i0];
    const float fPmE1 = afP[i1] - afE[i1];
    const float fProd0 = afD[i1] * fPmE0;
    const float fProd1 = afD[i0] * fPmE1;
    if (fProd0 >= fProd1) {
        afP[i0] = afE[i0];
        const float fPpE1 = afP[i1] + afE[i1];
        const float fDelta = fProd0 - afD[i0] * fPpE1;
        if (fDelta >= 0.0f) {
            const float fInvLSqr = 1.0f / (afD[i0] * afD[i0] + afD[i1] * afD[i1]);
            fSqrDist += fDelta * fDelta * fInvLSqr;
            afP[i1] = -afE[i1];
            fParam = -(afD[i0] * fPmE0 + afD[i1] * fPpE1) * fInvLSqr;
        } else {
            const float fInv = 1.0f / afD[i0];
            afP[i1] -= fProd0 * fInv;
            fParam = -fPmE0 * fInv;
        }
    } else {
        afP[i1] = afE[i1];
        const float fPpE0 = afP[i0] + afE[i0];
        const float fDelta = fProd1 - afD[i1] * fPpE0;
        if (fDelta >= 0.0f) {
            const float fInvLSqr = 1.0f / (afD[i0] * afD[i0] + afD[i1] * afD[i1]);
            fSqrDist += fDelta * fDelta * fInvLSqr;
            afP[i0] = -afE[i0];
            fParam = -(afD[i0] * fPpE0 + afD[i1] * fPmE1) * fInvLSqr;
        } else {
            const float fInv = 1.0f / afD[i1];
            afP[i0] -= fProd1 * fInv;
            fParam = -fPmE1 * fInv;
        }
    }
    ClampAxis(i2);
}

// Only direction component i0 positive.
void NiLineBoxQuery::TwoZeros(int i0, int i1, int i2) {
    fParam = (afE[i0] - afP[i0]) / afD[i0];
    afP[i0] = afE[i0];
    ClampAxis(i1);
    ClampAxis(i2);
}

}  // namespace

float NiSqrDistPointBox(const NiPoint3& kPoint, const NiBox& kBox, float afBox[3]) {
    const NiPoint3 kDiff = kPoint - kBox.m_kCenter;
    float fSqrDist = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float fT = kDiff.Dot(kBox.m_akAxis[i]);
        const float fE = kBox.m_afExtent[i];
        if (fT < -fE) {
            fSqrDist += (fT + fE) * (fT + fE);
            fT = -fE;
        } else if (fT > fE) {
            fSqrDist += (fT - fE) * (fT - fE);
            fT = fE;
        }
        afBox[i] = fT;
    }
    return fSqrDist;
}

float NiSqrDistSegmentBox(const NiSegment3& kSegment, const NiBox& kBox, float& fS, float afBox[3]) {
    const NiPoint3 kDiff = kSegment.m_kOrigin - kBox.m_kCenter;
    NiLineBoxQuery kQuery;
    kQuery.afE = kBox.m_afExtent;
    bool abReflect[3];
    for (int i = 0; i < 3; ++i) {
        kQuery.afP[i] = kDiff.Dot(kBox.m_akAxis[i]);
        kQuery.afD[i] = kSegment.m_kDirection.Dot(kBox.m_akAxis[i]);
        abReflect[i] = kQuery.afD[i] < 0.0f;
        if (abReflect[i]) {
            kQuery.afP[i] = -kQuery.afP[i];
            kQuery.afD[i] = -kQuery.afD[i];
        }
    }
    const float* afD = kQuery.afD;
    if (afD[0] > 0.0f) {
        if (afD[1] > 0.0f) {
            if (afD[2] > 0.0f) {
                kQuery.NoZeros();
            } else {
                kQuery.OneZero(0, 1, 2);
            }
        } else if (afD[2] > 0.0f) {
            kQuery.OneZero(0, 2, 1);
        } else {
            kQuery.TwoZeros(0, 1, 2);
        }
    } else if (afD[1] > 0.0f) {
        if (afD[2] > 0.0f) {
            kQuery.OneZero(1, 2, 0);
        } else {
            kQuery.TwoZeros(1, 0, 2);
        }
    } else if (afD[2] > 0.0f) {
        kQuery.TwoZeros(2, 0, 1);
    } else {
        for (int i = 0; i < 3; ++i) {
            kQuery.ClampAxis(i);
        }
    }

    if (kQuery.fParam < 0.0f) {
        fS = 0.0f;
        return NiSqrDistPointBox(kSegment.m_kOrigin, kBox, afBox);
    }
    if (kQuery.fParam > 1.0f) {
        fS = 1.0f;
        return NiSqrDistPointBox(kSegment.m_kOrigin + kSegment.m_kDirection, kBox, afBox);
    }
    fS = kQuery.fParam;
    for (int i = 0; i < 3; ++i) {
        afBox[i] = abReflect[i] ? -kQuery.afP[i] : kQuery.afP[i];
    }
    return kQuery.fSqrDist;
}

NiPoint3 NiBoxSurfaceNormal(const NiBox& kBox, const int aiSide[3], const NiPoint3& kDirection) {
    const bool bUseDirection = kDirection != NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 kNormal(0.0f, 0.0f, 0.0f);
    int iCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (aiSide[i] != 1 && aiSide[i] != -1) {
            continue;
        }
        if (bUseDirection && std::fabs(kBox.m_akAxis[i].Dot(kDirection)) <= kfBoxNormalEpsilon) {
            continue;
        }
        kNormal += kBox.m_akAxis[i] * static_cast<float>(aiSide[i]);
        ++iCount;
    }
    if (iCount != 1) {
        kNormal.Unitize();
    }
    return kNormal;
}
