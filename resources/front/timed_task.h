#pragma once
// Work that some code wants run later on the main thread. The sender wraps a
// task in a ScheduleTimedTaskRequest (5022) for the game-object interface,
// which keeps it for the delay and then runs it.
#include <cstdint>
#include <string>

class TimedTask {
public:
    TimedTask() = default;
    virtual ~TimedTask() = default;
    TimedTask(const TimedTask&) = delete;
    TimedTask& operator=(const TimedTask&) = delete;

    // 1: finished, the scheduler destroys the task; 0: the task has handed
    // itself to the scheduler again (a new ScheduleTimedTaskRequest).
    virtual std::uint32_t Run() = 0;
    // Called at once when a cancel request matches the waiting task. Its
    // result takes the place of Run's at the due time (the task no longer
    // runs): 1 destroys it. The base does nothing else and answers 1.
    virtual std::uint32_t Cancel() { return 1; }

    // The object the task belongs to; 0 for none.
    std::uint64_t m_ownerId = 0;
    // With a non-zero owner, the name under which the owner holds at most one
    // waiting task; empty for none.
    std::string m_name;
    // Set when a cancel request matched the task.
    std::uint8_t m_cancelled = 0;
    // Bits that let a cancel request match every task of a kind.
    std::uint32_t m_groupMask = 0;
};

// Shows the out-of-disk-space notice: the UI's message box with the localised
// "UI_OUT_OF_DISK_SPACE" text. Runs once.
class OutOfDiskSpaceTask : public TimedTask {
public:
    // Always 1: the notice is shown once per event.
    std::uint32_t Run() override;
    // A cancelled notice is shown at once: runs the task and answers its
    // result.
    std::uint32_t Cancel() override { return Run(); }
};
