#include "BKR/Source/Connectivity/connection_field_rail.h"

#include <gtest/gtest.h>

#include <limits>

#include "BKR/Source/Connectivity/connectivity_testutil.h"

namespace Orvo {
namespace {

using test::Translation;

RefPointer<ConnectionFieldRail> MakeRail(std::uint32_t subtype, float length) {
    return RefPointer<ConnectionFieldRail>(
        ConnectionFieldRail::CreateFromDescription(Matrix3D(), subtype, length));
}

RefPointer<ConnectionFieldSlider> MakeSlider(std::uint32_t subtype, float length, bool startCapped = false,
                                             bool endCapped = false) {
    return RefPointer<ConnectionFieldSlider>(ConnectionFieldSlider::CreateFromDescription(
        Matrix3D(), subtype, length, startCapped, endCapped, false, 0.0f, 0.0f, 0.0f));
}

// A rail's axis is its local -Z: a rail origin `t` along the axis of a rail at the origin.
Matrix3D AlongRail(float t) { return Translation(0, 0, -t); }

TEST(RailField, CompatibilityAndRefusals) {
    auto four = MakeRail(4, 1.0f), five = MakeRail(5, 1.0f), seven = MakeRail(7, 1.0f);
    EXPECT_TRUE(four->IsCompatible(five));
    EXPECT_FALSE(four->IsCompatible(seven));
    EXPECT_TRUE(four->IsCompatibleAt(3, seven, 9));
    EXPECT_FALSE(MakeRail(4, -1.0f));
    EXPECT_FALSE(MakeRail(4, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(MakeSlider(4, std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(ConnectionFieldSlider::CreateFromDescription(Matrix3D(), 4, 1.0f, false, false, true,
                                                              std::numeric_limits<float>::quiet_NaN(), 1, 1));
}

TEST(RailField, SegmentOverlap) {
    auto d = MakeRail(5, 2.0f), e = MakeRail(4, 1.0f);
    EXPECT_EQ(d->TestConnection(Matrix3D(), e, AlongRail(0.5f), nullptr), 2u);
    EXPECT_EQ(d->TestConnection(Matrix3D(), e, AlongRail(1.999f), nullptr), 0u);
    EXPECT_EQ(e->TestConnection(AlongRail(0.5f), d, Matrix3D(), nullptr), 2u);
    EXPECT_EQ(d->TestConnection(Matrix3D(), e, Translation(0.2f, 0, -0.5f), nullptr), 0u);
    // Opposite rails with one origin: the test applies the same-direction rules.
    const Matrix3D opposite = test::TurnY(Pi);
    EXPECT_EQ(d->TestConnection(Matrix3D(), e, opposite, nullptr), 2u);
    EXPECT_EQ(TestSegments(0.0f, *d, *e, false, 2), 0u);
}

TEST(RailField, ConnectMarksTheOddRailAndSnapSkipsIt) {
    auto d = MakeRail(5, 2.0f), e = MakeRail(4, 1.0f);
    ConnectionInfo info;
    ConnectionAttributes attributes;
    e->Connect(d, info, attributes);
    EXPECT_TRUE(d->IsOccupied());
    EXPECT_FALSE(e->IsOccupied());
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(e->Snap(Matrix3D(), d, AlongRail(0.5f), 10.0f, distance, placement), 0u);
    e->Disconnect(d, info);
    EXPECT_FALSE(d->IsOccupied());
    EXPECT_EQ(d->Snap(Matrix3D(), e, Translation(0.05f, 0.0f, -0.5f), 10.0f, distance, placement), 2u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(0, 0, -0.5f), 1e-5f));
    EXPECT_NEAR(distance, 0.0025f, 1e-5f);
}

TEST(SliderField, CappedStartBlocks) {
    auto d = MakeSlider(1, 2.0f, true), e = MakeSlider(0, 1.0f);
    ConnectionInfo info;
    EXPECT_EQ(d->TestConnection(Matrix3D(), e, Translation(0, -0.01f, 0), &info), 1u);
    EXPECT_EQ(d->TestConnection(Matrix3D(), e, Translation(0, 0.5f, 0), &info), 7u);
    EXPECT_FALSE(info.reversed);
    // Profiles turned 90 degrees about the slide axis.
    EXPECT_EQ(d->TestConnection(Matrix3D(), e, test::TurnY(Pi * 0.5f, Vector3(0, 0.5f, 0)), &info), 1u);
}

TEST(SliderField, PinOffTheLineDoesNotConnect) {
    auto segment = MakeSlider(1, 1.6f), pin = MakeSlider(0, 0.0f);
    ConnectionInfo info;
    EXPECT_EQ(segment->TestConnection(Matrix3D(), pin, Translation(0.06f, 0.8f, 0), &info), 0u);
    EXPECT_EQ(segment->TestConnection(Matrix3D(), pin, Translation(0.0f, 0.8f, 0), &info), 9u);
    EXPECT_EQ(pin->TestConnection(Translation(0.0f, 0.8f, 0), segment, Matrix3D(), &info), 10u);
}

TEST(SliderField, PinSnapsToTheStep) {
    auto segment = MakeSlider(1, 1.6f), pin = MakeSlider(0, 0.0f);
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(segment->Snap(Matrix3D(), pin, Translation(0.02f, 0.81f, 0), 1.0f, distance, placement), 9u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(0, 0.8f, 0), 1e-5f));
    EXPECT_NEAR(distance, 0.0004f, 1e-6f);

    auto capped = MakeSlider(1, 1.65f, false, true), open = MakeSlider(1, 1.65f);
    EXPECT_EQ(capped->Snap(Matrix3D(), pin, Translation(0, 1.64f, 0), 1.0f, distance, placement), 9u);
    EXPECT_NEAR(Origin(placement).y, 1.65f, 1e-5f);
    EXPECT_EQ(open->Snap(Matrix3D(), pin, Translation(0, 1.64f, 0), 1.0f, distance, placement), 0u);
    EXPECT_NEAR(Origin(placement).y, 1.68f, 1e-5f);
}

TEST(SliderField, TwoSegmentsRoundThenPullBack) {
    auto longer = MakeSlider(1, 2.0f, false, true), shorter = MakeSlider(0, 1.0f);
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(longer->Snap(Matrix3D(), shorter, Translation(0.01f, 1.3f, 0), 1.0f, distance, placement), 7u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(0, 1.0f, 0), 1e-5f));
    // Without the cap the rounded offset stays.
    auto open = MakeSlider(1, 2.0f);
    EXPECT_EQ(open->Snap(Matrix3D(), shorter, Translation(0.01f, 1.3f, 0), 1.0f, distance, placement), 7u);
    EXPECT_NEAR(Origin(placement).y, 1.28f, 1e-5f);
}

TEST(SliderField, ConnectFillsSpringAndLimits) {
    RefPointer<ConnectionFieldSlider> sprung(ConnectionFieldSlider::CreateFromDescription(
        Matrix3D(), 1, 2.0f, true, true, true, 0.5f, 3.0f, 0.25f));
    auto shorter = MakeSlider(0, 1.0f);
    ConnectionInfo info;
    ConnectionAttributes attributes;
    sprung->Connect(shorter, info, attributes);
    EXPECT_TRUE(attributes.linearSpringValid);
    EXPECT_EQ(attributes.linearRest.x, 0.5f);
    EXPECT_EQ(attributes.linearStiffness.x, 3.0f);
    EXPECT_TRUE(attributes.linearLimitsValid);
    EXPECT_EQ(attributes.linearMinimum.x, 0.0f);
    EXPECT_EQ(attributes.linearMaximum.x, 1.0f);
    EXPECT_TRUE(attributes.axis1.IsEqual(Vector3(0, 1, 0)));
    EXPECT_EQ(sprung->GetConnectionCount(), 1u);
    EXPECT_EQ(shorter->GetConnectionCount(), 1u);
    sprung->Disconnect(shorter, info);
    EXPECT_EQ(sprung->GetConnectionCount(), 0u);
    EXPECT_EQ(shorter->GetConnectionCount(), 0u);
}

TEST(SliderField, SnapAlongRayPlacesThePin) {
    auto segment = MakeSlider(1, 1.6f), pin = MakeSlider(0, 0.0f);
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(segment->SnapAlongRay(Matrix3D(), pin, Translation(0.1f, 0.5f, 1.0f), Vector3(0, 0.5f, 10.0f),
                                    Vector3(0, 0, -1), 400.0f, distance, placement),
              9u);
    EXPECT_NEAR(Origin(placement).x, 0.0f, 1e-5f);
    EXPECT_EQ(segment->SnapAlongRay(Matrix3D(), pin, Translation(0.1f, 0.5f, 0.0f), Vector3(-5, 0, 0),
                                    Vector3(0, 0, -1), 400.0f, distance, placement),
              0u);
}

}  // namespace
}  // namespace Orvo
