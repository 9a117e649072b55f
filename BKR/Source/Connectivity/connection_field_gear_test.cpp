#include "BKR/Source/Connectivity/connection_field_gear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BKR/Source/Connectivity/connectivity_testutil.h"

namespace Orvo {
namespace {

using test::Translation;

RefPointer<ConnectionFieldGear> MakeGear(std::uint32_t type, std::uint32_t teeth, float radius,
                                         const Matrix3D& m = Matrix3D()) {
    return RefPointer<ConnectionFieldGear>(
        ConnectionFieldGear::CreateFromDescription(m, type, teeth, radius));
}

TEST(GearField, FactoryDefaultsAndRefusals) {
    RefPointer<ConnectionFieldGear> plain(ConnectionFieldGear::CreateFromDescription(Matrix3D(), 3));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetToothCount(), 4u);
    EXPECT_EQ(plain->GetRadius(), 1.0f);
    EXPECT_EQ(plain->GetFamily(), kFamilyGear);
    EXPECT_FALSE(MakeGear(3, 0, 1.0f));
    EXPECT_FALSE(MakeGear(3, 8, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(MakeGear(3, 8, std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(MakeGear(3, 8, -1.0f));
    EXPECT_FALSE(MakeGear(3, 8, 0.0f));
}

TEST(GearField, ParallelGearsMeshAtTheSumOfTheirRadii) {
    auto small = MakeGear(3, 8, 0.5f), large = MakeGear(3, 16, 1.0f);
    ConnectionInfo info;
    EXPECT_EQ(small->TestConnection(Matrix3D(), large, Translation(1.6f, 0, 0), &info), 3u);
    EXPECT_FALSE(info.reversed);
    EXPECT_EQ(small->TestConnection(Matrix3D(), large, Translation(1.7f, 0, 0), &info), 0u);
    // Offset along the axis by more than half the summed widths.
    EXPECT_EQ(small->TestConnection(Matrix3D(), large, Translation(1.5f, 0, 0.38f), &info), 0u);
    EXPECT_EQ(small->TestConnection(Matrix3D(), large, Translation(1.5f, 0, 0.36f), &info), 3u);
    EXPECT_TRUE(small->IsCompatible(large));
    EXPECT_FALSE(small->IsCompatible(nullptr));
}

TEST(GearField, OppositeAxesAreReversedAndGiveANegativeRatio) {
    auto small = MakeGear(11, 8, 0.5f), large = MakeGear(17, 24, 1.0f);
    ConnectionInfo info;
    // Turned half round about Y: the axis points the other way; the band
    // still shares the middle plane.
    const Matrix3D flipped = test::TurnY(Pi, Vector3(1.5f, 0.0f, 0.65f * 0.5f + 0.37f * 0.5f));
    ASSERT_EQ(small->TestConnection(Matrix3D(), large, flipped, &info), 3u);
    EXPECT_TRUE(info.reversed);
    ConnectionAttributes attributes;
    test::RecordingFieldObserver observer;
    small->SetObserver(&observer);
    small->Connect(large, info, attributes);
    EXPECT_FLOAT_EQ(attributes.gearRatio, -3.0f);
    EXPECT_EQ(attributes.gearPairCode, 11u);
    EXPECT_TRUE(attributes.gearValid);
    EXPECT_TRUE(attributes.pairing);
    EXPECT_TRUE(attributes.axis1.IsEqual(Vector3(0, 0, 1)));
    EXPECT_EQ(observer.calls.size(), 1u);
    small->Disconnect(large, info);
    EXPECT_EQ(observer.calls.size(), 2u);
}

TEST(GearField, PairCodes) {
    struct Case {
        std::uint32_t a, b, code;
    };
    const Case cases[] = {{11, 17, 11}, {5, 9, 6},   {15, 15, 2}, {4, 3, 1},  {4, 17, 1},  {3, 13, 2},
                          {9, 5, 5},    {13, 7, 3},  {3, 29, 7},  {7, 11, 4}, {17, 9, 12}, {19, 21, 11},
                          {21, 19, 12}, {17, 11, 1}, {2, 3, 1},   {22, 3, 1}};
    for (const Case& c : cases) EXPECT_EQ(GearPairCode(c.a, c.b), c.code) << c.a << "/" << c.b;
    EXPECT_EQ(GearWidth(11), 0.65f);
    EXPECT_EQ(GearWidth(13), 0.17f);
    EXPECT_EQ(GearWidth(21), 0.37f);
    EXPECT_EQ(GearWidth(4), 0.0f);
}

TEST(GearField, AngledGearsMeshWhereTheirRimsCross) {
    // A crown-like pair: the second axis is X, its first face at x = 0.8,
    // its rim reaching up to this gear's rim.
    auto a = MakeGear(3, 8, 1.0f), b = MakeGear(3, 8, 0.5f);
    const Matrix3D across = test::Turn(Vector3(0, 1, 0), Pi * 0.5f, Vector3(0.8f, 0.0f, 0.5f + 0.185f));
    ConnectionInfo info;
    EXPECT_EQ(a->TestConnection(Matrix3D(), b, across, &info), 3u);
    const Matrix3D apart = test::Turn(Vector3(0, 1, 0), Pi * 0.5f, Vector3(3.0f, 0.0f, 3.0f));
    EXPECT_EQ(a->TestConnection(Matrix3D(), b, apart, &info), 0u);
}

TEST(GearField, SnapMeshesAndReportsHowFarTheGearMoves) {
    auto small = MakeGear(3, 8, 0.5f), large = MakeGear(3, 16, 1.0f);
    float distance = 0.0f;
    Matrix3D placement;
    const Matrix3D dragged = Translation(1.8f, 0.0f, 0.05f);
    ASSERT_EQ(small->Snap(Matrix3D(), large, dragged, 1.0f, distance, placement), 3u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(1.5f, 0.0f, 0.0f), 1e-5f));
    EXPECT_NEAR(distance, 0.09f + 0.0025f, 1e-5f);
    ConnectionInfo info;
    EXPECT_EQ(small->TestConnection(Matrix3D(), large, placement, &info), 3u);
    // The caller's maximum now bounds the snap.
    EXPECT_EQ(small->Snap(Matrix3D(), large, dragged, 0.05f, distance, placement), 0u);
    // Too far to reach: nothing is written.
    Matrix3D untouched = Translation(9, 9, 9);
    distance = 42.0f;
    EXPECT_EQ(small->Snap(Matrix3D(), large, Translation(3.0f, 0, 0), 100.0f, distance, untouched), 0u);
    EXPECT_EQ(distance, 42.0f);
    EXPECT_TRUE(Origin(untouched).IsEqual(Vector3(9, 9, 9)));
    // Axes 60 degrees apart do not snap.
    EXPECT_EQ(small->Snap(Matrix3D(), large, test::Turn(Vector3(1, 0, 0), Pi / 3.0f, Vector3(1.6f, 0, 0)),
                          100.0f, distance, placement),
              0u);
}

TEST(GearField, SnapTurnsATiltedGearOntoTheAxis) {
    auto small = MakeGear(3, 8, 0.5f), large = MakeGear(3, 16, 1.0f);
    float distance = 0.0f;
    Matrix3D placement;
    const Matrix3D tilted = test::Turn(Vector3(1, 0, 0), 0.3f, Vector3(1.55f, 0.0f, 0.0f));
    ASSERT_EQ(small->Snap(Matrix3D(), large, tilted, 1.0f, distance, placement), 3u);
    EXPECT_TRUE(AxisZ(placement).IsEqual(Vector3(0, 0, 1), 1e-4f));
    ConnectionInfo info;
    EXPECT_EQ(small->TestConnection(Matrix3D(), large, placement, &info), 3u);
}

TEST(GearField, SnapAlongRayMeshesNearTheRay) {
    auto small = MakeGear(3, 8, 0.5f), large = MakeGear(3, 16, 1.0f);
    float distance = 0.0f;
    Matrix3D placement;
    const Vector3 eye(0.6f, 0.0f, 5.0f);
    EXPECT_EQ(small->SnapAlongRay(Matrix3D(), large, Translation(1.0f, 0, 0.5f), eye, Vector3(0, 0, -1),
                                  100.0f, distance, placement),
              3u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(1.5f, 0.0f, 0.0f), 1e-5f));
    EXPECT_NEAR(distance, Vector3::DistanceSquared(eye, Vector3(1.5f, 0, 0)), 1e-4f);
    // A ray along the middle plane never meets it.
    EXPECT_EQ(small->SnapAlongRay(Matrix3D(), large, Translation(1.0f, 0, 0.5f), eye, Vector3(1, 0, 0),
                                  100.0f, distance, placement),
              0u);
}

TEST(GearField, FramesAndDefaults) {
    auto gear = MakeGear(3, 8, 0.5f, Translation(1, 2, 3));
    auto other = MakeGear(3, 8, 0.5f, test::TurnY(Pi * 0.5f));
    Vector3 axis, reference, position(7, 7, 7);
    gear->GetConnectionFrame(true, other, ConnectionInfo(), axis, reference, position);
    EXPECT_TRUE(axis.IsEqual(Vector3(0, 0, 1)));
    EXPECT_TRUE(position.IsEqual(Vector3(7, 7, 7)));
    Vector3 centre;
    gear->GetGearFrame(false, other, axis, reference, centre);
    EXPECT_TRUE(reference.IsEqual(Vector3(0, 0, 1), 1e-6f));
    gear->GetGearFrame(true, other, axis, reference, centre);
    EXPECT_TRUE(centre.IsEqual(Vector3(1, 2, 3)));
    float d = 0;
    std::uint32_t index = 0;
    Matrix3D m;
    EXPECT_FALSE(gear->PickPoint(Matrix3D(), Vector3(), Vector3(0, 0, 1), 10.0f, d, index, m));
    EXPECT_EQ(gear->CheckConnectionPoints(false, 0, nullptr), 2u);
    RefPointer<ConnectionField> copy;
    gear->Clone(copy);
    EXPECT_EQ(static_cast<ConnectionFieldGear*>(copy.Get())->GetToothCount(), 8u);
}

}  // namespace
}  // namespace Orvo
