#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BKR/Source/Connectivity/connection_field_line.h"
#include "BKR/Source/Connectivity/connectivity_testutil.h"

namespace Orvo {
namespace {

using test::Translation;

struct AxleSpec {
    std::uint32_t subtype;
    float length;
    bool startCapped = false, endCapped = false, grabbing = false, requiresGrabbing = false;
};

RefPointer<ConnectionFieldAxle> MakeAxle(const AxleSpec& s, const Matrix3D& m = Matrix3D()) {
    return RefPointer<ConnectionFieldAxle>(ConnectionFieldAxle::CreateFromDescription(
        m, s.subtype, s.length, s.startCapped, s.endCapped, s.grabbing, s.requiresGrabbing));
}

// Directions reversed: turned half round about X, so local Y points down.
Matrix3D Flipped(float y) { return test::Turn(Vector3(1, 0, 0), Pi, Vector3(0, y, 0)); }

TEST(AxleKinds, TableIsSymmetricAndHoldsTheRules) {
    for (std::uint32_t a = 0; a < kAxleKindCount; ++a) {
        for (std::uint32_t b = 0; b < kAxleKindCount; ++b) {
            EXPECT_EQ(AxleKind(a, b), AxleKind(b, a));
            const std::uint32_t k = AxleKind(a, b);
            EXPECT_TRUE(k == 0 || k == 1 || k == 4 || k == 7 || k == 8) << a << "/" << b;
        }
    }
    struct Case {
        std::uint32_t a, b, kind;
    };
    const Case cases[] = {{2, 3, 4},   {19, 2, 4},  {4, 5, 7},   {2, 17, 8},  {14, 15, 8},
                          {3, 5, 1},   {7, 19, 0},  {15, 21, 0}, {19, 21, 0}, {3, 3, 1},
                          {2, 4, 1},   {14, 21, 1}, {0, 3, 0},   {10, 11, 0}, {16, 17, 0},
                          {20, 21, 0}, {18, 19, 0}, {2, 2, 0},   {22, 3, 0}};
    for (const Case& c : cases) EXPECT_EQ(AxleKind(c.a, c.b), c.kind) << c.a << "/" << c.b;
    EXPECT_EQ(AxleValue(5, 4), 10.0f);
    EXPECT_EQ(AxleValue(6, 7), 10.0f);
    EXPECT_EQ(AxleValue(2, 3), 0.0f);
}

TEST(AxleField, FactoryRefusesBadInput) {
    EXPECT_FALSE(MakeAxle({22, 1.0f}));
    EXPECT_FALSE(MakeAxle({3, -0.1f}));
    EXPECT_FALSE(MakeAxle({3, std::numeric_limits<float>::quiet_NaN()}));
    EXPECT_FALSE(MakeAxle({3, std::numeric_limits<float>::infinity()}));
    EXPECT_FALSE(MakeAxle({3, 1e30f}));
    auto two = MakeAxle({2, 0.8f});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->GetStep(), 0.8f);
    EXPECT_EQ(MakeAxle({3, 0.8f})->GetStep(), 0.08f);
}

struct AxleCase {
    const char* name;
    AxleSpec first, second;
    Matrix3D secondWorld;
    std::uint32_t expected;
};

class AxlePlacement : public ::testing::TestWithParam<AxleCase> {};

TEST_P(AxlePlacement, TestConnection) {
    const AxleCase& c = GetParam();
    auto first = MakeAxle(c.first), second = MakeAxle(c.second);
    ConnectionInfo info;
    EXPECT_EQ(first->TestConnection(Matrix3D(), second, c.secondWorld, &info), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxlePlacement,
    ::testing::Values(
        AxleCase{"equalLengthsOffset0", {2, 0.8f}, {3, 0.8f}, Matrix3D(), 4},
        AxleCase{"equalLengthsOffset001", {2, 0.8f}, {3, 0.8f}, Translation(0, 0.01f, 0), 1},
        AxleCase{"crossSections30", {4, 0.8f}, {5, 0.8f}, test::TurnY(Pi / 6.0f), 1},
        AxleCase{"crossSections90", {4, 0.8f}, {5, 0.8f}, test::TurnY(Pi * 0.5f), 7},
        AxleCase{"cappedStartOverrun", {5, 0.8f, true}, {8, 0.8f}, Translation(0, -0.01f, 0), 1},
        AxleCase{"cappedStartFlush", {5, 0.8f, true}, {8, 0.8f}, Matrix3D(), 8},
        AxleCase{"holeThreeNeedsItsInset", {3, 0.8f}, {8, 0.8f}, Translation(0, 0.08f, 0), 8},
        AxleCase{"holeThreeFlush", {3, 0.8f}, {8, 0.8f}, Matrix3D(), 1},
        AxleCase{"twoOddBlock", {3, 0.8f}, {5, 0.8f}, Matrix3D(), 1},
        AxleCase{"sevenAndNineteen", {7, 0.8f}, {19, 0.8f}, Matrix3D(), 0},
        AxleCase{"grabbingRequired", {5, 0.8f, false, false, false, true}, {8, 0.8f}, Matrix3D(), 1},
        AxleCase{"grabbingGiven",
                 {5, 0.8f, false, false, false, true},
                 {8, 0.8f, false, false, true},
                 Matrix3D(),
                 8},
        AxleCase{"pin17Flush", {17, 1.6f}, {2, 0.8f}, Translation(0, 0.0005f, 0), 8},
        AxleCase{"pin17Offset005", {17, 1.6f}, {2, 0.8f}, Translation(0, 0.05f, 0), 1},
        AxleCase{"pin17Offset04", {17, 1.6f}, {2, 0.8f}, Translation(0, 0.4f, 0), 1},
        AxleCase{"pin17Offset075", {17, 1.6f}, {2, 0.8f}, Translation(0, 0.75f, 0), 0},
        AxleCase{"pin17Opposite08", {17, 1.6f}, {2, 0.8f}, Flipped(0.8f), 8},
        AxleCase{"pin17Opposite04", {17, 1.6f}, {2, 0.8f}, Flipped(0.4f), 1},
        AxleCase{"pin17Opposite005", {17, 1.6f}, {2, 0.8f}, Flipped(0.05f), 0},
        AxleCase{"offTheLine", {2, 0.8f}, {3, 0.8f}, Translation(0.06f, 0, 0), 0},
        AxleCase{"tilted", {4, 0.8f}, {5, 0.8f}, test::Turn(Vector3(1, 0, 0), 0.1f), 0},
        AxleCase{"noOverlap", {4, 0.8f}, {5, 0.8f}, Translation(0, 0.9f, 0), 0}),
    [](const ::testing::TestParamInfo<AxleCase>& info) { return std::string(info.param.name); });

TEST(AxleField, ConnectionRecordsTheOffsetAndCounts) {
    auto axle = MakeAxle({2, 1.6f}), hole = MakeAxle({5, 0.8f});
    ConnectionInfo info;
    ASSERT_EQ(axle->TestConnection(Matrix3D(), hole, Translation(0, 0.4f, 0), &info), 8u);
    EXPECT_FALSE(info.reversed);
    EXPECT_FLOAT_EQ(info.value, 0.4f);
    ConnectionAttributes attributes;
    axle->Connect(hole, info, attributes);
    EXPECT_EQ(axle->GetConnectionCount(), 1u);
    EXPECT_EQ(hole->GetConnectionCount(), 1u);
    EXPECT_FALSE(attributes.frictionValid);
    axle->Disconnect(hole, info);
    EXPECT_EQ(axle->GetConnectionCount(), 0u);
    EXPECT_EQ(hole->GetConnectionCount(), 0u);
    // A locking pair sets the friction.
    auto four = MakeAxle({4, 0.8f}), five = MakeAxle({5, 0.8f});
    four->Connect(five, info, attributes);
    EXPECT_EQ(attributes.friction, 10.0f);
    EXPECT_TRUE(attributes.frictionValid);
    four->Disconnect(five, info);
}

TEST(AxleField, HingeFrameSitsAtTheOffset) {
    auto axle = MakeAxle({2, 0.8f}, Translation(1, 0, 0)), hole = MakeAxle({3, 0.8f});
    ConnectionInfo info;
    info.type = kConnectionHinge;
    info.value = 0.3f;
    Vector3 axis, reference, position;
    axle->GetConnectionFrame(true, hole, info, axis, reference, position);
    EXPECT_TRUE(axis.IsEqual(Vector3(0, 1, 0)));
    EXPECT_TRUE(position.IsEqual(Vector3(1, 0.3f, 0), 1e-6f));
    axle->GetConnectionFrame(false, hole, info, axis, reference, position);
    EXPECT_TRUE(position.IsEqual(Vector3(0, 0, 0), 1e-6f));
    info.type = kConnectionCylinder;
    info.reversed = true;
    axle->GetConnectionFrame(false, hole, info, axis, reference, position);
    EXPECT_TRUE(axis.IsEqual(Vector3(0, -1, 0)));
    EXPECT_TRUE(position.IsEqual(Vector3(0, 0.8f, 0), 1e-6f));
}

TEST(AxleField, SnapPullsOntoTheLineAtAStep) {
    auto axle = MakeAxle({2, 1.6f}), hole = MakeAxle({5, 0.8f});
    float distance = 0.0f;
    Matrix3D placement;
    const Matrix3D near = test::Turn(Vector3(0, 0, 1), 0.2f, Vector3(0.05f, 0.33f, 0.0f));
    const std::uint32_t result = axle->Snap(Matrix3D(), hole, near, 1.0f, distance, placement);
    EXPECT_EQ(result, 8u);
    EXPECT_TRUE(AxisY(placement).IsEqual(Vector3(0, 1, 0), 1e-5f));
    EXPECT_NEAR(Origin(placement).x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fmod(Origin(placement).y + 1e-4f, 0.08f), 0.0f, 1e-3f);
    EXPECT_EQ(axle->Snap(Matrix3D(), hole, test::Turn(Vector3(0, 0, 1), 1.2f), 1.0f, distance, placement),
              0u);
}

TEST(AxleField, SnapAlongRayFindsThePointNearTheRay) {
    auto axle = MakeAxle({2, 1.6f}), hole = MakeAxle({5, 0.8f});
    float distance = 0.0f;
    Matrix3D placement;
    const Vector3 eye(0.0f, 0.8f, 10.0f);
    EXPECT_EQ(axle->SnapAlongRay(Matrix3D(), hole, Translation(0.1f, 0.5f, 1.0f), eye, Vector3(0, 0, -1),
                                 400.0f, distance, placement),
              8u);
    EXPECT_NEAR(Origin(placement).x, 0.0f, 1e-5f);
    // An eye in the projection plane sees every point edge on: no projection, 0.
    EXPECT_EQ(axle->SnapAlongRay(Matrix3D(), hole, Translation(0.1f, 0.5f, 0.0f), Vector3(-5, 0, 0),
                                 Vector3(0, 0, -1), 400.0f, distance, placement),
              0u);
}

TEST(AxleField, PickPointRoundsToTheStep) {
    auto axle = MakeAxle({2, 1.6f});
    float distance = 0.0f;
    std::uint32_t index = 9;
    Matrix3D placement;
    ASSERT_TRUE(axle->PickPoint(Matrix3D(), Vector3(0.1f, 0.53f, 5.0f), Vector3(0, 0, -1), 100.0f, distance,
                                index, placement));
    EXPECT_EQ(index, 0u);
    EXPECT_NEAR(Origin(placement).y, 0.56f, 1e-5f);
    EXPECT_FALSE(axle->PickPoint(Matrix3D(), Vector3(0.5f, 0.53f, 5.0f), Vector3(0, 0, -1), 100.0f, distance,
                                 index, placement));
    EXPECT_FALSE(axle->PickPoint(Matrix3D(), Vector3(0.0f, 2.0f, 5.0f), Vector3(0, 0, -1), 100.0f, distance,
                                 index, placement));
}

TEST(AxleField, MeasureAlignment) {
    auto axle = MakeAxle({2, 0.8f}), hole = MakeAxle({3, 0.8f});
    float angle = -1.0f;
    const Vector3 down(0, -1, 0);
    EXPECT_EQ(
        axle->MeasureAlignment(test::TurnY(0.5f), hole, Matrix3D(), down, Vector3(0, 0, 1), Vector3(), angle),
        4u);
    EXPECT_NEAR(angle, 0.5f, 1e-4f);
    angle = -1.0f;
    EXPECT_EQ(axle->MeasureAlignment(Matrix3D(), hole, Matrix3D(), Vector3(1, 0, 0), Vector3(0, 0, 1),
                                     Vector3(), angle),
              4u);
    EXPECT_EQ(angle, -1.0f);
    EXPECT_EQ(axle->MeasureAlignment(Matrix3D(), hole, Translation(0, 1.5f, 0), down, Vector3(0, 0, 1),
                                     Vector3(), angle),
              0u);
    auto blocked = MakeAxle({4, 0.8f});
    EXPECT_EQ(
        axle->MeasureAlignment(Matrix3D(), blocked, Matrix3D(), down, Vector3(0, 0, 1), Vector3(), angle),
        0u);
}

TEST(AxleField, CompatibilityAndFreePoints) {
    auto two = MakeAxle({2, 0.8f}), three = MakeAxle({3, 0.8f}), four = MakeAxle({4, 0.8f});
    EXPECT_TRUE(two->IsCompatible(three));
    EXPECT_FALSE(two->IsCompatible(four));
    EXPECT_TRUE(two->IsCompatibleAt(0, MakeAxle({2, 0.4f}), 0));
    EXPECT_FALSE(three->IsCompatibleAt(0, MakeAxle({3, 0.4f}), 0));
    ConnectionField::FreePointLists lists;
    two->CollectFreePoints(Matrix3D(), Vector3(0.1f, 0.5f, 0), 0.05f, lists);
    three->CollectFreePoints(Translation(0.5f, 0, 0), Vector3(0.1f, 0.5f, 0), 0.05f, lists);
    ASSERT_EQ(lists.lists[kFamilyAxle].Size(), 1u);
    EXPECT_EQ(lists.lists[kFamilyAxle][0].kind, 2u);
    EXPECT_TRUE(Origin(lists.lists[kFamilyAxle][0].placement).IsEqual(Vector3(0, 0.5f, 0)));
}

TEST(RoundToMultiple, HalvesAwayFromZero) {
    EXPECT_FLOAT_EQ(RoundToMultiple(0.04f, 0.08f), 0.08f);
    EXPECT_FLOAT_EQ(RoundToMultiple(0.03f, 0.08f), 0.0f);
    EXPECT_FLOAT_EQ(RoundToMultiple(-0.04f, 0.08f), -0.08f);
    EXPECT_FLOAT_EQ(RoundToMultiple(-0.03f, 0.08f), 0.0f);
    EXPECT_FLOAT_EQ(RoundToMultiple(1.3f, 0.0f), 1.3f);
    EXPECT_FLOAT_EQ(RoundToMultiple(1.3f, -1.0f), 1.3f);
    EXPECT_FLOAT_EQ(RoundToMultiple(1.0f, 0.32f), 0.96f);
}

}  // namespace
}  // namespace Orvo
