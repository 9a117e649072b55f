#include "engine/collision/ni_segment_distance.h"

#include <cmath>

namespace {

// The running best of the candidates: the first sets it, a later one
// replaces it only when strictly smaller.
struct Best {
    float fSqrDist = 0.0f;
    bool bSet = false;
    float fR = 0.0f;
    float fS = 0.0f;
    float fT = 0.0f;

    void Offer(float fSqr, float fCandR, float fCandS, float fCandT) {
        if (!bSet || fSqr < fSqrDist) {
            fSqrDist = fSqr;
            fR = fCandR;
            fS = fCandS;
            fT = fCandT;
            bSet = true;
        }
    }
};

// The edge origin + u dir against the segment; the patch parameters follow
// from u through (s0 + ds u, t0 + dt u).
void OfferEdge(Best& kBest, const NiSegment3& kSegment, const NiPoint3& kOrigin, const NiPoint3& kDir,
               float fS0, float fDs, float fT0, float fDt) {
    float fR = 0.0f;
    float fU = 0.0f;
    const float fSqr = SqrDistanceSegmentSegment(kSegment, NiSegment3{kOrigin, kDir}, fR, fU);
    kBest.Offer(fSqr, fR, fS0 + fDs * fU, fT0 + fDt * fU);
}

template <class Patch, class PointDistance>
void OfferEnd(Best& kBest, const NiSegment3& kSegment, const Patch& kPatch, float fR,
              PointDistance pfnPoint) {
    float fS = 0.0f;
    float fT = 0.0f;
    const float fSqr = pfnPoint(kSegment.m_kOrigin + kSegment.m_kDirection * fR, kPatch, fS, fT);
    kBest.Offer(fSqr, fR, fS, fT);
}

bool IsParallel(const NiSegment3& kSegment, const NiPoint3& kN) {
    return std::fabs(kSegment.m_kDirection.Dot(kN)) <= 1e-5f * kSegment.m_kDirection.Length() * kN.Length();
}

// Solves the normal equations of the closest points of the line and the
// plane; false when the determinant is below 1e-5 in magnitude.
bool SolveLinePlane(const NiSegment3& kSegment, const NiPoint3& kP0, const NiPoint3& kE0, const NiPoint3& kE1,
                    float& fR, float& fS, float& fT) {
    const NiPoint3& kD = kSegment.m_kDirection;
    const NiPoint3 kK = kP0 - kSegment.m_kOrigin;
    const float a00 = kD.Dot(kD), a01 = -kD.Dot(kE0), a02 = -kD.Dot(kE1);
    const float a11 = kE0.Dot(kE0), a12 = kE0.Dot(kE1), a22 = kE1.Dot(kE1);
    const float b0 = kD.Dot(kK), b1 = -kE0.Dot(kK), b2 = -kE1.Dot(kK);
    const float c00 = a11 * a22 - a12 * a12;
    const float c01 = a02 * a12 - a01 * a22;
    const float c02 = a01 * a12 - a02 * a11;
    const float c11 = a00 * a22 - a02 * a02;
    const float c12 = a02 * a01 - a00 * a12;
    const float c22 = a00 * a11 - a01 * a01;
    const float fDet = a00 * c00 + a01 * c01 + a02 * c02;
    if (!(std::fabs(fDet) >= 1e-5f)) {
        return false;
    }
    const float fInv = 1.0f / fDet;
    fR = (c00 * b0 + c01 * b1 + c02 * b2) * fInv;
    fS = (c01 * b0 + c11 * b1 + c12 * b2) * fInv;
    fT = (c02 * b0 + c12 * b1 + c22 * b2) * fInv;
    return true;
}

}  // namespace

float NiSqrDistSegmentTriangle(const NiSegment3& kSegment, const NiTriangle3& kTriangle, float& fR, float& fS,
                               float& fT) {
    const NiPoint3& kP0 = kTriangle.m_kOrigin;
    const NiPoint3& kE0 = kTriangle.m_kEdge0;
    const NiPoint3& kE1 = kTriangle.m_kEdge1;
    const NiPoint3 kN = kE0.Cross(kE1);
    const NiPoint3 kE2 = kE1 - kE0;
    Best kBest;
    auto edge0 = [&] { OfferEdge(kBest, kSegment, kP0, kE0, 0.0f, 1.0f, 0.0f, 0.0f); };
    auto edge1 = [&] { OfferEdge(kBest, kSegment, kP0, kE1, 0.0f, 0.0f, 0.0f, 1.0f); };
    auto edge2 = [&] { OfferEdge(kBest, kSegment, kP0 + kE0, kE2, 1.0f, -1.0f, 0.0f, 1.0f); };
    bool bSolved = false;
    if (!IsParallel(kSegment, kN)) {
        bSolved = SolveLinePlane(kSegment, kP0, kE0, kE1, fR, fS, fT);
    }
    if (!bSolved) {
        edge0();
        edge1();
        edge2();
        OfferEnd(kBest, kSegment, kTriangle, 0.0f, &SqrDistancePointTriangle);
        OfferEnd(kBest, kSegment, kTriangle, 1.0f, &SqrDistancePointTriangle);
    } else {
        const bool bInside = fS >= 0.0f && fT >= 0.0f && fS + fT <= 1.0f;
        if (bInside && fR >= 0.0f && fR <= 1.0f) {
            return 0.0f;
        }
        if (!bInside) {
            if (fS >= 0.0f && fT >= 0.0f) {
                edge2();
            } else if (fS < 0.0f && fS + fT > 1.0f) {
                edge1();
                edge2();
            } else if (fS < 0.0f && fT >= 0.0f) {
                edge1();
            } else if (fS < 0.0f) {
                edge1();
                edge0();
            } else if (fS + fT <= 1.0f) {
                edge0();
            } else {
                edge0();
                edge2();
            }
        }
        if (fR < 0.0f) {
            OfferEnd(kBest, kSegment, kTriangle, 0.0f, &SqrDistancePointTriangle);
        } else if (fR > 1.0f) {
            OfferEnd(kBest, kSegment, kTriangle, 1.0f, &SqrDistancePointTriangle);
        }
    }
    fR = kBest.fR;
    fS = kBest.fS;
    fT = kBest.fT;
    return kBest.fSqrDist;
}

float NiSqrDistSegmentParallelogram(const NiSegment3& kSegment, const NiParallelogram3& kParallelogram,
                                    float& fR, float& fS, float& fT) {
    const NiPoint3& kP0 = kParallelogram.m_kOrigin;
    const NiPoint3& kE0 = kParallelogram.m_kEdge0;
    const NiPoint3& kE1 = kParallelogram.m_kEdge1;
    const NiPoint3 kN = kE0.Cross(kE1);
    Best kBest;
    auto edgeT0 = [&] { OfferEdge(kBest, kSegment, kP0, kE0, 0.0f, 1.0f, 0.0f, 0.0f); };
    auto edgeS0 = [&] { OfferEdge(kBest, kSegment, kP0, kE1, 0.0f, 0.0f, 0.0f, 1.0f); };
    auto edgeT1 = [&] { OfferEdge(kBest, kSegment, kP0 + kE1, kE0, 0.0f, 1.0f, 1.0f, 0.0f); };
    auto edgeS1 = [&] { OfferEdge(kBest, kSegment, kP0 + kE0, kE1, 1.0f, 0.0f, 0.0f, 1.0f); };
    bool bSolved = false;
    if (!IsParallel(kSegment, kN)) {
        bSolved = SolveLinePlane(kSegment, kP0, kE0, kE1, fR, fS, fT);
    }
    if (!bSolved) {
        edgeT0();
        edgeS0();
        edgeT1();
        edgeS1();
        OfferEnd(kBest, kSegment, kParallelogram, 0.0f, &SqrDistancePointParallelogram);
        OfferEnd(kBest, kSegment, kParallelogram, 1.0f, &SqrDistancePointParallelogram);
    } else {
        const bool bInside = fS >= 0.0f && fS <= 1.0f && fT >= 0.0f && fT <= 1.0f;
        if (bInside && fR >= 0.0f && fR <= 1.0f) {
            return 0.0f;
        }
        if (fS < 0.0f) {
            edgeS0();
        } else if (fS > 1.0f) {
            edgeS1();
        }
        if (fT < 0.0f) {
            edgeT0();
        } else if (fT > 1.0f) {
            edgeT1();
        }
        if (fR < 0.0f) {
            OfferEnd(kBest, kSegment, kParallelogram, 0.0f, &SqrDistancePointParallelogram);
        } else if (fR > 1.0f) {
            OfferEnd(kBest, kSegment, kParallelogram, 1.0f, &SqrDistancePointParallelogram);
        }
    }
    fR = kBest.fR;
    fS = kBest.fS;
    fT = kBest.fT;
    return kBest.fSqrDist;
}

float TriangleParallelogramSquaredDistance(const NiTriangle3& kTriangle,
                                           const NiParallelogram3& kParallelogram, float& fA0, float& fA1,
                                           float& fB0, float& fB1) {
    float fBest = 0.0f;
    bool bSet = false;
    auto Offer = [&](float fSqr, float fCandA0, float fCandA1, float fCandB0, float fCandB1) {
        if (!bSet || fSqr < fBest) {
            fBest = fSqr;
            fA0 = fCandA0;
            fA1 = fCandA1;
            fB0 = fCandB0;
            fB1 = fCandB1;
            bSet = true;
        }
    };
    const NiPoint3& kP = kTriangle.m_kOrigin;
    const NiPoint3& kE0 = kTriangle.m_kEdge0;
    const NiPoint3& kE1 = kTriangle.m_kEdge1;
    float fR = 0.0f;
    float fS = 0.0f;
    float fT = 0.0f;
    float fSqr = NiSqrDistSegmentParallelogram(NiSegment3{kP, kE0}, kParallelogram, fR, fS, fT);
    Offer(fSqr, fR, 0.0f, fS, fT);
    fSqr = NiSqrDistSegmentParallelogram(NiSegment3{kP, kE1}, kParallelogram, fR, fS, fT);
    Offer(fSqr, 0.0f, fR, fS, fT);
    fSqr = NiSqrDistSegmentParallelogram(NiSegment3{kP + kE0, kE1 - kE0}, kParallelogram, fR, fS, fT);
    Offer(fSqr, 1.0f - fR, fR, fS, fT);

    const NiPoint3& kQ = kParallelogram.m_kOrigin;
    const NiPoint3& kF0 = kParallelogram.m_kEdge0;
    const NiPoint3& kF1 = kParallelogram.m_kEdge1;
    fSqr = NiSqrDistSegmentTriangle(NiSegment3{kQ, kF0}, kTriangle, fR, fS, fT);
    Offer(fSqr, fS, fT, fR, 0.0f);
    fSqr = NiSqrDistSegmentTriangle(NiSegment3{kQ, kF1}, kTriangle, fR, fS, fT);
    Offer(fSqr, fS, fT, 0.0f, fR);
    fSqr = NiSqrDistSegmentTriangle(NiSegment3{kQ + kF1, kF0}, kTriangle, fR, fS, fT);
    Offer(fSqr, fS, fT, fR, 1.0f);
    fSqr = NiSqrDistSegmentTriangle(NiSegment3{kQ + kF0, kF1}, kTriangle, fR, fS, fT);
    Offer(fSqr, fS, fT, 1.0f, fR);
    return fBest;
}
