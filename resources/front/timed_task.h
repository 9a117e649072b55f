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

    // 1: finished, the scheduler destroys the task; 0: the task has
    // rescheduled itself.
    virtual std::uint32_t Run() = 0;
    // Asked by the scheduler; the base answers 1.
    virtual std::uint32_t Poll() { return 1; }

    // Given meaning by the scheduler and the skill behaviours; zero in every
    // task of the resource manager.
    std::uint64_t m_word64 = 0;
    std::string m_name;
    std::uint8_t m_flag = 0;
    std::uint32_t m_word = 0;
};

// Shows the out-of-disk-space notice: the UI's message box with the localised
// "UI_OUT_OF_DISK_SPACE" text. Runs once.
class OutOfDiskSpaceTask : public TimedTask {
public:
    // Always 1: the notice is shown once per event.
    std::uint32_t Run() override;
    // Runs the task and answers its result.
    std::uint32_t Poll() override { return Run(); }
};
