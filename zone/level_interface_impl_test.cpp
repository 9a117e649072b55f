// The level implementation's own queue: order, and who frees posted messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/time.h"
#include "zone/level_interface_impl.h"
#include "zone/zone_testutil.h"

namespace {

class FixedClockLevelQueue : public ::testing::Test {
protected:
    void SetUp() override {
        win::SetPerformanceCounterOverride([this] { return m_now; });
    }
    void TearDown() override { win::SetPerformanceCounterOverride({}); }

    std::int64_t m_now = 1000;
};

TEST_F(FixedClockLevelQueue, HigherPriorityFirstThenEarlierPosting) {
    int destroyed = 0;
    LevelInterfaceImpl impl;
    struct Post {
        float priority;
        std::int64_t time;
        std::uint32_t id;
    };
    const Post posts[] = {{1.0f, 10, 1}, {5.0f, 30, 2}, {1.0f, 5, 3}, {5.0f, 20, 4}, {1.0f, 5, 5}};
    for (const Post& p : posts) {
        m_now = p.time;
        impl.PostMessage(p.priority, new CountedTestMessage(p.id, &destroyed));
    }
    std::vector<std::uint32_t> order;
    while (InterfaceMessage* message = impl.PopMessage()) {
        order.push_back(message->m_id);
        delete message;  // a popped message is the popper's
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{4, 2, 3, 5, 1}));
    EXPECT_EQ(destroyed, 5);
}

TEST_F(FixedClockLevelQueue, DestructionFreesQueuedMessagesExactlyOnce) {
    int destroyed = 0;
    InterfaceMessage* popped = nullptr;
    {
        LevelInterfaceImpl impl;
        for (std::uint32_t id = 0; id < 4; ++id)
            impl.PostMessage(1.0f, new CountedTestMessage(7000 + id, &destroyed));
        popped = impl.PopMessage();
        ASSERT_NE(popped, nullptr);
        EXPECT_EQ(impl.m_queue.Size(), 3u);
    }
    EXPECT_EQ(destroyed, 3);  // the three still queued, not the popped one
    delete popped;
    EXPECT_EQ(destroyed, 4);
}

TEST_F(FixedClockLevelQueue, NullIsIgnored) {
    LevelInterfaceImpl impl;
    impl.PostMessage(1.0f, nullptr);
    EXPECT_TRUE(impl.m_queue.Empty());
}

TEST_F(FixedClockLevelQueue, DeletedThroughItsBase) {
    int destroyed = 0;
    std::unique_ptr<ZatInterfaceBase> base = std::make_unique<LevelInterfaceImpl>();
    static_cast<LevelInterfaceImpl*>(base.get())->PostMessage(2.0f, new CountedTestMessage(1, &destroyed));
    base.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
