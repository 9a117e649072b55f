// First contact of two volumes that translate at constant velocities during
// [0, T]. Each pairing of volume kinds supplies a signed distance d(t)
// between the two volumes (here the normalised gap d^2 / R^2 - 1 between
// their cores: negative while they overlap, zero when they touch) and the
// contact at a found time; the base runs Newton's method on d with a
// backward-difference slope. A solver is built for one search and owns
// nothing: the volumes belong to the caller and must outlive it.
#pragma once

#include "engine/collision/ni_bounding_volume.h"
#include "engine/main/ni_distance.h"

#include <cstdint>

class NiContactTimeSolver {
public:
    enum State : std::uint32_t {
        NOT_RUN = 0,
        NO_CONTACT = 1,
        CONTACT = 2,      // touching at the time found (possibly 0)
        OVERLAPPING = 3,  // already overlapping at time 0
    };

    NiContactTimeSolver(float fTMax, float fDerivativeStep, float fTolerance);
    virtual ~NiContactTimeSolver() = default;
    NiContactTimeSolver(const NiContactTimeSolver&) = delete;
    NiContactTimeSolver& operator=(const NiContactTimeSolver&) = delete;

    // V0 moves the first volume, V1 the second. Leaves the state, and for
    // states 2 and 3 the time, the contact point and the contact normal.
    virtual void FindContact(const NiPoint3& kV0, const NiPoint3& kV1) { SolveContact(kV0, kV1); }
    // The search: overlapping beyond the tolerance at time 0 (3), touching
    // at time 0 (2), equal velocities or not approaching (1), still apart and
    // approaching at the end (1), then Newton steps (a step past the end, or
    // a slope that stops approaching, gives 1; a distance within the
    // tolerance gives 2; after the last round the last estimate counts as
    // contact). A NaN distance, slope or time ends with 1.
    virtual void SolveContact(const NiPoint3& kV0, const NiPoint3& kV1);
    // The signed distance between the volumes at time t.
    virtual float Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) = 0;
    // Fills the contact point and normal for the current state and time.
    virtual void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) = 0;

    State GetState() const { return m_eState; }
    // True for states 2 and 3.
    bool HasContact() const { return m_eState == CONTACT || m_eState == OVERLAPPING; }
    float GetContactTime() const { return m_fContactTime; }
    const NiPoint3& GetContactPoint() const { return m_kContactPoint; }
    const NiPoint3& GetContactNormal() const { return m_kContactNormal; }

    static constexpr float DERIVATIVE_STEP = 0.001f;
    static constexpr float TOLERANCE = 0.0001f;
    static constexpr std::uint32_t MAX_ITERATIONS = 32;

protected:
    float m_fTMax;
    float m_fDerivativeStep;
    float m_fInvDerivativeStep;
    float m_fTolerance;
    std::uint32_t m_uiMaxIterations = MAX_ITERATIONS;
    State m_eState = NOT_RUN;
    float m_fContactTime;
    NiPoint3 m_kContactPoint;
    NiPoint3 m_kContactNormal;
};

// A sphere (first, V0) against a triangle P0, P1, P2 (second, V1). The
// normal is -(E0 x E1) made unit length, on whichever side the sphere is.
class NiSphereTriangleIntersector : public NiContactTimeSolver {
public:
    NiSphereTriangleIntersector(const NiSphereBV& kSphere, const NiPoint3& kP0, const NiPoint3& kP1,
                                const NiPoint3& kP2, float fTMax, float fDerivativeStep, float fTolerance);
    float Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiSphereBV& m_kSphere;
    NiTriangle3 m_kTriangle;
    float m_fInvSqrRadius;
    float m_fTriS;
    float m_fTriT;
};

// A capsule (first, V0) against a triangle (second, V1); contact as above.
class NiCapsuleTriangleIntersector : public NiContactTimeSolver {
public:
    NiCapsuleTriangleIntersector(const NiCapsuleBV& kCapsule, const NiPoint3& kP0, const NiPoint3& kP1,
                                 const NiPoint3& kP2, float fTMax, float fDerivativeStep, float fTolerance);
    float Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiCapsuleBV& m_kCapsule;
    NiTriangle3 m_kTriangle;
    float m_fInvSqrRadius;
    float m_fTriS;
    float m_fTriT;
};

// Capsule A (V0) against capsule B (V1); the normal points from A to B.
class NiCapsuleCapsuleIntersector : public NiContactTimeSolver {
public:
    NiCapsuleCapsuleIntersector(const NiCapsuleBV& kCapsuleA, const NiCapsuleBV& kCapsuleB, float fTMax,
                                float fDerivativeStep, float fTolerance);
    float Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiCapsuleBV& m_kCapsuleA;
    const NiCapsuleBV& m_kCapsuleB;
    float m_fInvSqrRadius;
    float m_fParamA;
    float m_fParamB;
};

// A capsule (V0) against a sphere (V1); the normal points from the capsule
// to the sphere.
class NiCapsuleSphereIntersector : public NiContactTimeSolver {
public:
    NiCapsuleSphereIntersector(const NiCapsuleBV& kCapsule, const NiSphereBV& kSphere, float fTMax,
                               float fDerivativeStep, float fTolerance);
    float Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiCapsuleBV& m_kCapsule;
    const NiSphereBV& m_kSphere;
    float m_fInvSqrRadius;
    float m_fParam;
};

// A box (V0) against a sphere (V1); the normal points from the box to the
// sphere.
class NiBoxSphereIntersector : public NiContactTimeSolver {
public:
    NiBoxSphereIntersector(const NiBoxBV& kBox, const NiSphereBV& kSphere, float fTMax, float fDerivativeStep,
                           float fTolerance);
    float Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiBoxBV& m_kBox;
    const NiSphereBV& m_kSphere;
    float m_fInvSqrRadius;
    float m_afBox[3];
};

// A box (V0) against a capsule (V1). The contact point is the closest box
// point; the normal is the box's outward normal there (the face, edge or
// corner it lies on, ignoring faces parallel to the relative motion), or,
// when the core reaches into the box, the direction from the box point to
// the core.
class NiBoxCapsuleIntersector : public NiContactTimeSolver {
public:
    NiBoxCapsuleIntersector(const NiCapsuleBV& kCapsule, const NiBoxBV& kBox, float fTMax,
                            float fDerivativeStep, float fTolerance);
    float Distance(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiCapsuleBV& m_kCapsule;
    const NiBoxBV& m_kBox;
    float m_fInvSqrRadius;
    float m_fParam;
    float m_afBox[3];
};
