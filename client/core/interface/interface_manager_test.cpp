#include "client/core/interface/interface_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/core/interface/interface_message.h"
#include "client/core/interface/test_interface_testutil.h"
#include "client/core/interface/zat_interface.h"
#include "platform/win/time.h"

namespace {

class InterfaceManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAllSlots(); }
    void TearDown() override { ClearAllSlots(); }
    ZatInterfaceManager& manager = *ZatInterfaceManager::Get();
};

TEST_F(InterfaceManagerTest, RegisterFillsTheReportedSlotAndRefusesATakenOne) {
    std::vector<std::string> log;
    RecordingInterface first(4, log), second(4, log);
    EXPECT_TRUE(manager.RegisterInterface(&first));
    EXPECT_FALSE(manager.RegisterInterface(&second));
    EXPECT_EQ(manager.GetInterface(4), &first);
    EXPECT_EQ(manager.RemoveInterface(4), &first);
    EXPECT_EQ(manager.GetInterface(4), nullptr);

    // Removing an empty slot hands back the null interface; the slot stays usable.
    EXPECT_EQ(manager.RemoveInterface(9), &NullInterface::Instance());
    RecordingInterface nine(9, log);
    EXPECT_TRUE(manager.RegisterInterface(&nine));
}

TEST_F(InterfaceManagerTest, EmptyAndOutOfRangeSlotsAnswerFalseAndDeletePosts) {
    EXPECT_EQ(manager.GetInterface(12), nullptr);
    InterfaceMessage sent(14001);
    EXPECT_FALSE(manager.Dispatch(12, &sent));
    EXPECT_FALSE(manager.Dispatch(99, &sent));

    int deleted = 0;
    manager.PostMessage(12, 1.0f, new CountedMessage(1, deleted));
    EXPECT_EQ(deleted, 1);
    manager.PostMessage(40, 1.0f, new CountedMessage(1, deleted));
    EXPECT_EQ(deleted, 2);
}

TEST_F(InterfaceManagerTest, DispatchLeavesTheMessageWithTheSender) {
    std::vector<std::string> log;
    RecordingInterface game(4, log);
    ASSERT_TRUE(manager.RegisterInterface(&game));
    int deleted = 0;
    {
        CountedMessage onStack(5004, deleted);
        EXPECT_TRUE(manager.Dispatch(4, &onStack));
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(game.handled, std::vector<std::uint32_t>{5004});
}

TEST_F(InterfaceManagerTest, PostedMessagesAreDeletedExactlyOnceByTheirReceiver) {
    int deleted = 0;
    {
        std::vector<std::string> log;
        RecordingInterface game(4, log);
        ASSERT_TRUE(manager.RegisterInterface(&game));
        for (int i = 0; i < 3; ++i) manager.PostMessage(4, 1.0f, new CountedMessage(5000 + i, deleted));
        InterfaceMessage* m = game.PopMessage();
        ASSERT_NE(m, nullptr);
        delete m;
        EXPECT_EQ(deleted, 1);
        manager.RemoveInterface(4);
    }
    // The interface's destruction deleted the two still queued.
    EXPECT_EQ(deleted, 3);
}

TEST_F(InterfaceManagerTest, StartupRunAndShutdownFollowSlotOrder) {
    std::vector<std::string> log;
    RecordingInterface render(15, log), cfg(0, log), ui(14, log), game(4, log);
    for (auto* i : {&render, &cfg, &ui, &game}) ASSERT_TRUE(manager.RegisterInterface(i));

    manager.Startup();
    manager.PostStartup();
    manager.Run(1234, 0.5f);
    manager.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"Startup 0", "Startup 4", "Startup 14", "Startup 15",  //
                                             "PostStartup 0", "PostStartup 4", "PostStartup 14",
                                             "PostStartup 15",                      //
                                             "Run 0", "Run 4", "Run 14", "Run 15",  //
                                             "Shutdown 14", "Shutdown 4", "Shutdown 0", "Shutdown 15"}));
    EXPECT_EQ(render.lastGameTime, 1234u);
    EXPECT_EQ(render.lastDelta, 0.5f);
}

TEST_F(InterfaceManagerTest, CollectInfoOfEmptySlotsIsEmptyAndInterfacesAppendInOrder) {
    EXPECT_EQ(manager.CollectInfo(), u"");
    EXPECT_GE(manager.CollectInfo().capacity(), kInfoTextLimit);  // reserved when made
    std::vector<std::string> log;
    RecordingInterface ui(14, log), cfg(0, log);
    ui.info = u"ui line";
    cfg.info = u"cfg line";
    manager.RegisterInterface(&ui);
    manager.RegisterInterface(&cfg);
    EXPECT_EQ(manager.CollectInfo(), u"cfg line\nui line\n");
    EXPECT_EQ(std::u16string(GetCrashReportInfo()), u"cfg line\nui line\n");
}

// Priority first (greater first), then post time; not-a-number priorities last.
TEST(MessageQueueOrder, PriorityThenPostTimeWithNaNLowest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float priority;
        std::int64_t postTime;
        std::uint32_t id;
    };
    const std::vector<Case> posted = {
        {0.65f, 10, 1}, {nan, 1, 2}, {1.1f, 20, 3}, {0.65f, 5, 4}, {2.0f, 30, 5}, {nan, 0, 6}, {0.0f, 0, 7},
    };
    MessageQueue queue;
    for (const auto& c : posted) queue.Push({c.priority, c.postTime, new InterfaceMessage(c.id)});
    std::vector<std::uint32_t> order;
    while (InterfaceMessage* m = queue.Pop()) {
        order.push_back(m->m_id);
        delete m;
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{5, 3, 4, 1, 7, 6, 2}));
}

TEST(MessageQueueOrder, EqualPrioritiesComeOutInPostingOrder) {
    std::vector<std::string> log;
    RecordingInterface iface(3, log);
    win::ManualPerformanceCounter counter(100);
    iface.PostMessage(0.65f, new InterfaceMessage(1));
    iface.PostMessage(1.1f, new InterfaceMessage(2));
    iface.PostMessage(0.65f, new InterfaceMessage(3));  // same post time as the first
    counter.Advance(1);
    iface.PostMessage(0.65f, new InterfaceMessage(4));
    std::vector<std::uint32_t> order;
    while (InterfaceMessage* m = iface.PopMessage()) {
        order.push_back(m->m_id);
        delete m;
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 1, 3, 4}));
}

TEST(MessageQueueOrder, ComparisonIsAStrictWeakOrderingWithNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TimedMessage a{nan, 1, nullptr, 0}, b{1.0f, 2, nullptr, 1};
    EXPECT_FALSE(ComesBefore(a, b));
    EXPECT_TRUE(ComesBefore(b, a));
    EXPECT_FALSE(ComesBefore(a, a));
}

struct AppendCase {
    std::size_t existing;
    std::size_t line;
    bool appended;
};

class AppendInfoTextLimit : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendInfoTextLimit, RefusesLinesThatWouldPassTheLimit) {
    const AppendCase c = GetParam();
    std::u16string text(c.existing, u'a');
    const std::u16string line(c.line, u'b');
    EXPECT_EQ(AppendInfoText(text, line.c_str()), c.appended);
    EXPECT_EQ(text.size(), c.appended ? c.existing + c.line + 1 : c.existing);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendInfoTextLimit,
                         ::testing::Values(AppendCase{31990, 20, false}, AppendCase{31990, 10, true},
                                           AppendCase{0, 0, true}, AppendCase{32000, 0, true},
                                           AppendCase{32000, 1, false}));

TEST(AppendInfo, NullLineAndEmptyFormatAreRefused) {
    std::u16string text = u"x";
    EXPECT_FALSE(AppendInfoText(text, nullptr));
    EXPECT_FALSE(AppendInfoLine(text, nullptr));
    EXPECT_FALSE(AppendInfoLine(text, u""));
    EXPECT_EQ(text, u"x");
}

TEST(AppendInfo, FormatsWideAndNarrowArgumentsAndCutsLongLines) {
    std::u16string text;
    EXPECT_TRUE(AppendInfoLine(text, u"%s=%d (%S)", u"slot", 15, "render"));
    EXPECT_EQ(text, u"slot=15 (render)\n");
    text.clear();
    const std::u16string longLine(5000, u'z');
    EXPECT_TRUE(AppendInfoLine(text, u"%s", longLine.c_str()));
    EXPECT_EQ(text.size(), kInfoLineBufferSize);  // 2047 characters and the line feed
}

}  // namespace
