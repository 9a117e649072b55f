#include "engine/main/geometry/geometry_pool_manager.h"

#include <gtest/gtest.h>

namespace geometry_pool_manager_test {

TEST(GeometryPoolManagerTest, TheNewestManagerIsCurrentUntilItIsDestroyed) {
    EXPECT_EQ(NiGeometryPoolManager::GetManager(), nullptr);
    auto* pkFirst = new NiGeometryPoolManager;
    EXPECT_EQ(NiGeometryPoolManager::GetManager(), pkFirst);
    auto* pkSecond = new NiGeometryPoolManager;
    EXPECT_EQ(NiGeometryPoolManager::GetManager(), pkSecond);
    // Destroying the older manager leaves the current one in place.
    delete pkFirst;
    EXPECT_EQ(NiGeometryPoolManager::GetManager(), pkSecond);
    delete pkSecond;
    EXPECT_EQ(NiGeometryPoolManager::GetManager(), nullptr);
}

TEST(GeometryPoolManagerTest, DefaultsPoolNothing) {
    NiGeometryPoolManager kManager;
    auto* pkSomePool = reinterpret_cast<NiGeometryPool*>(&kManager);
    EXPECT_EQ(kManager.CreatePool(1), nullptr);
    EXPECT_TRUE(kManager.IsPoolEmpty(nullptr));
    EXPECT_TRUE(kManager.IsPoolEmpty(pkSomePool));
    EXPECT_FALSE(kManager.DestroyPool(nullptr));
    EXPECT_FALSE(kManager.DestroyPool(pkSomePool));
    EXPECT_FALSE(kManager.AddToPool(pkSomePool, nullptr));
    EXPECT_FALSE(kManager.AddGeometryToPool(pkSomePool, nullptr, nullptr));
    EXPECT_FALSE(kManager.RemoveFromPool(nullptr));
    EXPECT_FALSE(kManager.RemoveGeometryFromPool(nullptr, nullptr));
}

}  // namespace geometry_pool_manager_test
