// The components built so far report the types of the identity table.
#include <gtest/gtest.h>

#include "components/brick_build_mode/brick_build_mode_component.h"
#include "components/player_ui/player_ui_component.h"
#include "components/skill_selection/skill_selection_component.h"
#include "objects/component_identity.h"

namespace {

TEST(ComponentTypes, BuiltComponentsMatchTheIdentityTable) {
    EXPECT_EQ(PlayerUIComponent(nullptr).GetComponentType(), ComponentTypeOfClass("PlayerUIComponent"));
    EXPECT_EQ(PlayerUIComponentBase::kComponentType, ComponentTypeOfClass("PlayerUIComponentBase"));
    EXPECT_EQ(BrickBuildModeComponent(nullptr, -1).GetComponentType(),
              ComponentTypeOfClass("BrickBuildModeComponent"));
    EXPECT_EQ(SkillSelectionComponent(nullptr, -1).GetComponentType(),
              ComponentTypeOfClass("SkillSelectionComponent"));
    EXPECT_EQ(SkillSelectionComponentBase::kComponentType,
              ComponentTypeOfClass("SkillSelectionComponentBase"));
}

}  // namespace
