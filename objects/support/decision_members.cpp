#include "objects/support/decision_members.h"

#include <algorithm>

float ItemFloatProperty(bool firstFlag, bool secondFlag) {
    if (firstFlag) return 0.77f;
    return secondFlag ? 0.4f : 0.0f;
}

float PropertyManagementFloatProperty(bool flag) { return flag ? 0.25f : 0.9f; }

bool IsPhysicsFree(bool firstBlock, bool secondBlock) { return !firstBlock && !secondBlock; }

bool CanAct(const bool (&blockingFlags)[5]) {
    return std::none_of(std::begin(blockingFlags), std::end(blockingFlags), [](bool flag) { return flag; });
}

std::uint32_t InventoryIndexedValue(const std::vector<std::uint32_t>& values, std::size_t index) {
    return index < values.size() ? values[index] : 1u;
}

void SortActivityRewards(std::vector<ActivityRewardRow>& rows) {
    std::sort(rows.begin(), rows.end(), [](const ActivityRewardRow& a, const ActivityRewardRow& b) {
        return a.m_activityRating < b.m_activityRating;
    });
}
