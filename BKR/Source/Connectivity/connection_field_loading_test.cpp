// What the primitive loader uses of the fields: the custom grid's cell
// setter, the visibility answers without connections and the table start-up.
#include <gtest/gtest.h>

#include "BKR/Source/Connectivity/connection_field_gear.h"
#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Connectivity/connection_field_point.h"
#include "BKR/Source/Connectivity/connection_field_rail.h"
#include "BKR/Source/Connectivity/connection_tables.h"

namespace Orvo {
namespace {

TEST(ConnectionFieldLoading, SetCellWritesRowAfterRowAndRefusesBadCells) {
    RefPointer<ConnectionFieldPlanar> field(
        ConnectionFieldPlanar::CreateFromDescription(Matrix3D(), 22, 2, 1));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetPointCount(), 6u);
    EXPECT_EQ(field->GetPoint(4).kind, 29);
    ASSERT_TRUE(field->SetCell(1, 1, 3, 2, 0x04, 9));
    const ConnectionPoint& point = field->GetPoint(4);
    EXPECT_EQ(point.kind, 3);
    EXPECT_EQ(point.group, 9);
    EXPECT_EQ(point.shape, 2);
    EXPECT_NE(point.flags & kPointKnobCentre, 0u);
    EXPECT_FALSE(field->HasSpecialKinds());
    EXPECT_FALSE(field->SetCell(0, 0, 38, 0, 0, 0));
    EXPECT_FALSE(field->SetCell(3, 0, 29, 0, 0, 0));
    EXPECT_FALSE(field->SetCell(0, 2, 29, 0, 0, 0));
    ASSERT_TRUE(field->SetCell(0, 0, 31, 0, 0, 0));
    EXPECT_TRUE(field->HasSpecialKinds());
    EXPECT_EQ(field->GetPoint(0).shape, 6);
}

TEST(ConnectionFieldLoading, VisibilityWithoutConnections) {
    const Matrix3D m;
    ConnectionField::VisibilityPoint points[2];
    points[1].index = 3;
    const struct {
        RefPointer<ConnectionField> field;
        std::uint32_t visibility;
    } cases[] = {
        {ConnectionFieldHinge::CreateFromDescription(m, 2, false, false, 0, 0, 0, 0), 0},
        {ConnectionFieldBall::CreateFromDescription(m, 2), 2},
        {ConnectionFieldFixed::CreateFromDescription(m, 2, 0), 2},
        {ConnectionFieldGear::CreateFromDescription(m, 3, 8, 0.5f), 2},
        {ConnectionFieldRail::CreateFromDescription(m, 2, 0.8f), 2},
        {ConnectionFieldAxle::CreateFromDescription(m, 2, 0.8f, false, false, false, false), 2},
        {ConnectionFieldPlanar::CreateFromDescription(m, 3, 2, 2), 2},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.field);
        EXPECT_EQ(c.field->GetVisibility(false, 2, points), c.visibility) << c.field->GetFamily();
    }
    RefPointer<ConnectionField> planar(ConnectionFieldPlanar::CreateFromDescription(m, 3, 2, 2));
    EXPECT_EQ(planar->GetVisibility(false, 0, points), 0u);
}

TEST(ConnectionFieldLoading, TableStartUpMayRunAgain) {
    InitializePlanarConnectionTable();
    InitializeAxleConnectionTable();
    InitializePlanarConnectionTable();
    EXPECT_TRUE(AreConnectionTablesInitialized());
}

}  // namespace
}  // namespace Orvo
