#pragma once
// The one-line members of component classes whose values carry decisions,
// for the classes to answer with.
#include <cstddef>
#include <cstdint>
#include <vector>

// ItemComponent's float property: 0.77 with its first flag, else 0.4 with its
// second, else 0.0.
float ItemFloatProperty(bool firstFlag, bool secondFlag);
// PropertyManagementComponent's float property: 0.25 with its flag, else 0.9.
float PropertyManagementFloatProperty(bool flag);
// Physics classes: free when neither blocking flag is set.
bool IsPhysicsFree(bool firstBlock, bool secondBlock);
// Components of subsystems 10 and 14: may act only when none of the five
// blocking flags is set.
bool CanAct(const bool (&blockingFlags)[5]);
// RenderComponent's three constant kinds.
inline constexpr std::uint32_t kRenderComponentKinds[3] = {1, 2, 3};
// The inventory's per-slot values: the element, or 1 past the end.
std::uint32_t InventoryIndexedValue(const std::vector<std::uint32_t>& values, std::size_t index);

// A row of "ActivityRewards" as the activity code keeps it, sorted by
// ascending "activityRating" (equal ratings in no defined order).
struct ActivityRewardRow {
    std::int32_t m_rewardIndex = 0;     // "ActivityRewardIndex"
    std::int32_t m_activityRating = 0;  // "activityRating"
    std::int32_t m_lootMatrix = 0;      // "LootMatrixIndex"
    std::int32_t m_currencyIndex = 0;   // "CurrencyIndex"
};
void SortActivityRewards(std::vector<ActivityRewardRow>& rows);
