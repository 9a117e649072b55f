// The timed-task queue on its own: clock, due order, named tasks, cancels,
// clearing and the queue's log lines.
#include "objects/timed_task_scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/log_capture_testutil.h"
#include "messages/message_event.h"
#include "messages/messages_0000.h"
#include "objects/timed_task_probe_testutil.h"

namespace {

const std::string kShortTimerLogLine =
    "TIMER ERROR----------------------\n Added a timer that's shorter than 0.100000 seconds.  This may fire "
    "in the "
    "same frame";
const std::string kManyTimersLogLine =
    "WARNING:  Way too many timers are active.  Maybe a script is stuck in a loop, creating timers?";

int CountTimerLogLines(const LoggerCapture& capture, const std::string& text) {
    int count = 0;
    for (const auto& line : capture.Lines()) {
        if (line.level == 3 && line.text == text) ++count;
    }
    return count;
}

class TimedTaskSchedulerTest : public ::testing::Test {
protected:
    ProbeTask* Add(float seconds, const std::string& label, std::uint64_t owner = 0,
                   const std::string& name = {}, std::uint32_t mask = 0) {
        auto* task = new ProbeTask(journal, label, owner, name, mask);
        queue.AddTask(seconds, task);
        return task;
    }

    // Declared before the queue: the queue's destructor still writes into it.
    TaskJournal journal;
    LoggerCapture log;
    TimedTaskScheduler queue;
};

TEST_F(TimedTaskSchedulerTest, FirstRunStartsTheClockAndLaterRunsMoveIt) {
    Add(1.0f, "A");
    queue.RunDueTasks(5000);  // first run: the clock stays at 0
    EXPECT_EQ(queue.Clock(), 0u);
    queue.RunDueTasks(5999);
    EXPECT_EQ(queue.Clock(), 999u);
    EXPECT_TRUE(journal.events.empty());
    queue.RunDueTasks(6000);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"run A", "~A"}));
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

TEST_F(TimedTaskSchedulerTest, DelaysAndTheShortTimerLine) {
    struct Case {
        float seconds;
        bool warns;
        std::uint64_t dueAfterMs;
    };
    const Case cases[] = {
        {0.0f, true, 0},    {0.05f, true, 50},
        {0.1f, false, 100}, {2.5f, false, 2500},
        {0.0019f, true, 1},  // the fraction of a millisecond is dropped
        {-3.0f, true, 0},   {std::numeric_limits<float>::quiet_NaN(), true, 0},
    };
    for (const Case& c : cases) {
        TaskJournal own;
        TimedTaskScheduler fresh;
        log.Clear();
        fresh.RunDueTasks(1000);
        fresh.AddTask(c.seconds, new ProbeTask(own, "T"));
        EXPECT_EQ(CountTimerLogLines(log, kShortTimerLogLine), c.warns ? 1 : 0) << c.seconds;
        if (c.dueAfterMs > 0) {
            fresh.RunDueTasks(static_cast<std::uint32_t>(1000 + c.dueAfterMs - 1));
            EXPECT_EQ(own.Count("run", "T"), 0) << c.seconds;
        }
        fresh.RunDueTasks(static_cast<std::uint32_t>(1000 + c.dueAfterMs));
        EXPECT_EQ(own.Count("run", "T"), 1) << c.seconds;
    }
}

TEST_F(TimedTaskSchedulerTest, EnormousDelayWaitsWithoutOverflow) {
    queue.RunDueTasks(0);
    queue.RunDueTasks(4000000000u);
    Add(std::numeric_limits<float>::max(), "Far");
    Add(std::numeric_limits<float>::infinity(), "Farther");
    queue.RunDueTasks(4000000001u);
    EXPECT_TRUE(journal.events.empty());
    EXPECT_EQ(queue.WaitingCount(), 2u);
}

TEST_F(TimedTaskSchedulerTest, ZeroSecondTimerAddedWhileRunningRunsInTheSameRun) {
    queue.RunDueTasks(0);
    ProbeTask* first = Add(1.0f, "A");
    first->m_onRun = [this](ProbeTask&) {
        Add(0.0f, "B");
        return 1u;
    };
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"run A", "~A", "run B", "~B"}));
    EXPECT_EQ(CountTimerLogLines(log, kShortTimerLogLine), 1);
}

TEST_F(TimedTaskSchedulerTest, TasksRunEarliestFirstAndEqualDueTimesTogether) {
    queue.RunDueTasks(0);
    Add(3.0f, "late");
    Add(1.0f, "twin1");
    Add(1.0f, "twin2");
    Add(2.0f, "middle");
    queue.RunDueTasks(999);
    EXPECT_TRUE(journal.events.empty());
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.Count("run", "twin1"), 1);
    EXPECT_EQ(journal.Count("run", "twin2"), 1);
    EXPECT_EQ(journal.events.size(), 4u);
    queue.RunDueTasks(5000);
    EXPECT_EQ(journal.events[4], "run middle");
    EXPECT_EQ(journal.events[6], "run late");
}

TEST_F(TimedTaskSchedulerTest, GameTimeWrapAdvancesByTheTrueDifference) {
    queue.RunDueTasks(0xFFFFFF00u);
    Add(1.0f, "A");
    queue.RunDueTasks(0x000002E7u);  // 0x100 + 0x2E7 = 999 ms later
    EXPECT_EQ(queue.Clock(), 999u);
    EXPECT_TRUE(journal.events.empty());
    queue.RunDueTasks(0x000002E8u);
    EXPECT_EQ(queue.Clock(), 1000u);
    EXPECT_EQ(journal.Count("run", "A"), 1);
}

TEST_F(TimedTaskSchedulerTest, ManyTimersWarnOnEveryRunUntilSomeComeDue) {
    queue.RunDueTasks(0);
    for (int i = 0; i < 1000; ++i) Add(1.0f, "early");
    queue.RunDueTasks(10);
    EXPECT_EQ(CountTimerLogLines(log, kManyTimersLogLine), 0);  // 1000 is not too many
    Add(2.0f, "late");
    queue.RunDueTasks(20);
    queue.RunDueTasks(30);
    EXPECT_EQ(CountTimerLogLines(log, kManyTimersLogLine), 2);
    queue.RunDueTasks(1000);  // counted before the due ones run
    EXPECT_EQ(CountTimerLogLines(log, kManyTimersLogLine), 3);
    EXPECT_EQ(queue.WaitingCount(), 1u);
    queue.RunDueTasks(1010);
    EXPECT_EQ(CountTimerLogLines(log, kManyTimersLogLine), 3);
}

// Named tasks, with the game-object interface answering the owner's name.
class TimedTaskSchedulerNamesTest : public TimedTaskSchedulerTest {
protected:
    ScopedAnsweringInterface objects{ZAT_MAIN_INTERFACE_GAMEOBJ, [](InterfaceMessage* message) {
                                         if (message->m_id != MessageEventBase::kId) return false;
                                         auto* event = static_cast<MessageEventBase*>(message);
                                         GameMessage& game = event->GetGameMessage();
                                         if (game.messageID != MsgGetName::kId || event->m_target != 7)
                                             return false;
                                         static_cast<MsgGetName&>(game).name = u"Ann\u00E9";
                                         return true;
                                     }};
};

TEST_F(TimedTaskSchedulerNamesTest, SecondTimerOfANameIsRefusedWithTheOwnersName) {
    queue.RunDueTasks(0);
    Add(1.0f, "first", 7, "walk");
    Add(0.5f, "second", 7, "walk");
    Add(1.0f, "other", 8, "walk");  // another object may use the name
    Add(1.0f, "unnamed", 7, "");    // no name: never a duplicate
    Add(1.0f, "unnamed2", 7, "");
    EXPECT_EQ(journal.events, (std::vector<std::string>{"~second"}));
    EXPECT_EQ(CountTimerLogLines(
                  log,
                  "TIMER ERROR-------------------------\nThis object (7, Name: Ann\u00E9) already has a "
                  "timer named: walk"),
              1);
    EXPECT_EQ(queue.WaitingCount(), 4u);
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.Count("run", "first"), 1);
    EXPECT_EQ(journal.Count("run", "other"), 1);
    EXPECT_EQ(journal.Count("run", "second"), 0);
}

TEST_F(TimedTaskSchedulerNamesTest, NameIsFreeAgainOnceItsTimerCameDue) {
    queue.RunDueTasks(0);
    Add(1.0f, "first", 7, "walk");
    queue.RunDueTasks(1000);
    log.Clear();
    Add(1.0f, "again", 7, "walk");
    EXPECT_FALSE(log.Contains("already has a timer"));
    queue.RunDueTasks(2000);
    EXPECT_EQ(journal.Count("run", "again"), 1);
}

TEST_F(TimedTaskSchedulerNamesTest, TaskMayHandItselfOverUnderItsOwnNameFromRun) {
    queue.RunDueTasks(0);
    ProbeTask* countdown = Add(1.0f, "count", 7, "startRace");
    int left = 3;
    countdown->m_onRun = [this, &left](ProbeTask& self) -> std::uint32_t {
        if (--left == 0) return 1;
        queue.AddTask(1.0f, &self);
        return 0;
    };
    for (std::uint32_t t = 1000; t <= 4000; t += 1000) queue.RunDueTasks(t);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"run count", "run count", "run count", "~count"}));
    EXPECT_FALSE(log.Contains("already has a timer"));
}

TEST_F(TimedTaskSchedulerNamesTest, RefusedHandOverOfTheRunningTaskDestroysItAfterRun) {
    queue.RunDueTasks(0);
    ProbeTask* task = Add(1.0f, "A", 7, "walk");
    task->m_onRun = [this](ProbeTask& self) -> std::uint32_t {
        Add(5.0f, "B", 7, "walk");   // takes the name first
        queue.AddTask(1.0f, &self);  // refused: the name is taken
        return 0;
    };
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"run A", "~A"}));
    EXPECT_EQ(queue.WaitingCount(), 1u);
}

TEST_F(TimedTaskSchedulerNamesTest, GetTimeGivesTheSecondsLeft) {
    queue.RunDueTasks(0);
    Add(2.5f, "A", 7, "walk");
    EXPECT_FLOAT_EQ(queue.GetTime(7, "walk"), 2.5f);
    queue.RunDueTasks(1000);
    EXPECT_FLOAT_EQ(queue.GetTime(7, "walk"), 1.5f);
    EXPECT_EQ(queue.GetTime(7, "run"), 0.0f);
    EXPECT_EQ(queue.GetTime(8, "walk"), 0.0f);
    queue.RunDueTasks(2500);
    EXPECT_EQ(queue.GetTime(7, "walk"), 0.0f);
}

TEST_F(TimedTaskSchedulerNamesTest, GetTimeOfADueTaskNotYetRunIsNegative) {
    queue.RunDueTasks(0);
    // Both come due in one run; the earlier runs first and asks after the
    // later one, which is 0.2 s overdue by then.
    Add(0.8f, "late", 7, "walk");
    ProbeTask* early = Add(0.5f, "early", 8, "look");
    float seen = 1.0f;
    early->m_onRun = [this, &seen](ProbeTask&) {
        seen = queue.GetTime(7, "walk");
        return 1u;
    };
    queue.RunDueTasks(1000);
    EXPECT_FLOAT_EQ(seen, -0.2f);
    EXPECT_EQ(journal.Count("run", "late"), 1);

    // A delay beyond every clock stays far ahead.
    Add(std::numeric_limits<float>::infinity(), "never", 7, "far");
    EXPECT_GT(queue.GetTime(7, "far"), 1.0e15f);
}

TEST_F(TimedTaskSchedulerNamesTest, SameWaitingTaskHandedOverAgainKeepsWaiting) {
    queue.RunDueTasks(0);
    ProbeTask* task = Add(1.0f, "A", 7, "walk");
    queue.AddTask(2.0f, task);  // refused, but not destroyed under its entry
    EXPECT_TRUE(log.Contains("already has a timer named: walk"));
    EXPECT_TRUE(journal.events.empty());
    EXPECT_EQ(queue.WaitingCount(), 1u);
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"run A", "~A"}));
}

TEST_F(TimedTaskSchedulerNamesTest, CancelWithMaskZeroTakesOnlyTheNamedTask) {
    queue.RunDueTasks(0);
    Add(1.0f, "smash1", 7, "SpecialDeathSmashTimer", 2);
    Add(1.0f, "walk", 7, "walk", 2);
    Add(1.0f, "other", 8, "SpecialDeathSmashTimer", 2);
    queue.CancelTasks(7, "SpecialDeathSmashTimer", 0);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"cancel smash1"}));
    queue.RunDueTasks(1000);
    // The cancelled task is destroyed at its due time without running.
    EXPECT_EQ(journal.Count("run", "smash1"), 0);
    EXPECT_EQ(journal.Count("~", "smash1"), 1);
    EXPECT_EQ(journal.Count("run", "walk"), 1);
    EXPECT_EQ(journal.Count("run", "other"), 1);
}

TEST_F(TimedTaskSchedulerNamesTest, CancelWithAMaskTakesEveryMatch) {
    queue.RunDueTasks(0);
    Add(1.0f, "bit2", 7, "SpecialDeathSmashTimer", 2);
    Add(1.0f, "bits23", 7, "b", 6);
    Add(1.0f, "bit1", 7, "c", 1);
    Add(1.0f, "named", 7, "wanted", 0);  // matches by name
    Add(1.0f, "other", 8, "d", 2);
    queue.CancelTasks(7, "wanted", 2);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"cancel bit2", "cancel bits23", "cancel named"}));
    // The cancelled names are free again at once.
    log.Clear();
    Add(1.0f, "again", 7, "SpecialDeathSmashTimer", 2);
    EXPECT_FALSE(log.Contains("already has a timer"));
    queue.RunDueTasks(1000);
    for (const char* label : {"bit2", "bits23", "named"}) EXPECT_EQ(journal.Count("run", label), 0) << label;
    for (const char* label : {"bit1", "other", "again"}) EXPECT_EQ(journal.Count("run", label), 1) << label;
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

TEST_F(TimedTaskSchedulerNamesTest, CancelResultDecidesDestructionAtTheDueTime) {
    queue.RunDueTasks(0);
    ProbeTask* kept = Add(1.0f, "kept", 7, "a");
    kept->m_cancelResult = 0;
    ProbeTask* eager = Add(1.0f, "eager", 7, "b");
    eager->m_onCancel = [](ProbeTask& self) { return self.Run(); };  // the effect happens at cancel time
    queue.CancelTasks(7, "a", 0);
    queue.CancelTasks(7, "b", 0);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"cancel kept", "cancel eager", "run eager"}));
    EXPECT_EQ(kept->m_cancelled, 1);
    queue.RunDueTasks(999);
    EXPECT_EQ(journal.events.size(), 3u);  // nothing destroyed before the due time
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.Count("~", "eager"), 1);
    EXPECT_EQ(journal.Count("run", "eager"), 1);
    // A Cancel answering 0 keeps the task out of the queue's hands.
    EXPECT_EQ(journal.Count("~", "kept"), 0);
    delete kept;
}

TEST_F(TimedTaskSchedulerNamesTest, CancelTasksForTakesEveryNamedTaskOfTheOwner) {
    queue.RunDueTasks(0);
    Add(1.0f, "a", 7, "a", 1);
    Add(2.0f, "b", 7, "b");
    Add(1.0f, "unnamed", 7, "");  // not listed under the owner: keeps waiting
    Add(1.0f, "other", 8, "a");
    queue.CancelTasksFor(7);
    queue.CancelTasksFor(9);  // nothing waits for it
    EXPECT_EQ(journal.events, (std::vector<std::string>{"cancel a", "cancel b"}));
    queue.RunDueTasks(2000);
    EXPECT_EQ(journal.Count("run", "unnamed"), 1);
    EXPECT_EQ(journal.Count("run", "other"), 1);
    EXPECT_EQ(journal.Count("~", "a"), 1);
    EXPECT_EQ(journal.Count("~", "b"), 1);
}

TEST_F(TimedTaskSchedulerNamesTest, TaskHandedOverAgainFromItsCancelStaysCancelled) {
    // The Cancel runs the task, which hands itself over for an earlier time
    // than its first hand-over. The new hand-over is discarded unrun and
    // destroys the task; the old one must not touch it any more.
    queue.RunDueTasks(0);
    ProbeTask* task = Add(5.0f, "A", 7, "walk");
    task->m_onRun = [this](ProbeTask& self) -> std::uint32_t {
        queue.AddTask(1.0f, &self);
        return 0;
    };
    task->m_onCancel = [](ProbeTask& self) { return self.Run(); };
    queue.CancelTasks(7, "walk", 0);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"cancel A", "run A"}));
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.events.back(), "~A");
    EXPECT_EQ(queue.GetTime(7, "walk"), 0.0f);
    queue.RunDueTasks(5000);
    EXPECT_EQ(journal.events.size(), 3u);
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

TEST_F(TimedTaskSchedulerNamesTest, TaskHandedOverAgainFromItsCancelIsDestroyedOnceWhateverCancelSays) {
    // The Cancel runs the task, which hands itself over again, and then
    // answers 1 all the same: only the new hand-over may destroy the task.
    queue.RunDueTasks(0);
    ProbeTask* task = Add(5.0f, "A", 7, "walk");
    task->m_onRun = [this](ProbeTask& self) -> std::uint32_t {
        queue.AddTask(1.0f, &self);
        return 0;
    };
    task->m_onCancel = [](ProbeTask& self) {
        self.Run();
        return 1u;
    };
    queue.CancelTasks(7, "walk", 0);
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.Count("~", "A"), 1);
    queue.RunDueTasks(5000);
    EXPECT_EQ(journal.Count("~", "A"), 1);
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

TEST_F(TimedTaskSchedulerNamesTest, ClearAsksCancelOnceAndKeepsEarlierResults) {
    queue.RunDueTasks(0);
    Add(1.0f, "plain", 7, "a");
    ProbeTask* keeps = Add(1.0f, "keeps", 7, "b");
    keeps->m_cancelResult = 0;
    Add(1.0f, "cancelled", 7, "c");
    queue.CancelTasks(7, "c", 0);
    journal.events.clear();
    queue.Clear(true);
    // Cancel is asked of the tasks not cancelled before, once each.
    EXPECT_EQ(journal.events.size(), 4u);
    EXPECT_EQ(journal.Count("cancel", "plain"), 1);
    EXPECT_EQ(journal.Count("~", "plain"), 1);
    EXPECT_EQ(journal.Count("cancel", "keeps"), 1);
    EXPECT_EQ(journal.Count("~", "cancelled"), 1);
    EXPECT_EQ(queue.WaitingCount(), 0u);
    EXPECT_EQ(queue.GetTime(7, "a"), 0.0f);
    queue.RunDueTasks(1000);
    EXPECT_EQ(journal.events.size(), 4u);
    delete keeps;
}

TEST_F(TimedTaskSchedulerNamesTest, DestructionFreesTheWaitingTasksWithoutTheirCode) {
    TaskJournal own;
    {
        TimedTaskScheduler local;
        local.AddTask(1.0f, new ProbeTask(own, "plain"));
        local.AddTask(1.0f, new ProbeTask(own, "named", 7, "a"));
        local.AddTask(1.0f, new ProbeTask(own, "cancelled", 7, "b"));
        local.CancelTasks(7, "b", 0);
    }
    EXPECT_EQ(own.Count("~", "plain"), 1);
    EXPECT_EQ(own.Count("~", "named"), 1);
    EXPECT_EQ(own.Count("~", "cancelled"), 1);
    EXPECT_EQ(own.Count("run", "plain") + own.Count("cancel", "plain") + own.Count("cancel", "named"), 0);
}

TEST_F(TimedTaskSchedulerTest, NullTaskIsLoggedAndIgnored) {
    queue.AddTask(1.0f, nullptr);
    EXPECT_EQ(queue.WaitingCount(), 0u);
    EXPECT_TRUE(log.Contains("without a task"));
}

TEST_F(TimedTaskSchedulerTest, ScriptFaceIsZatTimerAndNeverScriptOwned) {
    EXPECT_STREQ(queue.GetScriptTypeName(), "ZatTimer");
    ASSERT_NE(queue.GetScriptMethods(), nullptr);
    EXPECT_EQ(queue.ScriptObject(), &queue);
    EXPECT_EQ(queue.m_ownedByScript, 0);
}

}  // namespace
