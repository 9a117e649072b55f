#include "BKR/Source/Connectivity/connection_field_point.h"

#include <gtest/gtest.h>

#include <limits>

#include "BKR/Source/Connectivity/connectivity_testutil.h"

namespace Orvo {
namespace {

using test::Translation;

RefPointer<ConnectionFieldFixed> MakeFixed(std::uint32_t subtype, std::uint32_t axes) {
    return RefPointer<ConnectionFieldFixed>(
        ConnectionFieldFixed::CreateFromDescription(Matrix3D(), subtype, axes));
}

RefPointer<ConnectionFieldHinge> MakeHinge(std::uint32_t subtype, bool oriented = false,
                                           bool limits = false) {
    return RefPointer<ConnectionFieldHinge>(ConnectionFieldHinge::CreateFromDescription(
        Matrix3D(), subtype, oriented, limits, -0.5f, 0.5f, -1.0f, 1.0f));
}

TEST(FixedField, TestByPlaceAndFrames) {
    auto four = MakeFixed(4, 0), five = MakeFixed(5, 0), six = MakeFixed(6, 0);
    EXPECT_EQ(four->TestConnection(Matrix3D(), five, Matrix3D(), nullptr), 2u);
    EXPECT_EQ(four->TestConnection(Matrix3D(), six, Matrix3D(), nullptr), 1u);
    EXPECT_EQ(four->TestConnection(Matrix3D(), five, Translation(0.05f, 0, 0), nullptr), 0u);
    const Matrix3D quarter = test::TurnY(Pi * 0.5f);
    EXPECT_EQ(MakeFixed(4, 1)->TestConnection(Matrix3D(), five, quarter, nullptr), 2u);
    EXPECT_EQ(four->TestConnection(Matrix3D(), five, quarter, nullptr), 0u);
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(
        four->Snap(Matrix3D(), five, test::TurnY(Pi * 0.5f, Vector3(0.1f, 0, 0)), 1.0f, distance, placement),
        0u);
    EXPECT_EQ(MakeFixed(4, 1)->Snap(Matrix3D(), five, test::TurnY(Pi * 0.5f, Vector3(0.1f, 0, 0)), 1.0f,
                                    distance, placement),
              2u);
    EXPECT_EQ(four->CheckConnectionPoints(false, 0, nullptr), 2u);
}

TEST(FixedField, SnapRadiusBySubtype) {
    auto far = MakeFixed(20, 0), partner = MakeFixed(21, 0), near = MakeFixed(2, 0),
         nearPartner = MakeFixed(3, 0);
    EXPECT_EQ(far->GetSnapRadius(), 16.0f);
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(far->Snap(Matrix3D(), partner, Translation(3, 0, 0), 100.0f, distance, placement), 2u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3()));
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_EQ(near->Snap(Matrix3D(), nearPartner, Translation(3, 0, 0), 100.0f, distance, placement), 0u);
}

TEST(FixedField, OccupiedPointsStillTestButDoNotSnapOrPick) {
    auto four = MakeFixed(4, 0), five = MakeFixed(5, 0);
    ConnectionInfo info;
    ConnectionAttributes attributes;
    four->Connect(five, info, attributes);
    EXPECT_TRUE(five->IsOccupied());
    EXPECT_FALSE(four->IsCompatibleAt(0, five, 0));
    float distance = 0.0f;
    std::uint32_t index = 0;
    Matrix3D placement;
    EXPECT_FALSE(
        four->PickPoint(Matrix3D(), Vector3(0, 5, 0), Vector3(0, -1, 0), 100.0f, distance, index, placement));
    EXPECT_EQ(four->Snap(Matrix3D(), five, Matrix3D(), 1.0f, distance, placement), 0u);
    EXPECT_EQ(four->TestConnection(Matrix3D(), five, Matrix3D(), nullptr), 2u);
    four->Disconnect(five, info);
    EXPECT_FALSE(four->IsOccupied());
    EXPECT_TRUE(four->IsCompatibleAt(0, five, 0));
    EXPECT_TRUE(four->PickPoint(Matrix3D(), Vector3(0.1f, 5, 0), Vector3(0, -1, 0), 100.0f, distance, index,
                                placement));
}

TEST(BallField, TestSnapAndLimits) {
    RefPointer<ConnectionFieldBall> ball(ConnectionFieldBall::CreateFromDescription(Matrix3D(), 999000));
    RefPointer<ConnectionFieldBall> socket(ConnectionFieldBall::CreateFromDescription(Matrix3D(), 999001));
    RefPointer<ConnectionFieldBall> stranger(ConnectionFieldBall::CreateFromDescription(Matrix3D(), 999003));
    EXPECT_EQ(ball->TestConnection(Matrix3D(), socket, Translation(0.01f, 0, 0), nullptr), 6u);
    EXPECT_EQ(ball->TestConnection(Matrix3D(), stranger, Matrix3D(), nullptr), 0u);
    EXPECT_FALSE(socket->SetFlexLimits(std::numeric_limits<float>::quiet_NaN(), 1, 1, 1, 1));
    ASSERT_TRUE(socket->SetFlexLimits(-0.5f, 0.25f, 0.75f, 2.0f, 4.0f));
    ConnectionInfo info;
    ConnectionAttributes attributes;
    ball->Connect(socket, info, attributes);
    EXPECT_TRUE(attributes.pairing);
    EXPECT_TRUE(attributes.angularLimitsValid);
    EXPECT_EQ(attributes.angularMinimum.x, -0.25f);
    EXPECT_EQ(attributes.angularMaximum.x, 0.5f);
    EXPECT_EQ(attributes.angularLimit, 0.75f);
    EXPECT_FLOAT_EQ(attributes.angularDamping.y, 0.4f);
    ball->Disconnect(socket, info);
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(ball->Snap(Matrix3D(), socket, Translation(0.3f, 0, 0), 1.0f, distance, placement), 6u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3()));
    EXPECT_EQ(ball->Snap(Matrix3D(), socket, Translation(0.7f, 0, 0), 1.0f, distance, placement), 0u);
}

TEST(HingeField, LimitsDecideBetweenHingeAndBlocked) {
    auto even = MakeHinge(2, false, true), odd = MakeHinge(3);
    ConnectionInfo info;
    EXPECT_EQ(even->TestConnection(Matrix3D(), odd, test::TurnY(0.6f), &info), 1u);
    EXPECT_EQ(even->TestConnection(Matrix3D(), odd, test::TurnY(0.5005f), &info), 4u);
    EXPECT_EQ(even->TestConnection(Matrix3D(), odd, test::TurnY(-0.5005f), &info), 4u);
    EXPECT_EQ(even->TestConnection(Matrix3D(), odd, test::TurnY(-0.6f), &info), 1u);
    EXPECT_FALSE(info.reversed);
    // Snapping turns the partner back to the bound it passed.
    float distance = 0.0f;
    Matrix3D placement;
    ASSERT_EQ(even->Snap(Matrix3D(), odd, test::TurnY(0.9f, Vector3(0.1f, 0, 0)), 1.0f, distance, placement),
              4u);
    EXPECT_EQ(even->TestConnection(Matrix3D(), odd, placement, &info), 4u);
}

TEST(HingeField, OrientationAndFlip) {
    auto oriented = MakeHinge(2, true), odd = MakeHinge(3);
    const Matrix3D upsideDown = test::Turn(Vector3(1, 0, 0), Pi);
    ConnectionInfo info;
    EXPECT_EQ(oriented->TestConnection(Matrix3D(), odd, upsideDown, &info), 0u);
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(oriented->Snap(Matrix3D(), odd, upsideDown, 1.0f, distance, placement), 0u);
    auto free = MakeHinge(2);
    ASSERT_EQ(free->TestConnection(Matrix3D(), odd, upsideDown, &info), 4u);
    EXPECT_TRUE(info.reversed);
    ConnectionAttributes attributes;
    free->Connect(odd, info, attributes);
    EXPECT_TRUE(odd->IsFlipped());
    EXPECT_TRUE(attributes.axis1.IsEqual(Vector3(0, -1, 0)));
    EXPECT_TRUE(attributes.axis2.IsEqual(Vector3(0, 1, 0)));
    EXPECT_EQ(free->CheckConnectionPoints(false, 0, nullptr), 0u);
    free->Disconnect(odd, info);
    EXPECT_FALSE(odd->IsFlipped());
    EXPECT_EQ(MakeHinge(2)->TestConnection(Matrix3D(), MakeHinge(4), Matrix3D(), &info), 1u);
    EXPECT_FALSE(ConnectionFieldHinge::CreateFromDescription(
        Matrix3D(), 2, false, true, std::numeric_limits<float>::infinity(), 0, 0, 0));
}

}  // namespace
}  // namespace Orvo
