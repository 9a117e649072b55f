// The remaining component records, the decision members, the registered
// caches, the blueprint registry and the handler-owning component base.
#include "objects/support/component_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/support/blueprint_registry.h"
#include "objects/support/component_base_with_handlers.h"
#include "objects/support/decision_members.h"
#include "objects/support/registered_cache.h"

namespace {

// A class-wide cache as the component classes keep them.
class CountingCache : public RegisteredCache {
public:
    void Reset() override {
        m_values.clear();
        ++m_resets;
    }
    std::vector<int> m_values{1, 2, 3};
    int m_resets = 0;
};

class PlaqueLikeComponent : public ComponentBaseWithHandlers {
public:
    std::uint32_t GetComponentType() const override { return 0; }
    std::uint32_t GetComponentSize() const override { return sizeof(PlaqueLikeComponent); }
};

}  // namespace

TEST(ComponentRecords, Defaults) {
    const PetAbilityRecord ability;
    EXPECT_EQ(ability.m_abilityName, -1);
    EXPECT_EQ(ability.m_imaginationCost, 0);
    const InteractionIconState icon;
    EXPECT_EQ(icon.m_scale, 1.0f);
    EXPECT_EQ(icon.m_icon, -1);
    EXPECT_EQ(icon.m_image, -1);
    const DeletionRestrictionRecord restriction;
    EXPECT_FALSE(restriction.m_restricted);
    EXPECT_EQ(restriction.m_checkType, 6);
    const TamingBrickRecord brick;
    EXPECT_EQ(brick.m_brick, -1);
    const CelebrationParametersRecord celebration;
    EXPECT_EQ(celebration.m_template, -1);
    EXPECT_EQ(celebration.m_icon, -1);
    const SkinnedRenderLodRecord lod;
    EXPECT_EQ(lod.m_last, -1.0f);
    EXPECT_EQ(lod.m_numbers[4], 0.0f);
}

TEST(DecisionMembers, Values) {
    EXPECT_EQ(ItemFloatProperty(true, true), 0.77f);
    EXPECT_EQ(ItemFloatProperty(false, true), 0.4f);
    EXPECT_EQ(ItemFloatProperty(false, false), 0.0f);
    EXPECT_EQ(PropertyManagementFloatProperty(true), 0.25f);
    EXPECT_EQ(PropertyManagementFloatProperty(false), 0.9f);
    EXPECT_TRUE(IsPhysicsFree(false, false));
    EXPECT_FALSE(IsPhysicsFree(false, true));
    EXPECT_TRUE(CanAct({false, false, false, false, false}));
    EXPECT_FALSE(CanAct({false, false, false, false, true}));
    EXPECT_EQ(InventoryIndexedValue({4, 5}, 1), 5u);
    EXPECT_EQ(InventoryIndexedValue({4, 5}, 2), 1u);

    std::vector<ActivityRewardRow> rows = {{1, 30}, {2, -5}, {3, 10}};
    SortActivityRewards(rows);
    EXPECT_EQ(rows[0].m_rewardIndex, 2);
    EXPECT_EQ(rows[2].m_rewardIndex, 1);
}

TEST(RegisteredCache, EveryCacheIsEmptyAfterAResetAndANewOneRegisters) {
    auto first = std::make_unique<CountingCache>();
    CountingCache second;
    EXPECT_TRUE(GlobalPointerSet::Get().Contains(first.get()));
    GlobalPointerSet::Get().NotifyAll();
    EXPECT_TRUE(first->m_values.empty());
    EXPECT_TRUE(second.m_values.empty());
    EXPECT_EQ(first->m_resets, 1);

    RegisteredCache* base = first.get();
    first.reset();
    EXPECT_FALSE(GlobalPointerSet::Get().Contains(base));

    CountingCache later;
    EXPECT_TRUE(GlobalPointerSet::Get().Contains(&later));
    EXPECT_FALSE(later.m_values.empty());
    GlobalPointerSet::Get().NotifyAll();
    EXPECT_TRUE(later.m_values.empty());
    EXPECT_EQ(second.m_resets, 2);
}

TEST(BlueprintRegistry, OneProcessWideInstance) {
    BlueprintRegistry& registry = BlueprintRegistry::Get();
    EXPECT_EQ(&registry, &BlueprintRegistry::Get());
    registry.Blueprints()[9].m_iconReady = true;
    registry.UserModels()[3].m_blueprintId = 9;
    EXPECT_TRUE(BlueprintRegistry::Get().Blueprints().at(9).m_iconReady);
    registry.Clear();
    EXPECT_TRUE(registry.Blueprints().empty());
    EXPECT_TRUE(registry.UserModels().empty());
}

TEST(ComponentBaseWithHandlers, MadeInCodeWithoutOwnerOrHandlers) {
    PlaqueLikeComponent component;
    EXPECT_EQ(component.GetComponentId(), -1);
    EXPECT_EQ(component.GetOwner(), nullptr);
    EXPECT_TRUE(component.OwnHandlers().empty());
}
