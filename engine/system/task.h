// Engine update work packaged as a task for a task manager.
#pragma once

#include "engine/main/object.h"

#include <atomic>
#include <cstdint>

class NiTask : public NiObject {
    NiDeclareRTTI;

public:
    enum Status : std::uint32_t { IDLE = 0, QUEUED = 1, RUNNING = 2, DROPPED = 4 };

    // Runs the work.
    virtual void DoTask() = 0;
    // True when the task may run now.
    virtual bool IsReady() { return true; }
    // A manager discarded the queued task.
    virtual void OnDropped() {}

    Status GetStatus() const { return static_cast<Status>(m_uiStatus.load()); }
    void SetStatus(Status eStatus) { m_uiStatus.store(eStatus); }

private:
    std::atomic<std::uint32_t> m_uiStatus{IDLE};
};

// Circular queue of task pointers that doubles when a push finds it full. The
// queue does not hold references: callers keep their tasks alive while
// queued.
class NiTaskQueue {
public:
    static constexpr std::uint32_t EMPTY = 0xFFFFFFFFu;

    explicit NiTaskQueue(std::uint32_t uiCapacity = 1);
    ~NiTaskQueue();
    NiTaskQueue(const NiTaskQueue&) = delete;
    NiTaskQueue& operator=(const NiTaskQueue&) = delete;

    void Push(NiTask* pkTask);
    // Null when empty.
    NiTask* Pop();
    std::uint32_t GetCount() const;
    bool IsEmpty() const { return m_uiHead == EMPTY; }
    std::uint32_t GetCapacity() const { return m_uiCapacity; }
    NiTask* Peek(std::uint32_t uiOffset) const;

private:
    void Grow();

    NiTask** m_ppkTasks = nullptr;
    std::uint32_t m_uiCapacity;
    std::uint32_t m_uiHead = EMPTY;
    std::uint32_t m_uiTail = 0;
};
