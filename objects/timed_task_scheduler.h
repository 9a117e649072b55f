#pragma once
// The client's one queue of timed tasks, owned by the game-object interface.
// Component code hands tasks to it (request 5022) and cancels them (5023);
// the interface runs it once per frame with the game time. The queue keeps
// its own millisecond clock, which moves only by the game time that its runs
// see, so no task comes due while the runs stop (a paused game).
//
// Scripts reach the same object as "ZatTimer".
//
// Tasks are added, cancelled and run on the main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resources/front/script_bindable.h"
#include "resources/front/timed_task.h"

inline constexpr const char* kTimedTaskSchedulerScriptTypeName = "ZatTimer";

// One waiting hand-over of a task.
struct TimedTaskEntry {
    // When the task comes due, on the queue's clock (ms).
    std::uint64_t m_due = 0;
    TimedTask* m_task = nullptr;
    // What the task's Cancel answered once this entry was cancelled; 1 until
    // then. It replaces Run's result at the due time.
    std::uint32_t m_cancelResult = 1;
    // Set when a cancel matched this entry. Once set, the queue reads nothing
    // of the task any more: a Cancel that answers other than 1 gives the task
    // up, and it may be gone by the due time.
    bool m_cancelled = false;
    // The owner whose named tasks list this entry; 0 when none does.
    std::uint64_t m_registeredOwner = 0;
};

class TimedTaskScheduler : public ScriptBindable {
public:
    // Delays below this many seconds may come due in the frame that adds
    // them; they are accepted with a warning.
    static constexpr float kShortDelaySeconds = 0.1f;
    // More waiting tasks than this warn on every run.
    static constexpr std::size_t kManyTasksWarning = 1000;

    // Never owned by a script.
    TimedTaskScheduler() { m_ownedByScript = 0; }
    // Destroys every task the queue still owns, without asking Cancel.
    ~TimedTaskScheduler() override;

    // Takes the task over and runs it after the delay in seconds (a negative
    // or not-a-number delay counts as 0). An owner that already holds a
    // waiting task of the task's name refuses it: the task is logged and
    // destroyed (unless it is that very waiting task, which keeps waiting).
    // A null task is logged and ignored.
    void AddTask(float seconds, TimedTask* task);

    // Moves the clock by the game time since the previous run (not at all on
    // the first run; a wrap of the 32-bit game time still counts the true
    // difference) and runs every task that is due, earliest first. Tasks
    // added by a running task that are already due run in the same call.
    void RunDueTasks(std::uint32_t gameTimeMs);

    // Cancels the owner's waiting named tasks that match: their group mask
    // shares a bit with the mask, or their name equals the name. With mask 0
    // only the first match is cancelled, otherwise every match. A cancelled
    // task has its cancelled flag set and its Cancel called at once; it is not
    // run at its due time, where the Cancel result decides its destruction.
    void CancelTasks(std::uint64_t ownerId, const std::string& name, std::uint32_t groupMask);
    // Cancels every waiting named task of the owner, in the order added.
    void CancelTasksFor(std::uint64_t ownerId);

    // Seconds left until the owner's waiting task of that name comes due
    // (negative while a run has yet to reach an overdue one); 0 when there is
    // none.
    float GetTime(std::uint64_t ownerId, const std::string& name) const;

    // Drops every waiting task. With cancelTasks each task not yet cancelled
    // is asked its Cancel, and a task is destroyed when its (kept or new)
    // Cancel result is 1; without it every task the queue owns is destroyed
    // and no task code runs. Tasks that a Cancel adds while the queue is
    // cleared stay.
    void Clear(bool cancelTasks);

    // How many hand-overs wait (cancelled ones included until their due time).
    std::size_t WaitingCount() const { return m_waiting.size(); }
    // The queue's clock in milliseconds.
    std::uint64_t Clock() const { return m_clock; }

    const char* GetScriptTypeName() const override { return kTimedTaskSchedulerScriptTypeName; }
    const luaL_Reg* GetScriptMethods() const override;
    void* ScriptObject() override { return static_cast<TimedTaskScheduler*>(this); }
    // The queue stays the interface's: a script never owns it, and it can be
    // pushed into any script state again.
    void PushToScript(lua_State* state) override;

private:
    using EntryPtr = std::unique_ptr<TimedTaskEntry>;
    class RunningTaskScope;

    void PushEntry(EntryPtr entry);
    EntryPtr PopEarliest();
    // Removes the entry from its owner's registrations, when it is there.
    void Unregister(TimedTaskEntry* entry);
    // Cancels those of the entries that the owner still lists, in order.
    void CancelEntries(std::uint64_t ownerId, const std::vector<TimedTaskEntry*>& entries);
    void CancelEntry(TimedTaskEntry* entry);
    // Destroys a task the queue gives up; the task that is running now is
    // destroyed once its Run returns instead.
    void DestroyTask(TimedTask* task);
    void LogDuplicateName(const TimedTask& task) const;

    // A heap with the earliest due time on top.
    std::vector<EntryPtr> m_waiting;
    // The named waiting entries of each owner, in the order added.
    std::map<std::uint64_t, std::vector<TimedTaskEntry*>> m_registrations;
    std::uint64_t m_clock = 0;
    std::uint32_t m_lastGameTime = 0;
    bool m_started = false;

    // The task whose Run is on the stack, and what happened to it meanwhile.
    TimedTask* m_running = nullptr;
    bool m_runningRequeued = false;
    bool m_runningDestroyed = false;
    // Counts clears, so that a Cancel can tell that its entry went meanwhile.
    std::uint64_t m_clearCount = 0;
};
