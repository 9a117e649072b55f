// First contact of two volumes that translate at constant velocities during
// [0, T]. A pair supplies the normalised gap F(t) = d(t)^2 / R^2 - 1 between
// its cores (negative while they overlap, zero when they touch) and the
// contact at a found time; the base runs Newton's method on F with a
// backward-difference slope. An intersector is built for one search and owns
// nothing: the volumes belong to the caller and must outlive it.
#pragma once

#include "engine/collision/ni_bounding_volume.h"
#include "engine/main/ni_distance.h"

#include <cstdint>

class NiContactIntersector {
public:
    enum State : std::uint32_t {
        NOT_RUN = 0,
        NO_CONTACT = 1,
        CONTACT = 2,      // touching at the time found (possibly 0)
        OVERLAPPING = 3,  // already overlapping at time 0
    };

    NiContactIntersector(float fTMax, float fDerivativeStep, float fTolerance);
    virtual ~NiContactIntersector() = default;
    NiContactIntersector(const NiContactIntersector&) = delete;
    NiContactIntersector& operator=(const NiContactIntersector&) = delete;

    virtual void TestContact(const NiPoint3& kV0, const NiPoint3& kV1) { FindContact(kV0, kV1); }
    // V0 moves the first volume, V1 the second. Leaves the state, and for
    // states 2 and 3 the time, the contact point and the contact normal.
    virtual void FindContact(const NiPoint3& kV0, const NiPoint3& kV1);
    virtual float Value(const NiPoint3& kV0, const NiPoint3& kV1, float fT) = 0;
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
class NiSphereTriangleIntersector : public NiContactIntersector {
public:
    NiSphereTriangleIntersector(const NiSphereBV& kSphere, const NiPoint3& kP0, const NiPoint3& kP1,
                                const NiPoint3& kP2, float fTMax, float fDerivativeStep, float fTolerance);
    float Value(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiSphereBV& m_kSphere;
    NiTriangle3 m_kTriangle;
    float m_fInvSqrRadius;
    float m_fTriS;
    float m_fTriT;
};

// A capsule (first, V0) against a triangle (second, V1); contact as above.
class NiCapsuleTriangleIntersector : public NiContactIntersector {
public:
    NiCapsuleTriangleIntersector(const NiCapsuleBV& kCapsule, const NiPoint3& kP0, const NiPoint3& kP1,
                                 const NiPoint3& kP2, float fTMax, float fDerivativeStep, float fTolerance);
    float Value(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiCapsuleBV& m_kCapsule;
    NiTriangle3 m_kTriangle;
    float m_fInvSqrRadius;
    float m_fTriS;
    float m_fTriT;
};

// Capsule A (V0) against capsule B (V1); the normal points from A to B.
class NiCapsuleCapsuleIntersector : public NiContactIntersector {
public:
    NiCapsuleCapsuleIntersector(const NiCapsuleBV& kCapsuleA, const NiCapsuleBV& kCapsuleB, float fTMax,
                                float fDerivativeStep, float fTolerance);
    float Value(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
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
class NiCapsuleSphereIntersector : public NiContactIntersector {
public:
    NiCapsuleSphereIntersector(const NiCapsuleBV& kCapsule, const NiSphereBV& kSphere, float fTMax,
                               float fDerivativeStep, float fTolerance);
    float Value(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiCapsuleBV& m_kCapsule;
    const NiSphereBV& m_kSphere;
    float m_fInvSqrRadius;
    float m_fParam;
};

// A box (V0) against a sphere (V1); the normal points from the box to the
// sphere.
class NiBoxSphereIntersector : public NiContactIntersector {
public:
    NiBoxSphereIntersector(const NiBoxBV& kBox, const NiSphereBV& kSphere, float fTMax, float fDerivativeStep,
                           float fTolerance);
    float Value(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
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
class NiBoxCapsuleIntersector : public NiContactIntersector {
public:
    NiBoxCapsuleIntersector(const NiCapsuleBV& kCapsule, const NiBoxBV& kBox, float fTMax,
                            float fDerivativeStep, float fTolerance);
    float Value(const NiPoint3& kV0, const NiPoint3& kV1, float fT) override;
    void ComputeContact(const NiPoint3& kV0, const NiPoint3& kV1) override;

private:
    const NiCapsuleBV& m_kCapsule;
    const NiBoxBV& m_kBox;
    float m_fInvSqrRadius;
    float m_fParam;
    float m_afBox[3];
};
