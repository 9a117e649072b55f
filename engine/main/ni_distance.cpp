#include "engine/main/ni_distance.h"

#include <cmath>

namespace ni_distance {

float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

// The squared distance of parameters (s, t) of B + s E0 + t E1 from the
// point, written with the quadratic's coefficients.
float Quadratic(float fA, float fB, float fC, float fD, float fE, float fF, float fS, float fT) {
    return std::fabs(fS * (fA * fS + fB * fT + 2.0f * fD) + fT * (fB * fS + fC * fT + 2.0f * fE) + fF);
}

// A flat triangle or parallelogram: the nearest of the given edges, each
// as origin, direction and the (s, t) of its ends.
struct Edge {
    NiPoint3 kOrigin;
    NiPoint3 kDirection;
    float fS0, fT0, fS1, fT1;
};

template <std::size_t N>
float NearestEdge(const NiPoint3& kPoint, const Edge (&akEdges)[N], float& fS, float& fT) {
    float fBest = -1.0f;
    for (const Edge& k : akEdges) {
        float fU = 0.0f;
        float fDist = NiSqrDistPointSegment(kPoint, NiSegment3{k.kOrigin, k.kDirection}, fU);
        if (fBest < 0.0f || fDist < fBest) {
            fBest = fDist;
            fS = k.fS0 + fU * (k.fS1 - k.fS0);
            fT = k.fT0 + fU * (k.fT1 - k.fT0);
        }
    }
    return fBest;
}

}  // namespace ni_distance

float NiSqrDistPointSegment(const NiPoint3& kPoint, const NiSegment3& kSegment, float& fT) {
    const NiPoint3& kDir = kSegment.m_kDirection;
    NiPoint3 kDiff = kPoint - kSegment.m_kOrigin;
    fT = kDiff.Dot(kDir);
    if (fT <= 0.0f) {
        fT = 0.0f;
        return kDiff.SqrLength();
    }
    float fLength = kDir.SqrLength();
    if (fT >= fLength) {
        fT = 1.0f;
        return (kDiff - kDir).SqrLength();
    }
    fT /= fLength;
    return (kDiff - kDir * fT).SqrLength();
}

float SqrDistancePointTriangle(const NiPoint3& kPoint, const NiTriangle3& kTriangle, float& fS, float& fT) {
    using ni_distance::Quadratic;
    const NiPoint3& kE0 = kTriangle.m_kEdge0;
    const NiPoint3& kE1 = kTriangle.m_kEdge1;
    NiPoint3 kD = kTriangle.m_kOrigin - kPoint;
    float fA = kE0.Dot(kE0), fB = kE0.Dot(kE1), fC = kE1.Dot(kE1);
    float fDd = kE0.Dot(kD), fE = kE1.Dot(kD), fF = kD.Dot(kD);
    float fDet = std::fabs(fA * fC - fB * fB);
    if (!(fDet > 0.0f)) {
        // No area: the nearest point of its three edges.
        const NiPoint3& kB = kTriangle.m_kOrigin;
        const ni_distance::Edge akEdges[] = {
            {kB, kE0, 0, 0, 1, 0}, {kB, kE1, 0, 0, 0, 1}, {kB + kE0, kE1 - kE0, 1, 0, 0, 1}};
        return ni_distance::NearestEdge(kPoint, akEdges, fS, fT);
    }
    float fSs = fB * fE - fC * fDd;
    float fTt = fB * fDd - fA * fE;
    float fM = fA - 2.0f * fB + fC;
    // Clamps of the parameter along one edge from the origin.
    auto kEdgeS = [&]() { return fDd >= 0.0f ? 0.0f : (-fDd >= fA ? 1.0f : -fDd / fA); };
    auto kEdgeT = [&]() { return fE >= 0.0f ? 0.0f : (-fE >= fC ? 1.0f : -fE / fC); };
    if (fSs + fTt <= fDet) {
        if (fSs < 0.0f) {
            if (fTt < 0.0f && fDd < 0.0f) {
                fT = 0.0f;
                fS = kEdgeS();
            } else {
                fS = 0.0f;
                fT = kEdgeT();
            }
        } else if (fTt < 0.0f) {
            fT = 0.0f;
            fS = kEdgeS();
        } else {
            float fInv = 1.0f / fDet;
            fS = fSs * fInv;
            fT = fTt * fInv;
        }
    } else if (fSs < 0.0f) {
        float fU = fB + fDd, fV = fC + fE;
        if (fV > fU) {
            float fN = fV - fU;
            fS = fN >= fM ? 1.0f : fN / fM;
            fT = 1.0f - fS;
        } else {
            fS = 0.0f;
            fT = fV <= 0.0f ? 1.0f : kEdgeT();
        }
    } else if (fTt < 0.0f) {
        float fU = fB + fE, fV = fA + fDd;
        if (fV > fU) {
            float fN = fV - fU;
            fT = fN >= fM ? 1.0f : fN / fM;
            fS = 1.0f - fT;
        } else {
            fT = 0.0f;
            fS = fV <= 0.0f ? 1.0f : kEdgeS();
        }
    } else {
        float fN = fC + fE - fB - fDd;
        if (fN <= 0.0f) {
            fS = 0.0f;
            fT = 1.0f;
        } else {
            fS = fN >= fM ? 1.0f : fN / fM;
            fT = 1.0f - fS;
        }
    }
    return Quadratic(fA, fB, fC, fDd, fE, fF, fS, fT);
}

float SqrDistancePointParallelogram(const NiPoint3& kPoint, const NiParallelogram3& kParallelogram, float& fS,
                                    float& fT) {
    const NiPoint3& kB = kParallelogram.m_kOrigin;
    const NiPoint3& kE0 = kParallelogram.m_kEdge0;
    const NiPoint3& kE1 = kParallelogram.m_kEdge1;
    NiPoint3 kD = kB - kPoint;
    float fA = kE0.Dot(kE0), fB = kE0.Dot(kE1), fC = kE1.Dot(kE1);
    float fDd = kE0.Dot(kD), fE = kE1.Dot(kD), fF = kD.Dot(kD);
    float fDet = std::fabs(fA * fC - fB * fB);
    if (fDet < 0.00001f) {
        // Parallel edges: the longer edge, the other parameter 0.
        if (fC > fA) {
            fS = 0.0f;
            return NiSqrDistPointSegment(kPoint, NiSegment3{kB, kE1}, fT);
        }
        fT = 0.0f;
        return NiSqrDistPointSegment(kPoint, NiSegment3{kB, kE0}, fS);
    }
    float fSs = fB * fE - fC * fDd;
    float fTt = fB * fDd - fA * fE;
    if (fSs >= 0.0f && fSs <= fDet && fTt >= 0.0f && fTt <= fDet) {
        float fInv = 1.0f / fDet;
        fS = fSs * fInv;
        fT = fTt * fInv;
        return ni_distance::Quadratic(fA, fB, fC, fDd, fE, fF, fS, fT);
    }
    // Outside: the closest point lies on the boundary.
    const ni_distance::Edge akEdges[] = {{kB, kE0, 0, 0, 1, 0},
                                         {kB, kE1, 0, 0, 0, 1},
                                         {kB + kE0, kE1, 1, 0, 1, 1},
                                         {kB + kE1, kE0, 0, 1, 1, 1}};
    return ni_distance::NearestEdge(kPoint, akEdges, fS, fT);
}

NiPoint3& TriangleUnitNormal(const NiTriangle3& kTriangle, NiPoint3& kNormal) {
    kNormal = kTriangle.m_kEdge0.Cross(kTriangle.m_kEdge1);
    kNormal.Unitize();
    return kNormal;
}

float SqrDistanceSegmentSegment(const NiSegment3& kSegment0, const NiSegment3& kSegment1, float& fS,
                                float& fT) {
    using ni_distance::Clamp01;
    const NiPoint3& kD0 = kSegment0.m_kDirection;
    const NiPoint3& kD1 = kSegment1.m_kDirection;
    NiPoint3 kDiff = kSegment0.m_kOrigin - kSegment1.m_kOrigin;
    float fA = kD0.Dot(kD0), fB = -kD0.Dot(kD1), fC = kD1.Dot(kD1);
    float fD = kD0.Dot(kDiff), fE = -kD1.Dot(kDiff), fF = kDiff.Dot(kDiff);
    auto kDistance = [&]() {
        NiPoint3 kOff = kDiff + kD0 * fS - kD1 * fT;
        return kOff.SqrLength();
    };
    // Segments without length: a point against a segment, or two points.
    if (!(fA > 0.0f) || !(fC > 0.0f)) {
        fS = fA > 0.0f ? Clamp01(-fD / fA) : 0.0f;
        fT = 0.0f;
        if (fC > 0.0f) {
            fT = Clamp01(-fE / fC);
        }
        return kDistance();
    }
    float fCross = kD0.Cross(kD1).SqrLength();
    if (fCross <= 0.000001f) {
        float fDist = 0.0f;
        if (fB <= 0.0f) {
            if (fA <= -fD) {
                fS = 1.0f;
                fT = 0.0f;
                fDist = fA + 2.0f * fD + fF;
            } else if (fD <= 0.0f) {
                fS = -fD / fA;
                fT = 0.0f;
                fDist = fD * fS + fF;
            } else {
                fS = 0.0f;
                if (fD >= -fB) {
                    fT = 1.0f;
                    fDist = fC + 2.0f * fE + fF;
                } else {
                    fT = -fD / fB;
                    fDist = (2.0f * fE + fT * fC) * fT + fF;
                }
            }
        } else if (fD >= 0.0f) {
            fS = fT = 0.0f;
            fDist = fF;
        } else if (-fD <= fA) {
            fS = -fD / fA;
            fT = 0.0f;
            fDist = fD * fS + fF;
        } else {
            fS = 1.0f;
            if (fB <= -(fD + fA)) {
                fT = 1.0f;
                fDist = fA + fC + fF + 2.0f * (fD + fB + fE);
            } else {
                fT = -(fD + fA) / fB;
                fDist = (fT * fC + 2.0f * (fE + fB)) * fT + fF + 2.0f * fD + fA;
            }
        }
        return std::fabs(fDist);
    }
    // The unique closest pair: s from the unclamped solution, t follows, and
    // s is recomputed where t had to be clamped.
    float fDet = std::fabs(fA * fC - fB * fB);
    fS = Clamp01((fB * fE - fC * fD) / fDet);
    fT = (-fB * fS - fE) / fC;
    if (fT < 0.0f) {
        fT = 0.0f;
        fS = Clamp01(-fD / fA);
    } else if (fT > 1.0f) {
        fT = 1.0f;
        fS = Clamp01(-(fD + fB) / fA);
    }
    return kDistance();
}

float NiFastArcTan2(float fY, float fX) {
    constexpr float PI = 3.1415927f;
    constexpr float HALF_PI = 1.5707964f;
    auto kPoly = [](float fR) {
        float fR2 = fR * fR;
        return fR * (0.9998660f +
                     fR2 * (-0.3302995f + fR2 * (0.1801410f + fR2 * (-0.0851330f + fR2 * 0.0208351f))));
    };
    if (fX == 0.0f && fY == 0.0f) {
        return 0.0f;
    }
    if (std::fabs(fY) <= std::fabs(fX)) {
        float fAngle = kPoly(fY / fX);
        if (fX < 0.0f) {
            fAngle += fY >= 0.0f ? PI : -PI;
        }
        return fAngle;
    }
    float fR = kPoly(fX / fY);
    return fY > 0.0f ? HALF_PI - fR : -HALF_PI - fR;
}
