#include "BKR/Source/Connectivity/connection_field_planar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BKR/Source/Connectivity/connectivity_testutil.h"

namespace Orvo {
namespace {

using test::Translation;

RefPointer<ConnectionFieldPlanar> MakePlanar(std::uint32_t subtype, std::uint32_t w, std::uint32_t h,
                                             const Matrix3D& m = Matrix3D()) {
    return RefPointer<ConnectionFieldPlanar>(ConnectionFieldPlanar::CreateFromDescription(m, subtype, w, h));
}

// The grid's kinds, row by row, each row as a string of kind numbers.
std::vector<std::string> Kinds(const ConnectionFieldPlanar& f) {
    std::vector<std::string> rows;
    for (std::uint32_t r = 0; r <= f.GetHeight(); ++r) {
        std::string row;
        for (std::uint32_t c = 0; c <= f.GetWidth(); ++c) {
            if (c != 0) row += ' ';
            row += std::to_string(f.GetPoint(r * (f.GetWidth() + 1) + c).kind);
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PlanarGrids, FourByFourBuiltInGrids) {
    struct Case {
        std::uint32_t subtype;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {3, {"18 23 18 23 18", "23 0 23 0 23", "18 23 18 23 18", "23 0 23 0 23", "18 23 18 23 18"}},
        {5, {"18 23 18 23 18", "23 1 23 1 23", "18 23 18 23 18", "23 1 23 1 23", "18 23 18 23 18"}},
        {10, {"22 22 22 22 22", "22 15 23 15 22", "22 23 7 23 22", "22 15 23 15 22", "22 22 22 22 22"}},
        {12, {"22 22 22 22 22", "22 15 23 15 22", "22 23 7 23 22", "22 15 23 15 22", "22 22 22 22 22"}},
        {14, {"22 22 22 22 22", "22 15 9 15 22", "22 9 15 9 22", "22 15 9 15 22", "22 22 22 22 22"}},
        {16, {"29 29 29 29 9", "29 29 29 29 29", "29 29 29 29 29", "29 29 29 29 29", "29 29 29 29 29"}},
        {20, {"22 22 22 22 22", "22 15 29 15 22", "22 23 15 23 22", "22 15 29 15 22", "22 22 22 22 22"}},
        {22, {"29 29 29 29 29", "29 29 29 29 29", "29 29 29 29 29", "29 29 29 29 29", "29 29 29 29 29"}},
    };
    for (const Case& c : cases) {
        auto f = MakePlanar(c.subtype, 4, 4);
        ASSERT_TRUE(f) << c.subtype;
        EXPECT_EQ(f->GetSubtype(), c.subtype);
        EXPECT_EQ(Kinds(*f), c.rows) << "subtype " << c.subtype;
    }
}

TEST(PlanarGrids, KnobArrayCapacitiesAndKnobs) {
    auto f = MakePlanar(3, 4, 4);
    EXPECT_EQ(f->GetPoint(0).capacities[0][0], 1);   // corner
    EXPECT_EQ(f->GetPoint(2).capacities[0][0], 2);   // border node
    EXPECT_EQ(f->GetPoint(12).capacities[0][0], 4);  // inner node
    const ConnectionPoint& knob = f->GetPoint(6);
    EXPECT_EQ(knob.kind, 0);
    EXPECT_EQ(knob.shape, 1);
    EXPECT_NE(knob.flags & kPointKnobCentre, 0u);
    EXPECT_EQ(f->GetFarCorner().x, 1.6f);
    EXPECT_EQ(f->GetCentre().z, 0.8f);
    auto gearix = MakePlanar(5, 2, 2);
    EXPECT_EQ(gearix->GetPoint(4).capacities[1][0], 4);
}

TEST(PlanarGrids, SinglePointFieldsStayInsideSmallGrids) {
    auto tube = MakePlanar(18, 2, 2);
    EXPECT_EQ(tube->GetPoint(4).kind, 5);
    EXPECT_EQ(tube->GetPoint(4).capacities[0][0], 4);
    EXPECT_EQ(tube->GetPoint(0).capacities[0][0], 0);
    auto pin = MakePlanar(16, 2, 2);
    EXPECT_EQ(pin->GetPoint(4).kind, 9);
    EXPECT_EQ(pin->GetPoint(4).layer, 1);
    for (std::uint32_t size : {0u, 1u}) {
        auto small = MakePlanar(18, size, size);
        ASSERT_TRUE(small);
        for (std::uint32_t i = 0; i < small->GetPointCount(); ++i) EXPECT_EQ(small->GetPoint(i).kind, 29);
    }
}

TEST(PlanarFactory, RefusesUnknownSubtypesAndHugeGrids) {
    for (std::uint32_t subtype : {4u, 11u, 24u, 0u, 1u, 99u})
        EXPECT_FALSE(MakePlanar(subtype, 2, 2)) << subtype;
    EXPECT_FALSE(MakePlanar(3, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_FALSE(MakePlanar(3, 0xFFFFFFFFu, 0));
    EXPECT_FALSE(MakePlanar(12, 4096, 4096));
    EXPECT_TRUE(MakePlanar(3, 96, 96));
}

TEST(PlanarField, IsCompatibleByParity) {
    auto knobs = MakePlanar(3, 2, 2), tubes = MakePlanar(12, 2, 2), gearix = MakePlanar(5, 2, 2);
    EXPECT_TRUE(knobs->IsCompatible(tubes));
    EXPECT_FALSE(knobs->IsCompatible(gearix));
    EXPECT_FALSE(knobs->IsCompatible(nullptr));
    EXPECT_TRUE(knobs->IsCompatibleAt(4, tubes, 4));   // knob in a tube's hole: weak contact
    EXPECT_FALSE(knobs->IsCompatibleAt(0, tubes, 0));  // node on a border point: nothing
    EXPECT_FALSE(knobs->IsCompatibleAt(99, tubes, 0));
}

struct PlanarPlacementCase {
    const char* name;
    std::uint32_t firstSubtype, firstSize;
    std::uint32_t secondSubtype, secondSize;
    float dx, dz;
    std::uint32_t expected;
    std::size_t pairs;
};

class PlanarPlacement : public ::testing::TestWithParam<PlanarPlacementCase> {};

TEST_P(PlanarPlacement, TestConnection) {
    const PlanarPlacementCase& c = GetParam();
    auto first = MakePlanar(c.firstSubtype, c.firstSize, c.firstSize);
    auto second = MakePlanar(c.secondSubtype, c.secondSize, c.secondSize);
    ConnectionInfo info;
    EXPECT_EQ(first->TestConnection(Matrix3D(), second, Translation(c.dx, 0.0f, c.dz), &info), c.expected);
    if (c.pairs != static_cast<std::size_t>(-1)) EXPECT_EQ(info.Size(), c.pairs);
}

constexpr std::size_t kAnyPairs = static_cast<std::size_t>(-1);

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanarPlacement,
    ::testing::Values(PlanarPlacementCase{"brick2x2OnBrick2x2", 3, 4, 12, 4, 0.0f, 0.0f, 2, 4},
                      PlanarPlacementCase{"round1x1OnOneKnob", 3, 4, 18, 2, 0.0f, 0.0f, 4, 1},
                      PlanarPlacementCase{"halfKnobOffset", 3, 4, 18, 2, 0.4f, 0.0f, 1, kAnyPairs},
                      PlanarPlacementCase{"offset008", 3, 8, 12, 4, 0.08f, 0.0f, 2, 4},
                      PlanarPlacementCase{"offset032", 3, 8, 12, 4, 0.32f, 0.0f, 1, kAnyPairs},
                      PlanarPlacementCase{"offset088", 3, 8, 12, 4, 0.88f, 0.0f, 2, 4},
                      PlanarPlacementCase{"offset072", 3, 8, 12, 4, 0.72f, 0.0f, 2, 4},
                      PlanarPlacementCase{"offset0081", 3, 8, 12, 4, 0.081f, 0.0f, 0, 0},
                      PlanarPlacementCase{"offset0881", 3, 8, 12, 4, 0.881f, 0.0f, 0, 0},
                      PlanarPlacementCase{"edgeOnly", 3, 4, 12, 4, 1.6f, 0.0f, 0, 0},
                      PlanarPlacementCase{"cornerOnly", 3, 4, 12, 4, 1.6f, 1.6f, 0, 0},
                      PlanarPlacementCase{"farAway", 3, 4, 12, 4, 10.0f, 0.0f, 0, 0},
                      PlanarPlacementCase{"knobsOnKnobs", 3, 4, 3, 4, 0.0f, 0.0f, 1, kAnyPairs}),
    [](const ::testing::TestParamInfo<PlanarPlacementCase>& info) { return std::string(info.param.name); });

TEST(PlanarField, PlaneAlignmentAndQuarterTurns) {
    auto knobs = MakePlanar(3, 4, 4), tubes = MakePlanar(12, 4, 4);
    ConnectionInfo info;
    // A quarter turn about the normal at the far X corner keeps the 2 x 2 brick on the same knobs.
    EXPECT_EQ(knobs->TestConnection(Matrix3D(), tubes, test::TurnY(Pi * 0.5f, Vector3(1.6f, 0, 0)), &info),
              2u);
    EXPECT_EQ(info.Size(), 4u);
    EXPECT_EQ(knobs->TestConnection(Matrix3D(), tubes, test::TurnY(Pi, Vector3(1.6f, 0, 1.6f)), nullptr), 2u);
    // Planes 0.04 apart still meet; 0.05 do not; a tilted normal does not.
    EXPECT_EQ(knobs->TestConnection(Matrix3D(), tubes, Translation(0, 0.04f, 0), nullptr), 2u);
    EXPECT_EQ(knobs->TestConnection(Matrix3D(), tubes, Translation(0, 0.05f, 0), nullptr), 0u);
    EXPECT_EQ(knobs->TestConnection(Matrix3D(), tubes, test::Turn(Vector3(1, 0, 0), 0.1f), nullptr), 0u);
}

TEST(PlanarField, TurnedFieldMatchesOnlyPointsNearNodes) {
    // A single tube turned by 30 degrees about its own origin over a knob:
    // its centre point (0.4, 0, 0.4) turned lands off the grid, so nothing meets.
    auto knobs = MakePlanar(3, 4, 4), tube = MakePlanar(18, 2, 2);
    EXPECT_EQ(
        knobs->TestConnection(Matrix3D(), tube, test::TurnY(Pi / 6.0f, Vector3(0.4f, 0, 0.4f)), nullptr), 0u);
    // Turned about its centre, which stays on the knob at (0.4, 0.4): a weak contact.
    const float a = Pi / 6.0f, c = std::cos(a) * 0.4f, s = std::sin(a) * 0.4f;
    const Vector3 origin(0.4f - (c - s), 0.0f, 0.4f - (s + c));
    ConnectionInfo info;
    EXPECT_EQ(knobs->TestConnection(Matrix3D(), tube, test::TurnY(a, origin), &info), 4u);
    ASSERT_EQ(info.Size(), 1u);
    EXPECT_EQ(info[0].first, 6u);
    EXPECT_EQ(info[0].second, 4u);
}

// Everything of a point but its pointers, for comparing before and after.
std::vector<int> PointBytes(const ConnectionFieldPlanar& f) {
    std::vector<int> bytes;
    for (std::uint32_t i = 0; i < f.GetPointCount(); ++i) {
        const ConnectionPoint& p = f.GetPoint(i);
        bytes.insert(bytes.end(),
                     {static_cast<int>(p.flags), p.kind, p.group, p.state, p.shape, p.layer,
                      p.capacities[0][0], p.capacities[0][1], p.capacities[1][0], p.capacities[1][1],
                      p.capacities[2][0], p.capacities[2][1], p.partner != nullptr ? 1 : 0});
    }
    return bytes;
}

TEST(PlanarField, ConnectThenDisconnectRestoresEveryPoint) {
    auto knobs = MakePlanar(3, 4, 4), tubes = MakePlanar(12, 4, 4);
    const auto knobsBefore = PointBytes(*knobs), tubesBefore = PointBytes(*tubes);
    ConnectionInfo info;
    ASSERT_EQ(knobs->TestConnection(Matrix3D(), tubes, Matrix3D(), &info), 2u);
    ConnectionAttributes attributes;
    knobs->Connect(tubes, info, attributes);
    EXPECT_NE(PointBytes(*knobs), knobsBefore);
    const ConnectionPoint& knob = knobs->GetPoint(6);
    EXPECT_EQ(knob.partner, &tubes->GetPoint(6));
    EXPECT_EQ(knob.state & kPointKnobEngaged, kPointKnobEngaged);
    EXPECT_EQ(knob.capacities[0][0], 0);
    knobs->Disconnect(tubes, info);
    EXPECT_EQ(PointBytes(*knobs), knobsBefore);
    EXPECT_EQ(PointBytes(*tubes), tubesBefore);
}

TEST(PlanarField, SecondContactOnACornerNodeConflicts) {
    auto knobs = MakePlanar(3, 2, 2), tube1 = MakePlanar(18, 2, 2), tube2 = MakePlanar(18, 2, 2);
    const Matrix3D corner = Translation(-0.4f, 0.0f, -0.4f);
    ConnectionInfo first, second;
    ASSERT_EQ(knobs->TestConnection(Matrix3D(), tube1, corner, &first), 4u);
    // Tested before the first is made, as two elements of one dragged model are.
    ASSERT_EQ(knobs->TestConnection(Matrix3D(), tube2, corner, &second), 4u);
    ConnectionAttributes attributes;
    knobs->Connect(tube1, first, attributes);
    EXPECT_EQ(knobs->TestConnection(Matrix3D(), tube2, corner, nullptr), 1u);
    // Claiming the node twice anyway never wraps the capacity round.
    knobs->Connect(tube2, second, attributes);
    EXPECT_EQ(knobs->GetPoint(0).capacities[0][0], 0);
    knobs->Disconnect(tube1, first);
    knobs->Disconnect(tube2, second);
    EXPECT_EQ(knobs->GetPoint(0).capacities[0][0], 1);
    EXPECT_TRUE(knobs->GetPoint(0).IsFree());
}

TEST(PlanarField, ConnectNotifiesObserversInOrder) {
    auto knobs = MakePlanar(3, 4, 4), tubes = MakePlanar(12, 4, 4);
    test::RecordingFieldObserver observer;
    tubes->SetObserver(&observer);
    ConnectionInfo info;
    knobs->TestConnection(Matrix3D(), tubes, Matrix3D(), &info);
    ConnectionAttributes attributes;
    knobs->Connect(tubes, info, attributes);
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_TRUE(observer.calls[0].connected);
    EXPECT_FALSE(observer.calls[0].isFirst);
    EXPECT_EQ(observer.calls[0].first, knobs.Get());
    knobs->SetObserver(&observer);
    knobs->Disconnect(tubes, info);
    ASSERT_EQ(observer.calls.size(), 3u);
    EXPECT_TRUE(observer.calls[1].isFirst);
    EXPECT_FALSE(observer.calls[2].isFirst);
    EXPECT_FALSE(observer.calls[2].connected);
}

TEST(PlanarField, CloneCopiesPointsAndOwnsThem) {
    auto knobs = MakePlanar(3, 4, 4);
    knobs->SetIndex(7);
    RefPointer<ConnectionField> copy;
    ConnectionField* made = knobs->Clone(copy);
    ASSERT_EQ(made, copy.Get());
    auto* planar = dynamic_cast<KnobArrayConnectionField*>(made);
    ASSERT_NE(planar, nullptr);
    EXPECT_EQ(planar->GetIndex(), 7u);
    EXPECT_EQ(PointBytes(*planar), PointBytes(*knobs));
    EXPECT_EQ(planar->GetPoint(3).field, planar);
}

TEST(PlanarField, SnapFindsTheNearestConnectingPlacement) {
    auto knobs = MakePlanar(3, 8, 8), tubes = MakePlanar(12, 4, 4);
    float distance = 0.0f;
    Matrix3D placement;
    const Matrix3D dragged = Translation(0.9f, 0.3f, 0.75f);
    EXPECT_EQ(knobs->Snap(Matrix3D(), tubes, dragged, 4.0f, distance, placement), 2u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(0.8f, 0.0f, 0.8f), 1e-5f));
    EXPECT_NEAR(distance, 0.01f + 0.09f + 0.0025f, 1e-5f);
    // The same snap with a maximum below the distance answers 0.
    EXPECT_EQ(knobs->Snap(Matrix3D(), tubes, dragged, 0.05f, distance, placement), 0u);
    // Normals more than 45 degrees apart do not snap.
    EXPECT_EQ(knobs->Snap(Matrix3D(), tubes, test::Turn(Vector3(1, 0, 0), 1.0f), 4.0f, distance, placement),
              0u);
}

TEST(PlanarField, SnapAlongRayAlignedAndTurned) {
    auto knobs = MakePlanar(3, 8, 8), tubes = MakePlanar(12, 4, 4);
    float distance = 0.0f;
    Matrix3D placement;
    const Vector3 eye(0.8f, 10.0f, 0.8f);
    EXPECT_EQ(knobs->SnapAlongRay(Matrix3D(), tubes, Translation(0.85f, 1.0f, 0.85f), eye, Vector3(0, -1, 0),
                                  200.0f, distance, placement),
              2u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(0.8f, 0.0f, 0.8f), 1e-4f));
    // A field turned by 20 degrees: the overlap seen from the eye gives the contact.
    std::uint32_t turned =
        knobs->SnapAlongRay(Matrix3D(), tubes, test::TurnY(0.35f, Vector3(1.2f, 0.5f, 1.2f)),
                            Vector3(2.0f, 10.0f, 2.0f), Vector3(0, -1, 0), 400.0f, distance, placement);
    EXPECT_EQ(turned, 2u);
    // A ray that sees the fields edge on answers 0 without dividing by nothing.
    EXPECT_EQ(knobs->SnapAlongRay(Matrix3D(), tubes, test::TurnY(0.35f, Vector3(1.2f, 0.0f, 1.2f)),
                                  Vector3(-5.0f, 0.0f, 1.0f), Vector3(1, 0, 0), 400.0f, distance, placement),
              0u);
}

TEST(PlanarField, PickPointAndCollectFreePoints) {
    auto knobs = MakePlanar(3, 4, 4);
    float distance = 0.0f;
    std::uint32_t index = 99;
    Matrix3D placement;
    ASSERT_TRUE(knobs->PickPoint(Matrix3D(), Vector3(0.45f, 5.0f, 0.35f), Vector3(0, -1, 0), 100.0f, distance,
                                 index, placement));
    EXPECT_EQ(index, 6u);
    EXPECT_FLOAT_EQ(distance, 25.0f);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(0.4f, 0, 0.4f), 1e-6f));
    EXPECT_FALSE(knobs->PickPoint(Matrix3D(), Vector3(0.45f, 5.0f, 0.35f), Vector3(1, 0, 0), 100.0f, distance,
                                  index, placement));
    EXPECT_FALSE(knobs->PickPoint(Matrix3D(), Vector3(2.0f, 5.0f, 0.35f), Vector3(0, -1, 0), 100.0f, distance,
                                  index, placement));

    ConnectionField::FreePointLists lists;
    knobs->CollectFreePoints(Matrix3D(), Vector3(0.45f, 0.0f, 0.4f), 0.3f, lists);
    // The nearest pickable point of each kind within reach: the knob and a node
    // (mixed points are not offered).
    ASSERT_EQ(lists.lists[kFamilyPlanar].Size(), 2u);
    for (const auto& entry : lists.lists[kFamilyPlanar]) {
        if (entry.kind == 0) EXPECT_EQ(entry.index, 6u);
        if (entry.kind == 18) EXPECT_EQ(entry.index, 2u);  // index 12 is as near, not nearer
    }
}

TEST(PlanarField, CheckConnectionPointsRatesPartners) {
    auto knobs = MakePlanar(3, 4, 4), tubes = MakePlanar(12, 4, 4);
    ConnectionField::CheckEntry entry;
    entry.point = 6;
    EXPECT_EQ(knobs->CheckConnectionPoints(true, 1, &entry), 2u);
    ConnectionInfo info;
    knobs->TestConnection(Matrix3D(), tubes, Matrix3D(), &info);
    ConnectionAttributes attributes;
    knobs->Connect(tubes, info, attributes);
    EXPECT_EQ(knobs->CheckConnectionPoints(true, 1, &entry), 0u);
    EXPECT_EQ(knobs->CheckConnectionPoints(false, 1, &entry), 0u);
    entry.ratings[0] = 1;
    EXPECT_EQ(knobs->CheckConnectionPoints(false, 1, &entry), 1u);
    entry.ratings[0] = 2;
    EXPECT_EQ(knobs->CheckConnectionPoints(false, 1, &entry), 2u);
    entry.ratings[0] = 0;
    tubes->SetMasked(true);
    EXPECT_EQ(knobs->CheckConnectionPoints(false, 1, &entry), 2u);
    tubes->SetMasked(false);
    // A point beyond the grid is invalid.
    entry.point = 1000;
    EXPECT_EQ(knobs->CheckConnectionPoints(true, 1, &entry), 2u);
    knobs->Disconnect(tubes, info);
}

TEST(PlanarField, FemaleClassOnePointsNeedOneRigidSquareStructure) {
    auto tubes = MakePlanar(12, 4, 4), knobs = MakePlanar(3, 4, 4);
    tubes->GetPoint(6).flags |= 1u;
    knobs->GetPoint(6).flags |= 1u;
    test::FakeFieldContext a, b;
    tubes->SetContext(&a);
    knobs->SetContext(&b);
    ConnectionInfo info;
    ASSERT_EQ(tubes->TestConnection(Matrix3D(), knobs, Matrix3D(), &info), 2u);
    ConnectionAttributes attributes;
    tubes->Connect(knobs, info, attributes);
    ConnectionField::CheckEntry entry;
    entry.point = 6;
    EXPECT_EQ(tubes->CheckConnectionPoints(false, 1, &entry), 0u);
    b.rigid = 1;
    EXPECT_EQ(tubes->CheckConnectionPoints(false, 1, &entry), 1u);
    b.rigid = 0;
    b.world = test::TurnY(0.5f);
    EXPECT_EQ(tubes->CheckConnectionPoints(false, 1, &entry), 1u);
    b.world = test::TurnY(Pi * 0.5f);
    EXPECT_EQ(tubes->CheckConnectionPoints(false, 1, &entry), 0u);
    tubes->Disconnect(knobs, info);
}

TEST(PlanarField, GroupMaskSkipsGroupsBeyondTheTable) {
    auto custom = MakePlanar(22, 2, 2);
    ASSERT_TRUE(custom->GetPoint(0).SetFromDescription(15, 4, 0, 1));
    ASSERT_TRUE(custom->GetPoint(1).SetFromDescription(15, 4, 0, 200));
    BasicArray<ConnectionField::GroupMaskEntry> table;
    table.PushBack({0, 0});
    table.PushBack({1, kPointGroupMasked});
    custom->ApplyGroupMask(table);
    EXPECT_NE(custom->GetPoint(0).flags & kPointGroupMasked, 0u);
    EXPECT_EQ(custom->GetPoint(1).flags & kPointGroupMasked, 0u);
    table[1].value = 0;
    custom->ApplyGroupMask(table);
    EXPECT_EQ(custom->GetPoint(0).flags & kPointGroupMasked, 0u);
}

TEST(ConnectionPoint, SetFromDescription) {
    auto custom = MakePlanar(23, 2, 2);
    ConnectionPoint& p = custom->GetPoint(0);
    EXPECT_FALSE(p.SetFromDescription(38, 1, 0, 0));
    EXPECT_FALSE(p.SetFromDescription(255, 1, 0, 0));
    EXPECT_FALSE(custom->HasSpecialKinds());
    ASSERT_TRUE(p.SetFromDescription(0, 2, 0x8, 3));
    EXPECT_EQ(p.shape, 3);
    EXPECT_EQ(p.flags, kPointKnobCentre | 0x8u);
    EXPECT_EQ(p.group, 3);
    EXPECT_EQ(p.capacities[0][0], 2);
    ASSERT_TRUE(p.SetFromDescription(3, 1, 0, 0));
    EXPECT_EQ(p.capacities[1][0], 4);
    ASSERT_TRUE(p.SetFromDescription(11, 1, 0, 0));
    EXPECT_EQ(p.layer, 1);
    EXPECT_EQ(p.capacities[0][0], 0);
    EXPECT_EQ(p.capacities[2][0], 4);
    ASSERT_TRUE(p.SetFromDescription(20, 1, 0, 0));
    EXPECT_EQ(p.layer, 1);
    EXPECT_EQ(p.capacities[2][0], 4);
    EXPECT_EQ(p.capacities[0][0], 0);
    ASSERT_TRUE(p.SetFromDescription(36, 1, 0, 0));
    EXPECT_EQ(p.shape, 7);
    EXPECT_TRUE(custom->HasSpecialKinds());
}

TEST(PlanarField, GetConnectionFrameUsesTheFirstPair) {
    auto knobs = MakePlanar(3, 4, 4, Translation(1.0f, 2.0f, 3.0f));
    auto tubes = MakePlanar(12, 4, 4);
    ConnectionInfo info;
    info.PushBack({6, 8});
    Vector3 axis, reference, position;
    knobs->GetConnectionFrame(true, tubes, info, axis, reference, position);
    EXPECT_TRUE(axis.IsEqual(Vector3(0, 1, 0)));
    EXPECT_TRUE(reference.IsEqual(Vector3(0, 0, 1)));
    EXPECT_TRUE(position.IsEqual(Vector3(1.4f, 2.0f, 3.4f), 1e-5f));
    knobs->GetConnectionFrame(false, tubes, info, axis, reference, position);
    EXPECT_TRUE(position.IsEqual(Vector3(1.2f, 0.0f, 0.4f), 1e-5f));
}

}  // namespace
}  // namespace Orvo

namespace Orvo {
namespace {

TEST(PlanarField, CustomFieldsWithSpecialKindsSnapOnTheKnobPitch) {
    RefPointer<ConnectionFieldPlanar> female(
        ConnectionFieldPlanar::CreateFromDescription(Matrix3D(), 22, 4, 4));
    RefPointer<ConnectionFieldPlanar> male(
        ConnectionFieldPlanar::CreateFromDescription(Matrix3D(), 23, 2, 2));
    ASSERT_TRUE(female->GetPoint(18).SetFromDescription(32, 4, 0, 0));
    ASSERT_TRUE(male->GetPoint(4).SetFromDescription(30, 4, 0, 0));
    EXPECT_TRUE(female->HasSpecialKinds());
    EXPECT_TRUE(male->HasSpecialKinds());
    EXPECT_EQ(male->GetPoint(4).shape, 5);
    float distance = 0.0f;
    Matrix3D placement;
    EXPECT_EQ(female->Snap(Matrix3D(), male, test::Translation(0.5f, 0.1f, 0.9f), 4.0f, distance, placement),
              4u);
    EXPECT_TRUE(Origin(placement).IsEqual(Vector3(0.8f, 0.0f, 0.8f), 1e-5f));
    ConnectionInfo info;
    EXPECT_EQ(female->TestConnection(Matrix3D(), male, placement, &info), 4u);
    ASSERT_EQ(info.Size(), 1u);
    EXPECT_EQ(info[0].first, 18u);
    EXPECT_EQ(info[0].second, 4u);
}

}  // namespace
}  // namespace Orvo
