#include "engine/collision/ni_moving_triangles.h"

#include "engine/collision/ni_segment_distance.h"

#include <algorithm>
#include <cfloat>

namespace ni_moving_triangles {

// The entry and exit times of one axis, intersected into [fEnter, fLeave];
// false when the axis keeps the triangles apart for all time.
bool ClipAxis(const NiPoint3& kAxis, const NiPoint3 akA[3], const NiPoint3 akB[3], const NiPoint3& kRelative,
              float& fEnter, float& fLeave) {
    float fMinA = kAxis.Dot(akA[0]);
    float fMaxA = fMinA;
    float fMinB = kAxis.Dot(akB[0]);
    float fMaxB = fMinB;
    for (int i = 1; i < 3; ++i) {
        const float fPA = kAxis.Dot(akA[i]);
        const float fPB = kAxis.Dot(akB[i]);
        fMinA = std::min(fMinA, fPA);
        fMaxA = std::max(fMaxA, fPA);
        fMinB = std::min(fMinB, fPB);
        fMaxB = std::max(fMaxB, fPB);
    }
    const float fSpeed = kAxis.Dot(kRelative);  // B's motion along the axis, seen from A
    float fIn = 0.0f;
    float fOut = FLT_MAX;
    if (fMaxB < fMinA) {
        if (!(fSpeed > 0.0f)) {
            return false;
        }
        fIn = (fMinA - fMaxB) / fSpeed;
        fOut = (fMaxA - fMinB) / fSpeed;
    } else if (fMinB > fMaxA) {
        if (!(fSpeed < 0.0f)) {
            return false;
        }
        fIn = (fMaxA - fMinB) / fSpeed;
        fOut = (fMinA - fMaxB) / fSpeed;
    } else if (fSpeed > 0.0f) {
        fOut = (fMaxA - fMinB) / fSpeed;
    } else if (fSpeed < 0.0f) {
        fOut = (fMinA - fMaxB) / fSpeed;
    } else if (!(fMaxB >= fMinA && fMinB <= fMaxA)) {
        return false;  // a NaN projection
    }
    fEnter = std::max(fEnter, fIn);
    fLeave = std::min(fLeave, fOut);
    return fEnter <= fLeave;
}

bool UsableAxis(const NiPoint3& kAxis, float fScale) {
    const float fSqr = kAxis.SqrLength();
    return fSqr > 1e-12f * fScale;
}

}  // namespace ni_moving_triangles

bool NiFindMovingTriangles(const NiPoint3 akA[3], const NiPoint3 akB[3], const NiPoint3& kVA,
                           const NiPoint3& kVB, float fTime, float& fContactTime) {
    using ni_moving_triangles::ClipAxis;
    using ni_moving_triangles::UsableAxis;
    const NiPoint3 akEdgeA[3] = {akA[1] - akA[0], akA[2] - akA[1], akA[0] - akA[2]};
    const NiPoint3 akEdgeB[3] = {akB[1] - akB[0], akB[2] - akB[1], akB[0] - akB[2]};
    const NiPoint3 kNormalA = akEdgeA[0].Cross(akEdgeA[1]);
    const NiPoint3 kNormalB = akEdgeB[0].Cross(akEdgeB[1]);
    const NiPoint3 kRelative = kVB - kVA;
    float fEnter = 0.0f;
    float fLeave = fTime;
    float fScale = 0.0f;
    for (int i = 0; i < 3; ++i) {
        fScale = std::max(fScale, std::max(akEdgeA[i].SqrLength(), akEdgeB[i].SqrLength()));
    }
    fScale = fScale * fScale;
    NiPoint3 akAxes[17];
    int iAxes = 0;
    akAxes[iAxes++] = kNormalA;
    akAxes[iAxes++] = kNormalB;
    for (const NiPoint3& kEA : akEdgeA) {
        for (const NiPoint3& kEB : akEdgeB) {
            akAxes[iAxes++] = kEA.Cross(kEB);
        }
    }
    // In-plane edge normals separate triangles that share a plane.
    for (int i = 0; i < 3; ++i) {
        akAxes[iAxes++] = kNormalA.Cross(akEdgeA[i]);
        akAxes[iAxes++] = kNormalB.Cross(akEdgeB[i]);
    }
    bool bAnyAxis = false;
    for (int i = 0; i < iAxes; ++i) {
        if (!UsableAxis(akAxes[i], fScale)) {
            continue;
        }
        bAnyAxis = true;
        if (!ClipAxis(akAxes[i], akA, akB, kRelative, fEnter, fLeave)) {
            return false;
        }
    }
    // Triangles without area on both sides (points) have nothing to touch
    // with.
    if (!bAnyAxis || !(fEnter <= fTime)) {
        return false;
    }
    fContactTime = fEnter;
    return true;
}

NiPoint3 NiTrianglesMidpoint(const NiPoint3 akA[3], const NiPoint3 akB[3]) {
    const NiTriangle3 kTriA{akA[0], akA[1] - akA[0], akA[2] - akA[0]};
    const NiTriangle3 kTriB{akB[0], akB[1] - akB[0], akB[2] - akB[0]};
    float fBest = FLT_MAX;
    NiPoint3 kBest = (akA[0] + akB[0]) * 0.5f;
    auto Offer = [&](const NiPoint3& kFrom, const NiPoint3& kDir, const NiTriangle3& kTri) {
        float fR = 0.0f;
        float fS = 0.0f;
        float fT = 0.0f;
        const float fSqr = NiSqrDistSegmentTriangle(NiSegment3{kFrom, kDir}, kTri, fR, fS, fT);
        if (fSqr < fBest) {
            fBest = fSqr;
            const NiPoint3 kOnSegment = kFrom + kDir * fR;
            const NiPoint3 kOnTriangle = kTri.m_kOrigin + kTri.m_kEdge0 * fS + kTri.m_kEdge1 * fT;
            kBest = (kOnSegment + kOnTriangle) * 0.5f;
        }
    };
    for (int i = 0; i < 3; ++i) {
        Offer(akA[i], akA[(i + 1) % 3] - akA[i], kTriB);
        Offer(akB[i], akB[(i + 1) % 3] - akB[i], kTriA);
    }
    return kBest;
}
