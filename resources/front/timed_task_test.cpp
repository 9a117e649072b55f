#include "resources/front/timed_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/locale_testutil.h"
#include "client/core/locale/localizer.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/ui/fake_ui_testutil.h"
#include "resources/front/out_of_disk_space.h"
#include "resources/front/resources_testutil.h"

namespace {

class CountingTask : public TimedTask {
public:
    std::uint32_t Run() override { return 0; }
};

TEST(TimedTaskTest, BaseDefaults) {
    CountingTask task;
    EXPECT_EQ(task.m_ownerId, 0u);
    EXPECT_TRUE(task.m_name.empty());
    EXPECT_EQ(task.m_cancelled, 0);
    EXPECT_EQ(task.m_groupMask, 0u);
    EXPECT_EQ(task.Cancel(), 1u);
}

std::u16string WideMember(const ui::KitValue& argument, const char* name) {
    ui::KitValue member;
    EXPECT_TRUE(argument.GetMember(name, &member)) << name;
    return member.GetWString();
}

class OutOfDiskSpaceTaskTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&m_ui)); }
    void TearDown() override { ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_UI); }

    FakeUIInterface m_ui;
};

TEST_F(OutOfDiskSpaceTaskTest, RunOpensTheMessageBoxOnceAndFinishes) {
    // A phrase for the key: the identifier stays the key whatever the text.
    resources_test::ScratchFolder folder;
    folder.WriteFile("locale.xml",
                     LocaleMLDocument({"en_US"}, {{"UI_OUT_OF_DISK_SPACE", {{"en_US", "Disk full!"}}}}));
    ASSERT_TRUE(Localizer::Get()->LoadLocaleFile(folder.Wide("locale.xml").c_str(), nullptr));

    OutOfDiskSpaceTask task;
    EXPECT_EQ(task.Run(), 1u);
    EXPECT_EQ(task.Cancel(), 1u);  // runs it again
    ASSERT_EQ(m_ui.calls.size(), 2u);
    const auto& call = m_ui.calls[0];
    EXPECT_EQ(call.function, "ToggleMessageBox");
    EXPECT_EQ(call.movie, "HUD");
    EXPECT_EQ(WideMember(call.argument, "text"), u"Disk full!");
    EXPECT_EQ(WideMember(call.argument, "strIdentifier"), u"UI_OUT_OF_DISK_SPACE");
    ui::KitValue member;
    ASSERT_TRUE(call.argument.GetMember("visible", &member));
    EXPECT_TRUE(member.GetBool());
    ASSERT_TRUE(call.argument.GetMember("callbackMessage", &member));
    EXPECT_EQ(member.GetString(), "OutOfDiskSpace");
}

TEST(OutOfDiskSpaceTest, QueuesTheRecordsInOrder) {
    std::vector<std::pair<std::uint32_t, std::unique_ptr<InterfaceMessage>>> queued;
    const auto queue = [&queued](std::uint32_t index, InterfaceMessage* record) {
        queued.emplace_back(index, record);
    };
    QueueOutOfDiskSpaceRecords(queue);
    QueueOutOfDiskSpaceRecords(queue);  // a second event: a second task of its own

    const std::pair<std::uint32_t, std::uint32_t> expected[] = {
        {15, 10074}, {15, 10074}, {6, 3000}, {6, 3083}, {10, 8006}, {4, 5022},
    };
    ASSERT_EQ(queued.size(), 12u);
    for (std::size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i].first, expected[i % 6].first) << i;
        EXPECT_EQ(queued[i].second->m_id, expected[i % 6].second) << i;
    }
    EXPECT_EQ(static_cast<RenderMessage10074*>(queued[0].second.get())->m_flag, 1);
    EXPECT_EQ(static_cast<CameraMessage*>(queued[2].second.get())->m_cameraSlot, 8);
    EXPECT_EQ(static_cast<CameraMessage*>(queued[3].second.get())->m_cameraSlot, 8);
    const auto* network = static_cast<NetworkRequest8006*>(queued[4].second.get());
    EXPECT_TRUE(network->m_flag);
    EXPECT_TRUE(network->m_text.empty());

    auto* first = static_cast<ScheduleTimedTaskRequest*>(queued[5].second.get());
    auto* second = static_cast<ScheduleTimedTaskRequest*>(queued[11].second.get());
    EXPECT_EQ(first->m_delay, 1.5f);
    ASSERT_NE(first->m_task, nullptr);
    ASSERT_NE(second->m_task, nullptr);
    EXPECT_NE(first->m_task, second->m_task);
    EXPECT_NE(dynamic_cast<OutOfDiskSpaceTask*>(first->m_task), nullptr);
    // The game-object interface would own the tasks from here.
    delete first->m_task;
    delete second->m_task;
}

}  // namespace
