// What every family answers for fields of another family, and the defaults
// the families keep.
#include <gtest/gtest.h>

#include <vector>

#include "BKR/Source/Connectivity/connection_field_gear.h"
#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Connectivity/connection_field_point.h"
#include "BKR/Source/Connectivity/connection_field_rail.h"

namespace Orvo {
namespace {

std::vector<RefPointer<ConnectionField>> OneOfEachFamily() {
    const Matrix3D m;
    return {RefPointer<ConnectionField>(ConnectionFieldPlanar::CreateFromDescription(m, 3, 2, 2)),
            RefPointer<ConnectionField>(
                ConnectionFieldHinge::CreateFromDescription(m, 2, false, false, 0, 0, 0, 0)),
            RefPointer<ConnectionField>(
                ConnectionFieldAxle::CreateFromDescription(m, 2, 0.8f, false, false, false, false)),
            RefPointer<ConnectionField>(ConnectionFieldBall::CreateFromDescription(m, 2)),
            RefPointer<ConnectionField>(ConnectionFieldFixed::CreateFromDescription(m, 2, 0)),
            RefPointer<ConnectionField>(ConnectionFieldRail::CreateFromDescription(m, 2, 0.8f)),
            RefPointer<ConnectionField>(
                ConnectionFieldSlider::CreateFromDescription(m, 2, 0.8f, false, false, false, 0, 0, 0)),
            RefPointer<ConnectionField>(ConnectionFieldGear::CreateFromDescription(m, 3, 8, 0.5f))};
}

TEST(ConnectionFieldFamilies, FamilyCodesAndNoCrossFamilyConnections) {
    const auto fields = OneOfEachFamily();
    for (std::uint32_t i = 0; i < fields.size(); ++i) {
        ASSERT_TRUE(fields[i]) << i;
        EXPECT_EQ(fields[i]->GetFamily(), i);
        for (std::uint32_t j = 0; j < fields.size(); ++j) {
            if (i == j) continue;
            ConnectionInfo info;
            EXPECT_FALSE(fields[i]->IsCompatible(fields[j])) << i << "/" << j;
            EXPECT_EQ(fields[i]->TestConnection(Matrix3D(), fields[j], Matrix3D(), &info), 0u)
                << i << "/" << j;
            float distance = 0.0f;
            Matrix3D placement;
            EXPECT_EQ(fields[i]->Snap(Matrix3D(), fields[j], Matrix3D(), 10.0f, distance, placement), 0u);
        }
    }
}

TEST(ConnectionFieldFamilies, PickAndCheckDefaults) {
    const auto fields = OneOfEachFamily();
    // Gear, rail, slider and hinge pick nothing; only hinge rates its points 0.
    for (std::uint32_t family : {kFamilyGear, kFamilyRail, kFamilySlider, kFamilyHinge}) {
        float distance = 0.0f;
        std::uint32_t index = 0;
        Matrix3D placement;
        EXPECT_FALSE(fields[family]->PickPoint(Matrix3D(), Vector3(0, 0.1f, 5), Vector3(0, 0, -1), 100.0f,
                                               distance, index, placement))
            << family;
    }
    for (std::uint32_t family = 0; family < kFamilyCount; ++family) {
        ConnectionField::CheckEntry entry;
        EXPECT_EQ(fields[family]->CheckConnectionPoints(false, 1, &entry), family == kFamilyHinge ? 0u : 2u)
            << family;
        float angle = 7.0f;
        if (family != kFamilyAxle) {
            EXPECT_EQ(fields[family]->MeasureAlignment(Matrix3D(), fields[family], Matrix3D(),
                                                       Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(), angle),
                      0u);
            EXPECT_EQ(angle, 7.0f);
        }
    }
}

}  // namespace
}  // namespace Orvo
