#include "engine/collision/ni_contact_time_solver.h"

#include "engine/collision/ni_box_distance.h"
#include "engine/collision/ni_segment_distance.h"

#include <cfloat>

namespace {

constexpr float kfTouching = 1.1920929e-7f;
constexpr float kfSpeedEpsilon = 1e-5f;

NiPoint3 UnitOf(NiPoint3 kVector) {
    kVector.Unitize();
    return kVector;
}

float InverseSquare(float fRadius) { return 1.0f / (fRadius * fRadius); }

NiSegment3 CapsuleSegment(const NiCapsuleBV& kCapsule, const NiPoint3& kOffset) {
    return NiSegment3{kCapsule.GetSegmentOrigin() + kOffset, kCapsule.GetSegmentDirection()};
}

NiBox MovedBox(const NiBox& kBox, const NiPoint3& kOffset) {
    NiBox kMoved = kBox;
    kMoved.m_kCenter += kOffset;
    return kMoved;
}

NiPoint3 BoxPoint(const NiBox& kBox, const NiPoint3& kCenter, const float afBox[3]) {
    return kCenter + kBox.m_akAxis[0] * afBox[0] + kBox.m_akAxis[1] * afBox[1] + kBox.m_akAxis[2] * afBox[2];
}

// The contact of two cores with points pA, pB (at time 0) and radius rA of
// the first, shared by the capsule-capsule and capsule-sphere pairs.
void CoreContact(NiContactTimeSolver::State eState, float fTime, NiPoint3 kPA, const NiPoint3& kPB,
                 float fRadiusA, const NiPoint3& kV0, const NiPoint3& kV1, NiPoint3& kPoint,
                 NiPoint3& kNormal) {
    if (eState == NiContactTimeSolver::CONTACT) {
        kPA += kV0 * fTime;
        kNormal = UnitOf(kPB + kV1 * fTime - kPA);
        kPoint = kPA + kNormal * fRadiusA;
        return;
    }
    kPoint = (kPA + kPB) * 0.5f;
    kNormal = kPA != kPB ? UnitOf(kPB - kPA) : NiPoint3(0.0f, 0.0f, 1.0f);
}

NiTriangle3 MakeTriangle(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2) {
    return NiTriangle3{kP0, kP1 - kP0, kP2 - kP0};
}

void TriangleContact(NiContactTimeSolver::State eState, float fTime, const NiTriangle3& kTri, float fS,
                     float fT, const NiPoint3& kV1, NiPoint3& kPoint, NiPoint3& kNormal) {
    kPoint = kTri.m_kOrigin + kTri.m_kEdge0 * fS + kTri.m_kEdge1 * fT;
    if (eState == NiContactTimeSolver::CONTACT) {
        kPoint += kV1 * fTime;
    }
    kNormal = UnitOf(-kTri.m_kEdge0.Cross(kTri.m_kEdge1));
}

}  // namespace

NiContactTimeSolver::NiContactTimeSolver(float fTMax, float fDerivativeStep, float fTolerance)
    : m_fTMax(fTMax),
      m_fDerivativeStep(fDerivativeStep),
      m_fInvDerivativeStep(1.0f / fDerivativeStep),
      m_fTolerance(fTolerance),
      m_fContactTime(FLT_MAX),
      m_kContactPoint(FLT_MAX, FLT_MAX, FLT_MAX),
      m_kContactNormal(FLT_MAX, FLT_MAX, FLT_MAX) {}

void NiContactTimeSolver::SolveContact(const NiPoint3& kV0, const NiPoint3& kV1) {
    const float fValue0 = Distance(kV0, kV1, 0.0f);
    if (fValue0 <= -m_fTolerance || fValue0 <= kfTouching) {
        m_eState = fValue0 <= -m_fTolerance ? OVERLAPPING : CONTACT;
        m_fContactTime = 0.0f;
        ComputeContact(kV0, kV1);
        return;
    }
    m_eState = NO_CONTACT;
    if (kV0 == kV1) {
        m_fContactTime = FLT_MAX;
        return;
    }
    // The negated comparisons also stop on a NaN gap, slope or time.
    float fSlope = (fValue0 - Distance(kV0, kV1, -m_fDerivativeStep)) * m_fInvDerivativeStep;
    if (!(fSlope < 0.0f)) {
        return;
    }
    const float fValueEnd = Distance(kV0, kV1, m_fTMax);
    if (fValueEnd > 0.0f &&
        (fValueEnd - Distance(kV0, kV1, m_fTMax - m_fDerivativeStep)) * m_fInvDerivativeStep < 0.0f) {
        return;
    }
    float fTime = 0.0f;
    float fValue = fValue0;
    for (std::uint32_t i = 0; i < m_uiMaxIterations; ++i) {
        fTime -= fValue / fSlope;
        if (!(fTime <= m_fTMax)) {
            return;
        }
        fValue = Distance(kV0, kV1, fTime);
        if (fValue <= m_fTolerance) {
            break;
        }
        fSlope = (fValue - Distance(kV0, kV1, fTime - m_fDerivativeStep)) * m_fInvDerivativeStep;
        if (!(fSlope < 0.0f)) {
            return;
        }
    }
    m_eState = CONTACT;
    m_fContactTime = fTime;
    ComputeContact(kV0, kV1);
}

// ------------------------------------------------------------------ sphere, triangle

NiSphereTriangleIntersector::NiSphereTriangleIntersector(const NiSphereBV& kSphere, const NiPoint3& kP0,
                                                         const NiPoint3& kP1, const NiPoint3& kP2,
                                                         float fTMax, float fDerivativeStep, float fTolerance)
    : NiContactTimeSolver(fTMax, fDerivativeStep, fTolerance),
      m_kSphere(kSphere),
      m_kTriangle(MakeTriangle(kP0, kP1, kP2)),
      m_fInvSqrRadius(InverseSquare(kSphere.GetRadius())),
      m_fTriS(FLT_MAX),
      m_fTriT(FLT_MAX) {}

float NiSphereTriangleIntersector::Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) {
    NiTriangle3 kMoved = m_kTriangle;
    kMoved.m_kOrigin += kV1 * fT;
    const float fSqrDist =
        SqrDistancePointTriangle(m_kSphere.GetCenter() + kV0 * fT, kMoved, m_fTriS, m_fTriT);
    return fSqrDist * m_fInvSqrRadius - 1.0f;
}

void NiSphereTriangleIntersector::ComputeContact(const NiPoint3&, const NiPoint3& kV1) {
    TriangleContact(m_eState, m_fContactTime, m_kTriangle, m_fTriS, m_fTriT, kV1, m_kContactPoint,
                    m_kContactNormal);
}

// ----------------------------------------------------------------- capsule, triangle

NiCapsuleTriangleIntersector::NiCapsuleTriangleIntersector(const NiCapsuleBV& kCapsule, const NiPoint3& kP0,
                                                           const NiPoint3& kP1, const NiPoint3& kP2,
                                                           float fTMax, float fDerivativeStep,
                                                           float fTolerance)
    : NiContactTimeSolver(fTMax, fDerivativeStep, fTolerance),
      m_kCapsule(kCapsule),
      m_kTriangle(MakeTriangle(kP0, kP1, kP2)),
      m_fInvSqrRadius(InverseSquare(kCapsule.GetRadius())),
      m_fTriS(FLT_MAX),
      m_fTriT(FLT_MAX) {}

float NiCapsuleTriangleIntersector::Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) {
    NiTriangle3 kMoved = m_kTriangle;
    kMoved.m_kOrigin += kV1 * fT;
    float fR;
    const float fSqrDist =
        NiSqrDistSegmentTriangle(CapsuleSegment(m_kCapsule, kV0 * fT), kMoved, fR, m_fTriS, m_fTriT);
    return fSqrDist * m_fInvSqrRadius - 1.0f;
}

void NiCapsuleTriangleIntersector::ComputeContact(const NiPoint3&, const NiPoint3& kV1) {
    TriangleContact(m_eState, m_fContactTime, m_kTriangle, m_fTriS, m_fTriT, kV1, m_kContactPoint,
                    m_kContactNormal);
}

// ------------------------------------------------------------------ capsule, capsule

NiCapsuleCapsuleIntersector::NiCapsuleCapsuleIntersector(const NiCapsuleBV& kCapsuleA,
                                                         const NiCapsuleBV& kCapsuleB, float fTMax,
                                                         float fDerivativeStep, float fTolerance)
    : NiContactTimeSolver(fTMax, fDerivativeStep, fTolerance),
      m_kCapsuleA(kCapsuleA),
      m_kCapsuleB(kCapsuleB),
      m_fInvSqrRadius(InverseSquare(kCapsuleA.GetRadius() + kCapsuleB.GetRadius())),
      m_fParamA(FLT_MAX),
      m_fParamB(FLT_MAX) {}

float NiCapsuleCapsuleIntersector::Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) {
    const float fSqrDist = SqrDistanceSegmentSegment(
        CapsuleSegment(m_kCapsuleA, kV0 * fT), CapsuleSegment(m_kCapsuleB, kV1 * fT), m_fParamA, m_fParamB);
    return fSqrDist * m_fInvSqrRadius - 1.0f;
}

void NiCapsuleCapsuleIntersector::ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) {
    const NiPoint3 kPA = m_kCapsuleA.GetSegmentOrigin() + m_kCapsuleA.GetSegmentDirection() * m_fParamA;
    const NiPoint3 kPB = m_kCapsuleB.GetSegmentOrigin() + m_kCapsuleB.GetSegmentDirection() * m_fParamB;
    CoreContact(m_eState, m_fContactTime, kPA, kPB, m_kCapsuleA.GetRadius(), kV0, kV1, m_kContactPoint,
                m_kContactNormal);
}

// ------------------------------------------------------------------- capsule, sphere

NiCapsuleSphereIntersector::NiCapsuleSphereIntersector(const NiCapsuleBV& kCapsule, const NiSphereBV& kSphere,
                                                       float fTMax, float fDerivativeStep, float fTolerance)
    : NiContactTimeSolver(fTMax, fDerivativeStep, fTolerance),
      m_kCapsule(kCapsule),
      m_kSphere(kSphere),
      m_fInvSqrRadius(InverseSquare(kCapsule.GetRadius() + kSphere.GetRadius())),
      m_fParam(FLT_MAX) {}

float NiCapsuleSphereIntersector::Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) {
    const float fSqrDist = NiSqrDistPointSegment(m_kSphere.GetCenter() + kV1 * fT,
                                                 CapsuleSegment(m_kCapsule, kV0 * fT), m_fParam);
    return fSqrDist * m_fInvSqrRadius - 1.0f;
}

void NiCapsuleSphereIntersector::ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) {
    const NiPoint3 kPA = m_kCapsule.GetSegmentOrigin() + m_kCapsule.GetSegmentDirection() * m_fParam;
    CoreContact(m_eState, m_fContactTime, kPA, m_kSphere.GetCenter(), m_kCapsule.GetRadius(), kV0, kV1,
                m_kContactPoint, m_kContactNormal);
}

// ----------------------------------------------------------------------- box, sphere

NiBoxSphereIntersector::NiBoxSphereIntersector(const NiBoxBV& kBox, const NiSphereBV& kSphere, float fTMax,
                                               float fDerivativeStep, float fTolerance)
    : NiContactTimeSolver(fTMax, fDerivativeStep, fTolerance),
      m_kBox(kBox),
      m_kSphere(kSphere),
      m_fInvSqrRadius(InverseSquare(kSphere.GetRadius())),
      m_afBox{FLT_MAX, FLT_MAX, FLT_MAX} {}

float NiBoxSphereIntersector::Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) {
    const float fSqrDist =
        NiSqrDistPointBox(m_kSphere.GetCenter() + kV1 * fT, MovedBox(m_kBox.GetBox(), kV0 * fT), m_afBox);
    return fSqrDist * m_fInvSqrRadius - 1.0f;
}

void NiBoxSphereIntersector::ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) {
    const NiBox& kBox = m_kBox.GetBox();
    const NiPoint3& kSphereCenter = m_kSphere.GetCenter();
    if (m_eState == CONTACT) {
        m_kContactPoint = BoxPoint(kBox, kBox.m_kCenter + kV0 * m_fContactTime, m_afBox);
        m_kContactNormal = UnitOf(kSphereCenter + kV1 * m_fContactTime - m_kContactPoint);
        return;
    }
    const float fRadius = m_kSphere.GetRadius();
    const float fDelta = kV1.SqrLength() - kV0.SqrLength();
    if (fDelta < -kfSpeedEpsilon) {
        // The box is the faster one.
        const NiPoint3 kDir = UnitOf(kV0);
        const NiPoint3 kToBox = UnitOf(kBox.m_kCenter - kDir * (2.0f * fRadius) - kSphereCenter);
        m_kContactPoint = kSphereCenter + kToBox * fRadius;
        m_kContactNormal = -kToBox;
    } else if (fDelta <= kfSpeedEpsilon) {
        m_kContactPoint = (kBox.m_kCenter + kSphereCenter) * 0.5f;
        m_kContactNormal = UnitOf(kSphereCenter - m_kContactPoint);
    } else {
        m_kContactPoint = BoxPoint(kBox, kBox.m_kCenter, m_afBox);
        m_kContactNormal = UnitOf(kSphereCenter - m_kContactPoint);
    }
}

// ---------------------------------------------------------------------- box, capsule

NiBoxCapsuleIntersector::NiBoxCapsuleIntersector(const NiCapsuleBV& kCapsule, const NiBoxBV& kBox,
                                                 float fTMax, float fDerivativeStep, float fTolerance)
    : NiContactTimeSolver(fTMax, fDerivativeStep, fTolerance),
      m_kCapsule(kCapsule),
      m_kBox(kBox),
      m_fInvSqrRadius(InverseSquare(kCapsule.GetRadius())),
      m_fParam(FLT_MAX),
      m_afBox{FLT_MAX, FLT_MAX, FLT_MAX} {}

float NiBoxCapsuleIntersector::Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) {
    const float fSqrDist = NiSqrDistSegmentBox(CapsuleSegment(m_kCapsule, kV1 * fT),
                                               MovedBox(m_kBox.GetBox(), kV0 * fT), m_fParam, m_afBox);
    return fSqrDist * m_fInvSqrRadius - 1.0f;
}

void NiBoxCapsuleIntersector::ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) {
    const NiBox& kBox = m_kBox.GetBox();
    const float fTime = m_eState == CONTACT ? m_fContactTime : 0.0f;
    m_kContactPoint = BoxPoint(kBox, kBox.m_kCenter + kV0 * fTime, m_afBox);
    int aiSide[3];
    for (int i = 0; i < 3; ++i) {
        aiSide[i] = m_afBox[i] >= kBox.m_afExtent[i] ? 1 : (m_afBox[i] <= -kBox.m_afExtent[i] ? -1 : 0);
    }
    m_kContactNormal = NiBoxSurfaceNormal(kBox, aiSide, kV1 - kV0);
    if (m_kContactNormal == NiPoint3(0.0f, 0.0f, 0.0f)) {
        const NiPoint3 kCore =
            m_kCapsule.GetSegmentOrigin() + kV1 * fTime + m_kCapsule.GetSegmentDirection() * m_fParam;
        m_kContactNormal = UnitOf(kCore - m_kContactPoint);
        if (m_kContactNormal == NiPoint3(0.0f, 0.0f, 0.0f)) {
            m_kContactNormal = UnitOf(m_kCapsule.GetCenter() - kBox.m_kCenter);
        }
    }
}
