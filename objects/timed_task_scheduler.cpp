#include "objects/timed_task_scheduler.h"

#include <lua.hpp>

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/util/number_clamp.h"
#include "client/core/util/text_convert.h"
#include "messages/message_event.h"
#include "messages/messages_0000.h"

namespace timed_task_scheduler_detail {

// The script methods of "ZatTimer" are registered here with the object
// proxies they take.
const luaL_Reg kTimerScriptMethods[] = {
    {nullptr, nullptr},
};

// Heap order: the earliest due time on top.
bool DueLater(const std::unique_ptr<TimedTaskEntry>& a, const std::unique_ptr<TimedTaskEntry>& b) {
    return a->m_due > b->m_due;
}

// Whole milliseconds of a delay in seconds, the fraction dropped. A delay
// that is negative or not a number is 0; one beyond the 64-bit range is the
// largest value.
std::uint64_t DelayMilliseconds(float seconds) { return SaturatingTruncateToUInt64(seconds * 1000.0f); }

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

}  // namespace timed_task_scheduler_detail

// Marks a task whose code (Run or Cancel) is on the stack, so that the queue
// does not destroy it underneath; restores the outer task's marks when it
// ends (a Run may cancel other tasks).
class TimedTaskScheduler::RunningTaskScope {
public:
    RunningTaskScope(TimedTaskScheduler& queue, TimedTask* task)
        : m_queue(queue),
          m_outerTask(queue.m_running),
          m_outerRequeued(queue.m_runningRequeued),
          m_outerDestroyed(queue.m_runningDestroyed) {
        queue.m_running = task;
        queue.m_runningRequeued = false;
        queue.m_runningDestroyed = false;
    }
    ~RunningTaskScope() {
        m_queue.m_running = m_outerTask;
        m_queue.m_runningRequeued = m_outerRequeued;
        m_queue.m_runningDestroyed = m_outerDestroyed;
    }
    RunningTaskScope(const RunningTaskScope&) = delete;
    RunningTaskScope& operator=(const RunningTaskScope&) = delete;

    // The queue holds the task again through a new hand-over.
    bool Requeued() const { return m_queue.m_runningRequeued; }
    // The queue gave the task up meanwhile (a refused hand-over, a clear).
    bool Destroyed() const { return m_queue.m_runningDestroyed; }

private:
    TimedTaskScheduler& m_queue;
    TimedTask* m_outerTask;
    bool m_outerRequeued;
    bool m_outerDestroyed;
};

TimedTaskScheduler::~TimedTaskScheduler() { Clear(false); }

const luaL_Reg* TimedTaskScheduler::GetScriptMethods() const {
    return timed_task_scheduler_detail::kTimerScriptMethods;
}

void TimedTaskScheduler::PushToScript(lua_State* state) {
    ScriptBindable::PushToScript(state);
    m_ownedByScript = 0;
    m_lastState = nullptr;
}

void TimedTaskScheduler::AddTask(float seconds, TimedTask* task) {
    using namespace timed_task_scheduler_detail;
    if (task == nullptr) {
        Logger::Get()->Log(3, u"TIMER ERROR: a timed task hand-over without a task; ignored");
        return;
    }
    if (!(seconds >= kShortDelaySeconds)) {
        Logger::Get()->Log(
            3,
            u"TIMER ERROR----------------------\n Added a timer that's shorter than %f seconds.  This "
            u"may fire in the same frame",
            static_cast<double>(kShortDelaySeconds));
    }
    auto entry = std::make_unique<TimedTaskEntry>();
    entry->m_due = SaturatingAdd(m_clock, DelayMilliseconds(seconds));
    entry->m_task = task;

    if (task->m_ownerId != 0 && !task->m_name.empty()) {
        std::vector<TimedTaskEntry*>& named = m_registrations[task->m_ownerId];
        const auto taken = std::find_if(named.begin(), named.end(), [task](const TimedTaskEntry* waiting) {
            return waiting->m_task->m_name == task->m_name;
        });
        if (taken != named.end()) {
            LogDuplicateName(*task);
            // The same task handed over again while it waits stays with its
            // waiting entry; destroying it would leave that entry dangling.
            if ((*taken)->m_task != task) DestroyTask(task);
            return;
        }
        named.push_back(entry.get());
        entry->m_registeredOwner = task->m_ownerId;
    }
    if (task == m_running) m_runningRequeued = true;
    PushEntry(std::move(entry));
}

void TimedTaskScheduler::LogDuplicateName(const TimedTask& task) const {
    MessageEvent<MsgGetName> ask(task.m_ownerId);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &ask);
    std::string text = "TIMER ERROR-------------------------\n";
    text += "This object (";
    text += std::to_string(task.m_ownerId);
    text += ", Name: ";
    text += NarrowWideString(ask.m_message.name);
    text += ") already has a timer named: ";
    text += task.m_name;
    Logger::Get()->Log(3, u"%S", text.c_str());
}

void TimedTaskScheduler::RunDueTasks(std::uint32_t gameTimeMs) {
    if (!m_started) {
        m_started = true;
    } else {
        // Unsigned 32-bit difference: a wrap of the game time still gives the
        // time that passed.
        m_clock += static_cast<std::uint32_t>(gameTimeMs - m_lastGameTime);
    }
    m_lastGameTime = gameTimeMs;

    if (m_waiting.size() > kManyTasksWarning) {
        Logger::Get()->Log(
            3,
            u"WARNING:  Way too many timers are active.  Maybe a script is stuck in a loop, creating "
            u"timers?");
    }

    while (!m_waiting.empty() && m_waiting.front()->m_due <= m_clock) {
        const EntryPtr entry = PopEarliest();
        Unregister(entry.get());
        TimedTask* task = entry->m_task;
        bool destroy = false;
        if (entry->m_cancelled || task->m_cancelled) {
            // A task handed over again after a cancel of its earlier hand-over
            // stays cancelled: the new entry's result (1) destroys it.
            destroy = entry->m_cancelResult == 1;
        } else {
            RunningTaskScope running(*this, task);
            const std::uint32_t result = task->Run();
            if (running.Requeued()) {
                destroy = false;
            } else {
                destroy = running.Destroyed() || result == 1;
            }
        }
        if (destroy) delete task;
    }
}

void TimedTaskScheduler::CancelTasks(std::uint64_t ownerId, const std::string& name,
                                     std::uint32_t groupMask) {
    const auto found = m_registrations.find(ownerId);
    if (found == m_registrations.end()) return;
    std::vector<TimedTaskEntry*> matches;
    for (TimedTaskEntry* entry : found->second) {
        const TimedTask& task = *entry->m_task;
        if ((task.m_groupMask & groupMask) != 0 || task.m_name == name) {
            matches.push_back(entry);
            if (groupMask == 0) break;
        }
    }
    CancelEntries(ownerId, matches);
}

void TimedTaskScheduler::CancelTasksFor(std::uint64_t ownerId) {
    const auto found = m_registrations.find(ownerId);
    if (found == m_registrations.end()) return;
    const std::vector<TimedTaskEntry*> all = found->second;
    CancelEntries(ownerId, all);
}

void TimedTaskScheduler::CancelEntries(std::uint64_t ownerId, const std::vector<TimedTaskEntry*>& entries) {
    for (TimedTaskEntry* entry : entries) {
        // A Cancel called before may have cancelled or cleared later ones:
        // only entries the owner still lists are touched.
        const auto found = m_registrations.find(ownerId);
        if (found == m_registrations.end()) return;
        if (std::find(found->second.begin(), found->second.end(), entry) == found->second.end()) continue;
        CancelEntry(entry);
    }
}

void TimedTaskScheduler::CancelEntry(TimedTaskEntry* entry) {
    // The registration goes before Cancel runs, not after: a Cancel that
    // cancels its owner's tasks again cannot reach this entry a second time.
    Unregister(entry);
    TimedTask* task = entry->m_task;
    task->m_cancelled = 1;
    entry->m_cancelled = true;
    const std::uint64_t clears = m_clearCount;
    RunningTaskScope running(*this, task);
    const std::uint32_t result = task->Cancel();
    const bool abandoned = running.Destroyed() && !running.Requeued();
    if (m_clearCount != clears) {
        // The entry went with a clear during Cancel; the clear asked for the
        // task's destruction when it gave it up.
        if (abandoned) delete task;
        return;
    }
    if (running.Requeued()) {
        // The task handed itself over again: its new entry holds it now, and
        // this one must leave it alone at its due time whatever Cancel said.
        entry->m_cancelResult = 0;
    } else {
        // A task whose new hand-over was refused is still this entry's.
        entry->m_cancelResult = abandoned ? 1 : result;
    }
}

float TimedTaskScheduler::GetTime(std::uint64_t ownerId, const std::string& name) const {
    const auto found = m_registrations.find(ownerId);
    if (found == m_registrations.end()) return 0.0f;
    for (const TimedTaskEntry* entry : found->second) {
        if (entry->m_task->m_name != name) continue;
        // Signed: a task that is due but has not run yet in the current run
        // gives the (negative) time it is overdue.
        const double left = entry->m_due >= m_clock ? static_cast<double>(entry->m_due - m_clock)
                                                    : -static_cast<double>(m_clock - entry->m_due);
        return static_cast<float>(left / 1000.0);
    }
    return 0.0f;
}

void TimedTaskScheduler::Clear(bool cancelTasks) {
    ++m_clearCount;
    std::vector<EntryPtr> waiting;
    waiting.swap(m_waiting);
    m_registrations.clear();
    for (const EntryPtr& entry : waiting) {
        if (entry->m_task == m_running) m_runningRequeued = false;
    }

    std::unordered_set<TimedTask*> destroyed;
    for (const EntryPtr& entry : waiting) {
        TimedTask* task = entry->m_task;
        if (destroyed.count(task) != 0) continue;
        bool destroy = false;
        if (entry->m_cancelled) {
            destroy = entry->m_cancelResult == 1;
        } else if (!cancelTasks || task->m_cancelled) {
            destroy = true;
        } else {
            RunningTaskScope running(*this, task);
            const std::uint32_t result = task->Cancel();
            destroy = !running.Requeued() && (running.Destroyed() || result == 1);
        }
        if (destroy) {
            destroyed.insert(task);
            DestroyTask(task);
        }
    }
}

void TimedTaskScheduler::PushEntry(EntryPtr entry) {
    m_waiting.push_back(std::move(entry));
    std::push_heap(m_waiting.begin(), m_waiting.end(), timed_task_scheduler_detail::DueLater);
}

TimedTaskScheduler::EntryPtr TimedTaskScheduler::PopEarliest() {
    std::pop_heap(m_waiting.begin(), m_waiting.end(), timed_task_scheduler_detail::DueLater);
    EntryPtr entry = std::move(m_waiting.back());
    m_waiting.pop_back();
    return entry;
}

void TimedTaskScheduler::Unregister(TimedTaskEntry* entry) {
    if (entry->m_registeredOwner == 0) return;
    const auto found = m_registrations.find(entry->m_registeredOwner);
    entry->m_registeredOwner = 0;
    if (found == m_registrations.end()) return;
    std::vector<TimedTaskEntry*>& named = found->second;
    named.erase(std::remove(named.begin(), named.end(), entry), named.end());
    if (named.empty()) m_registrations.erase(found);
}

void TimedTaskScheduler::DestroyTask(TimedTask* task) {
    if (task == m_running) {
        m_runningDestroyed = true;
        return;
    }
    delete task;
}
