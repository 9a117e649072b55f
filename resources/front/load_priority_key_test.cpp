#include "resources/front/load_priority_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

LoadPriorityKey Key(float priority, NiPoint3 position, std::int64_t scene = -1) {
    LoadPriorityKey key;
    key.Set(position, priority);
    key.scene = MakeSceneId(scene);
    return key;
}

TEST(LoadPriorityKeyTest, DefaultsAndSet) {
    LoadPriorityKey key;
    EXPECT_EQ(key.priority, 0.1f);
    EXPECT_EQ(key.position, NiPoint3(0, 0, 0));
    EXPECT_EQ(key.scene, SceneId::kDefault);
    key.scene = MakeSceneId(3);
    key.Set(NiPoint3(1, 2, 3), 5.0f);
    EXPECT_EQ(key.priority, 5.0f);
    EXPECT_EQ(key.position, NiPoint3(1, 2, 3));
    EXPECT_EQ(SceneNumber(key.scene), 3u);  // untouched
}

TEST(LoadPriorityKeyTest, OrderByPriorityThenHorizontalDistance) {
    const LoadPriorityKeyOrder order(NiPoint3(0, 0, 0));
    struct Row {
        const char* name;
        LoadPriorityKey a, b;
        bool aFirst, bFirst;
    };
    const Row rows[] = {
        {"higher priority first", Key(2, {100, 0, 100}), Key(1, {0, 0, 0}), true, false},
        {"nearer first, height ignored", Key(1, {1, 50, 1}), Key(1, {10, 0, 0}), true, false},
        {"same place, other scenes", Key(1, {3, 3, 3}, 1), Key(1, {3, 3, 3}, 2), false, false},
        {"same distance", Key(1, {3, 0, 4}), Key(1, {5, 0, 0}), false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(order(row.a, row.b), row.aFirst) << row.name;
        EXPECT_EQ(order(row.b, row.a), row.bFirst) << row.name;
    }
    // Distance from the reference point, not from the origin.
    const LoadPriorityKeyOrder away(NiPoint3(10, 0, 0));
    EXPECT_TRUE(away(Key(1, {10, 0, 1}), Key(1, {0, 0, 0})));
}

TEST(LoadPriorityKeyTest, EqualityCountsTheSceneNumber) {
    EXPECT_EQ(Key(1, {3, 3, 3}, 1), Key(1, {3, 3, 3}, 1));
    EXPECT_NE(Key(1, {3, 3, 3}, 1), Key(1, {3, 3, 3}, 2));
    EXPECT_NE(Key(1, {3, 3, 3}), Key(2, {3, 3, 3}));
    EXPECT_NE(Key(1, {3, 3, 3}), Key(1, {3, 3, 4}));
    LoadPriorityKey nan;
    nan.priority = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(nan, nan);
}

TEST(LoadPriorityKeyTest, NaNPrioritiesAreFilteredBeforeOrdering) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Raw NaN keys compare false both ways.
    LoadPriorityKey raw;
    raw.priority = nan;
    const LoadPriorityKeyOrder order;
    EXPECT_FALSE(order(raw, Key(1, {0, 0, 0})));
    EXPECT_FALSE(order(Key(1, {0, 0, 0}), raw));

    // Through Set a NaN becomes the default priority, and the order stays a
    // strict weak order: sorting and ordered maps behave.
    EXPECT_EQ(Key(nan, {0, 0, 0}).priority, kDefaultLoadPriority);
    EXPECT_EQ(SanitizeLoadPriority(nan), kDefaultLoadPriority);
    EXPECT_EQ(SanitizeLoadPriority(3.0f), 3.0f);
    std::vector<LoadPriorityKey> keys;
    for (int i = 0; i < 40; ++i) {
        keys.push_back(Key(i % 3 == 0 ? nan : static_cast<float>(i % 5) * 0.05f,
                           NiPoint3(static_cast<float>(i % 7), 0, static_cast<float>(i % 4))));
    }
    for (const auto& a : keys) {
        EXPECT_FALSE(order(a, a));
        for (const auto& b : keys) {
            if (order(a, b)) {
                EXPECT_FALSE(order(b, a));
            }
            for (const auto& c : keys) {
                if (order(a, b) && order(b, c)) {
                    EXPECT_TRUE(order(a, c));
                }
                const bool abSame = !order(a, b) && !order(b, a);
                const bool bcSame = !order(b, c) && !order(c, b);
                if (abSame && bcSame) {
                    EXPECT_TRUE(!order(a, c) && !order(c, a));
                }
            }
        }
    }
    std::sort(keys.begin(), keys.end(), order);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), order));
    std::map<LoadPriorityKey, int, LoadPriorityKeyOrder> queue(order);
    for (const auto& key : keys) ++queue[key];
    int total = 0;
    for (const auto& [key, count] : queue) total += count;
    EXPECT_EQ(total, 40);
}

}  // namespace
