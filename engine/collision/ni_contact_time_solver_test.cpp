#include "engine/collision/ni_contact_time_solver.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

const NiPoint3 g_kZero(0.0f, 0.0f, 0.0f);
const NiPoint3 g_akTriangle[3] = {NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(0, 2, 0)};
constexpr float kfStep = NiContactTimeSolver::DERIVATIVE_STEP;
constexpr float kfTolerance = NiContactTimeSolver::TOLERANCE;

void ExpectPoint(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance, const char* pcWhat) {
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance) << pcWhat;
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance) << pcWhat;
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance) << pcWhat;
}

NiContactTimeSolver::State SphereOnTriangle(float fHeight, const NiPoint3& kVelocity, float fTMax,
                                            float& fTime, NiPoint3& kPoint, NiPoint3& kNormal) {
    NiSphereBV kSphere(NiPoint3(0.25f, 0.5f, fHeight), 1.0f);
    NiSphereTriangleIntersector kSearch(kSphere, g_akTriangle[0], g_akTriangle[1], g_akTriangle[2], fTMax,
                                        kfStep, kfTolerance);
    kSearch.FindContact(kVelocity, g_kZero);
    fTime = kSearch.GetContactTime();
    kPoint = kSearch.GetContactPoint();
    kNormal = kSearch.GetContactNormal();
    return kSearch.GetState();
}

}  // namespace

TEST(NiContactTimeSolverTest, NewSearchHasNotRun) {
    NiSphereBV kSphere;
    NiSphereTriangleIntersector kSearch(kSphere, g_akTriangle[0], g_akTriangle[1], g_akTriangle[2], 1.0f,
                                        kfStep, kfTolerance);
    EXPECT_EQ(kSearch.GetState(), NiContactTimeSolver::NOT_RUN);
    EXPECT_EQ(kSearch.GetContactTime(), FLT_MAX);
    EXPECT_EQ(kSearch.GetContactPoint().x, FLT_MAX);
}

TEST(NiContactTimeSolverTest, SphereAndTriangle) {
    float fTime;
    NiPoint3 kPoint, kNormal;
    // Resting on the plane inside the triangle: touching at once.
    EXPECT_EQ(SphereOnTriangle(1.0f, NiPoint3(0, 0, -1), 1.0f, fTime, kPoint, kNormal),
              NiContactTimeSolver::CONTACT);
    EXPECT_EQ(fTime, 0.0f);
    ExpectPoint(kPoint, NiPoint3(0.25f, 0.5f, 0.0f), 1e-6f, "resting point");
    ExpectPoint(kNormal, NiPoint3(0, 0, -1), 1e-6f, "resting normal");
    // Sunk: overlapping, the closest triangle point at time 0.
    EXPECT_EQ(SphereOnTriangle(0.5f, NiPoint3(0, 0, -1), 1.0f, fTime, kPoint, kNormal),
              NiContactTimeSolver::OVERLAPPING);
    EXPECT_EQ(fTime, 0.0f);
    ExpectPoint(kPoint, NiPoint3(0.25f, 0.5f, 0.0f), 1e-6f, "sunk point");
    // Falling from height 3 at speed 1 touches at time 2.
    EXPECT_EQ(SphereOnTriangle(3.0f, NiPoint3(0, 0, -1), 5.0f, fTime, kPoint, kNormal),
              NiContactTimeSolver::CONTACT);
    EXPECT_NEAR(fTime, 2.0f, 1e-3f);
    ExpectPoint(kPoint, NiPoint3(0.25f, 0.5f, 0.0f), 1e-3f, "falling point");
    // Too short an interval, and moving away.
    EXPECT_EQ(SphereOnTriangle(3.0f, NiPoint3(0, 0, -1), 1.5f, fTime, kPoint, kNormal),
              NiContactTimeSolver::NO_CONTACT);
    EXPECT_EQ(SphereOnTriangle(3.0f, NiPoint3(0, 0, 1), 5.0f, fTime, kPoint, kNormal),
              NiContactTimeSolver::NO_CONTACT);
}

TEST(NiContactTimeSolverTest, CapsuleAndTriangleMovingWithTheTriangle) {
    NiCapsuleBV kCapsule(0.5f, 1.5f, NiPoint3(0.5f, 0.5f, 2.0f), NiPoint3(1, 0, 0));
    NiCapsuleTriangleIntersector kSearch(kCapsule, g_akTriangle[0], g_akTriangle[1], g_akTriangle[2], 10.0f,
                                         kfStep, kfTolerance);
    kSearch.FindContact(NiPoint3(0, 0, -1), NiPoint3(0, 0, -1));
    EXPECT_EQ(kSearch.GetState(), NiContactTimeSolver::NO_CONTACT);
    EXPECT_EQ(kSearch.GetContactTime(), FLT_MAX);

    NiCapsuleTriangleIntersector kFalling(kCapsule, g_akTriangle[0], g_akTriangle[1], g_akTriangle[2], 10.0f,
                                          kfStep, kfTolerance);
    kFalling.FindContact(NiPoint3(0, 0, -1), g_kZero);
    EXPECT_EQ(kFalling.GetState(), NiContactTimeSolver::CONTACT);
    EXPECT_NEAR(kFalling.GetContactTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(kFalling.GetContactPoint().z, 0.0f, 1e-6f);
}

TEST(NiContactTimeSolverTest, CapsulePairs) {
    NiCapsuleBV kA(0.5f, 2.0f, g_kZero, NiPoint3(1, 0, 0));
    NiCapsuleBV kSame(0.5f, 2.0f, g_kZero, NiPoint3(1, 0, 0));
    NiCapsuleCapsuleIntersector kCoinciding(kA, kSame, 1.0f, kfStep, kfTolerance);
    kCoinciding.FindContact(g_kZero, NiPoint3(1, 0, 0));
    EXPECT_EQ(kCoinciding.GetState(), NiContactTimeSolver::OVERLAPPING);
    EXPECT_TRUE(kCoinciding.GetContactNormal() == NiPoint3(0, 0, 1));

    NiCapsuleBV kAbove(0.5f, 2.0f, NiPoint3(0, 3, 0), NiPoint3(0, 0, 1));
    NiCapsuleCapsuleIntersector kSameSpeed(kA, kAbove, 10.0f, kfStep, kfTolerance);
    kSameSpeed.FindContact(NiPoint3(1, 1, 0), NiPoint3(1, 1, 0));
    EXPECT_EQ(kSameSpeed.GetState(), NiContactTimeSolver::NO_CONTACT);

    NiCapsuleCapsuleIntersector kClosing(kA, kAbove, 10.0f, kfStep, kfTolerance);
    kClosing.FindContact(g_kZero, NiPoint3(0, -1, 0));
    EXPECT_EQ(kClosing.GetState(), NiContactTimeSolver::CONTACT);
    EXPECT_NEAR(kClosing.GetContactTime(), 2.0f, 1e-3f);
    ExpectPoint(kClosing.GetContactNormal(), NiPoint3(0, 1, 0), 1e-5f, "capsule normal");
    ExpectPoint(kClosing.GetContactPoint(), NiPoint3(0, 0.5f, 0), 1e-5f, "capsule point");

    NiSphereBV kSphere(NiPoint3(0, 3, 0), 0.5f);
    NiCapsuleSphereIntersector kWithSphere(kA, kSphere, 10.0f, kfStep, kfTolerance);
    kWithSphere.FindContact(g_kZero, NiPoint3(0, -1, 0));
    EXPECT_EQ(kWithSphere.GetState(), NiContactTimeSolver::CONTACT);
    EXPECT_NEAR(kWithSphere.GetContactTime(), 2.0f, 1e-3f);
    ExpectPoint(kWithSphere.GetContactPoint(), NiPoint3(0, 0.5f, 0), 1e-5f, "capsule-sphere point");
}

TEST(NiContactTimeSolverTest, BoxAndSphere) {
    NiBoxBV kBox;
    NiSphereBV kFar(NiPoint3(4, 0, 0), 1.0f);
    NiBoxSphereIntersector kClosing(kBox, kFar, 5.0f, kfStep, kfTolerance);
    kClosing.FindContact(g_kZero, NiPoint3(-1, 0, 0));
    EXPECT_EQ(kClosing.GetState(), NiContactTimeSolver::CONTACT);
    EXPECT_NEAR(kClosing.GetContactTime(), 2.0f, 1e-3f);
    ExpectPoint(kClosing.GetContactPoint(), NiPoint3(1, 0, 0), 1e-5f, "box-sphere point");
    ExpectPoint(kClosing.GetContactNormal(), NiPoint3(1, 0, 0), 1e-5f, "box-sphere normal");

    // Overlapping at time 0: equal speeds give the midpoint of the centres;
    // a faster sphere gives the closest box point.
    NiSphereBV kNear(NiPoint3(1.5f, 0, 0), 1.0f);
    NiBoxSphereIntersector kEqual(kBox, kNear, 1.0f, kfStep, kfTolerance);
    kEqual.FindContact(NiPoint3(1, 0, 0), NiPoint3(0, 1, 0));
    EXPECT_EQ(kEqual.GetState(), NiContactTimeSolver::OVERLAPPING);
    ExpectPoint(kEqual.GetContactPoint(), NiPoint3(0.75f, 0, 0), 1e-6f, "midpoint");
    NiBoxSphereIntersector kFaster(kBox, kNear, 1.0f, kfStep, kfTolerance);
    kFaster.FindContact(g_kZero, NiPoint3(0, 1, 0));
    ExpectPoint(kFaster.GetContactPoint(), NiPoint3(1, 0, 0), 1e-6f, "closest box point");
    ExpectPoint(kFaster.GetContactNormal(), NiPoint3(1, 0, 0), 1e-6f, "closest box normal");
}

TEST(NiContactTimeSolverTest, BoxAndCapsuleUseTheFaceNormal) {
    NiBoxBV kBox;
    NiCapsuleBV kCapsule(1.0f, 2.0f, NiPoint3(4, 0, 0), NiPoint3(0, 1, 0));
    NiBoxCapsuleIntersector kSearch(kCapsule, kBox, 5.0f, kfStep, kfTolerance);
    kSearch.FindContact(g_kZero, NiPoint3(-1, 0, 0));
    EXPECT_EQ(kSearch.GetState(), NiContactTimeSolver::CONTACT);
    EXPECT_NEAR(kSearch.GetContactTime(), 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(kSearch.GetContactPoint().x, 1.0f);
    EXPECT_TRUE(kSearch.GetContactNormal() == NiPoint3(1, 0, 0));
}

TEST(NiContactTimeSolverTest, NanVelocityEndsWithoutContact) {
    NiCapsuleBV kCapsule;
    NiSphereBV kFar(NiPoint3(4, 0, 0), 1.0f);
    NiCapsuleSphereIntersector kSearch(kCapsule, kFar, 5.0f, kfStep, kfTolerance);
    kSearch.FindContact(NiPoint3(0, 0, 0), NiPoint3(std::nanf(""), 0, 0));
    EXPECT_EQ(kSearch.GetState(), NiContactTimeSolver::NO_CONTACT);
    // A gap that turns NaN during the search stops it as well.
    NiCapsuleSphereIntersector kHuge(kCapsule, kFar, 5.0f, kfStep, kfTolerance);
    kHuge.FindContact(NiPoint3(0, 0, 0), NiPoint3(-3e38f, 0, 0));
    EXPECT_NE(kHuge.GetState(), NiContactTimeSolver::NOT_RUN);
}

namespace contact_time_solver_cases {

// A solver over a scripted distance function; the contact is (1, 2, 3).
class ScriptedSolver : public NiContactTimeSolver {
public:
    ScriptedSolver(float (*pfnDistance)(float), float fTMax, float fTolerance)
        : NiContactTimeSolver(fTMax, NiContactTimeSolver::DERIVATIVE_STEP, fTolerance),
          m_pfnDistance(pfnDistance) {}
    float Distance(const NiPoint3&, const NiPoint3&, float fT) override {
        ++m_iCalls;
        return m_pfnDistance(fT);
    }
    void ComputeContact(const NiPoint3&, const NiPoint3&) override {
        m_kContactPoint = NiPoint3(1, 2, 3);
        m_kContactNormal = NiPoint3(0, 0, 1);
    }
    float (*m_pfnDistance)(float);
    int m_iCalls = 0;
};

struct Case {
    const char* pcName;
    float (*pfnDistance)(float);
    float fTMax;
    float fTolerance;
    bool bEqualVelocities;
    NiContactTimeSolver::State eResult;
    float fTime;  // checked when below FLT_MAX; FLT_MAX for "never found"
};

TEST(NiContactTimeSolverTest, SolverCases) {
    const Case akCases[] = {
        // Overlapping beyond the tolerance while moving apart.
        {"overlap", [](float fT) { return -0.5f + fT; }, 1.0f, 1e-4f, false, NiContactTimeSolver::OVERLAPPING,
         0.0f},
        // Overlapping by less than the tolerance.
        {"touch", [](float fT) { return -5e-5f + fT; }, 1.0f, 1e-4f, false, NiContactTimeSolver::CONTACT,
         0.0f},
        // Approaching, still apart and approaching at the end.
        {"short", [](float fT) { return 1.0f - 0.1f * fT; }, 1.0f, 1e-4f, false,
         NiContactTimeSolver::NO_CONTACT, FLT_MAX},
        // The first Newton step jumps past the end.
        {"jump", [](float fT) { return 5.0f + (fT - 0.5f) * (fT - 0.5f); }, 1.0f, 1e-4f, false,
         NiContactTimeSolver::NO_CONTACT, FLT_MAX},
        // A straight approach meets at time 2.
        {"meet", [](float fT) { return 2.0f - fT; }, 5.0f, 1e-4f, false, NiContactTimeSolver::CONTACT, 2.0f},
        // Never within the tolerance of 0 in 32 rounds: contact at the last
        // estimate, about 32.
        {"slow", [](float fT) { return std::exp(-fT) - 1e-30f; }, 100.0f, 0.0f, false,
         NiContactTimeSolver::CONTACT, -1.0f},
        // A NaN distance is no contact.
        {"nan", [](float) { return std::nanf(""); }, 1.0f, 1e-4f, false, NiContactTimeSolver::NO_CONTACT,
         FLT_MAX},
    };
    const NiPoint3 kV0(1, 0, 0);
    for (const Case& k : akCases) {
        ScriptedSolver kSolver(k.pfnDistance, k.fTMax, k.fTolerance);
        kSolver.FindContact(kV0, g_kZero);
        EXPECT_EQ(kSolver.GetState(), k.eResult) << k.pcName;
        if (k.fTime >= 0.0f) {
            EXPECT_NEAR(kSolver.GetContactTime(), k.fTime, 1e-3f) << k.pcName;
        } else {
            EXPECT_NEAR(kSolver.GetContactTime(), 32.0f, 1.0f) << k.pcName;
        }
        if (k.eResult == NiContactTimeSolver::NO_CONTACT) {
            EXPECT_EQ(kSolver.GetContactPoint().x, FLT_MAX) << k.pcName;
        } else {
            EXPECT_EQ(kSolver.GetContactPoint(), NiPoint3(1, 2, 3)) << k.pcName;
        }
    }
}

TEST(NiContactTimeSolverTest, EqualVelocitiesStopAfterTheFirstDistance) {
    ScriptedSolver kSolver([](float fT) { return 1.0f - fT; }, 5.0f, 1e-4f);
    kSolver.FindContact(NiPoint3(1, 0, 0), NiPoint3(1, 0, 0));
    EXPECT_EQ(kSolver.GetState(), NiContactTimeSolver::NO_CONTACT);
    EXPECT_EQ(kSolver.GetContactTime(), FLT_MAX);
    EXPECT_EQ(kSolver.m_iCalls, 1);
}

}  // namespace contact_time_solver_cases
