// The component identity table.
#include <gtest/gtest.h>

#include "objects/component_identity.h"

namespace {

TEST(ComponentIdentity, SharedTypesAndGaps) {
    for (const char* name :
         {"ZatBaseRacingControlComponent", "ZatRacingControlComponent", "ZatGateRushControlComponent"})
        EXPECT_EQ(ComponentTypeOfClass(name), 71u) << name;
    EXPECT_EQ(ComponentTypeOfClass("ZatInventoryComponent_Common"), 17u);
    EXPECT_EQ(ComponentTypeOfClass("ZatInventoryComponent_Client"), 17u);
    EXPECT_EQ(ComponentTypeOfClass("ChatBubbleComponent"), 80u);
    EXPECT_EQ(ComponentTypeOfClass("PlayerChatComponent"), 80u);
    EXPECT_EQ(ComponentTypeOfClass("PhysicsComponent"), 0u);
    for (std::uint32_t gap : {14u, 15u, 53u, 63u, 66u, 101u, 103u, 112u})
        EXPECT_EQ(FindComponentIdentity(gap), nullptr);
    EXPECT_EQ(GetComponentIdentities().size(), 95u);
    std::uint32_t previous = 0;
    for (const ComponentIdentity& row : GetComponentIdentities()) {
        EXPECT_GT(row.type, previous);
        EXPECT_LE(row.type, 116u);
        previous = row.type;
    }
}

}  // namespace
