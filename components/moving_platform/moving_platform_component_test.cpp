#include "components/moving_platform/moving_platform_component.h"

#include <gtest/gtest.h>

#include "objects/component_identity.h"

TEST(MovingPlatformComponent, EachKindOnceAndOnlyIntoAnEmptyOutput) {
    MovingPlatformComponent platform;
    PlatformSubcomponent* mover = nullptr;
    ASSERT_TRUE(platform.CreateSubcomponent(4, mover));
    ASSERT_NE(mover, nullptr);

    PlatformSubcomponent* second = nullptr;
    EXPECT_FALSE(platform.CreateSubcomponent(4, second));
    EXPECT_EQ(second, nullptr);
    ComponentSubHandler* held = nullptr;
    ASSERT_TRUE(platform.FindSubHandler(4, held));
    EXPECT_EQ(held, mover);

    // An output already set is refused before anything is made.
    PlatformSubcomponent* taken = mover;
    EXPECT_FALSE(platform.CreateSubcomponent(5, taken));
    EXPECT_FALSE(platform.FindSubHandler(5, held));

    PlatformSubcomponent* simple = nullptr;
    PlatformSubcomponent* rotater = nullptr;
    PlatformSubcomponent* none = nullptr;
    EXPECT_TRUE(platform.CreateSubcomponent(5, simple));
    EXPECT_TRUE(platform.CreateSubcomponent(6, rotater));
    EXPECT_FALSE(platform.CreateSubcomponent(7, none));
    EXPECT_EQ(platform.GetSubHandlerCount(), 3u);
    EXPECT_EQ(simple->GetSize(), sizeof(PlatformSimpleMover));

    // A removed kind can be made again.
    ASSERT_TRUE(platform.RemoveSubHandler(4));
    PlatformSubcomponent* again = nullptr;
    EXPECT_TRUE(platform.CreateSubcomponent(4, again));
}

TEST(MovingPlatformComponent, TypeOfTheIdentityTable) {
    EXPECT_EQ(MovingPlatformComponent().GetComponentType(), ComponentTypeOfClass("MovingPlatformComponent"));
}
