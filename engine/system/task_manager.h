// Task managers: four priority queues served highest first. The base runs
// queued tasks on the calling thread; the parallel update task manager runs
// them on a worker thread of its own, woken by a semaphore.
#pragma once

#include "engine/main/object.h"
#include "engine/system/critical_section.h"
#include "engine/system/semaphore.h"
#include "engine/system/task.h"

#include <atomic>
#include <cstdint>

class NiThread;
class NiThreadBody;

class NiTaskManager : public NiObject {
    NiDeclareRTTI;

public:
    enum TaskPriority : std::uint32_t { LOWEST = 0, LOW = 1, MEDIUM = 2, HIGH = 3 };
    static constexpr std::uint32_t NUM_PRIORITIES = 4;
    enum ManagerState : std::uint32_t { IDLE = 0, STOPPING = 1, RUNNING = 2 };

    NiTaskManager(std::uint32_t uiMaxQueueSize, std::uint32_t uiInitialCapacity);
    ~NiTaskManager() override;

    // Queues the task (state queued); false for a bad priority.
    virtual bool AddTask(NiTask* pkTask, std::uint32_t uiPriority);
    // Runs every queued task on this thread, highest priority first.
    virtual std::uint32_t Start();
    // Runs one task of the priority when it is ready (else queues it again).
    virtual bool DoTask(std::uint32_t uiPriority);
    // Only while stopping: every queued task is dropped.
    virtual bool RemoveAllTasks();
    virtual std::uint32_t Stop();

    std::uint32_t GetState() const { return m_uiState.load(); }
    std::uint32_t GetMaxQueueSize() const { return m_uiMaxQueueSize; }
    std::uint32_t GetQueueCount(std::uint32_t uiPriority);
    std::uint32_t GetQueueCapacity(std::uint32_t uiPriority);

protected:
    NiTaskQueue* m_apkQueues[NUM_PRIORITIES];
    NiTrackedCriticalSection m_kLock;
    std::atomic<std::uint32_t> m_uiState{IDLE};
    std::uint32_t m_uiMaxQueueSize;
};

class NiParallelUpdateTaskManager : public NiTaskManager {
    NiDeclareRTTI;

public:
    NiParallelUpdateTaskManager(std::uint32_t uiMaxQueueSize = 256, std::uint32_t uiInitialCapacity = 16);
    // Stops a running worker first.
    ~NiParallelUpdateTaskManager() override;

    bool AddTask(NiTask* pkTask, std::uint32_t uiPriority) override;
    std::uint32_t Start() override;
    bool DoTask(std::uint32_t uiPriority) override;
    bool RemoveAllTasks() override;
    std::uint32_t Stop() override;
    // The last slot of a queue is kept for callers that use the reserve.
    virtual bool AddTaskEx(bool bUseReserve, NiTask* pkTask, std::uint32_t uiPriority);

    NiThread* GetWorker() const { return m_pkThread; }
    std::int32_t GetSemaphoreCount() const { return m_kSemaphore.GetCount(); }

private:
    class WorkerBody;
    friend class WorkerBody;
    void RunWorker();

    NiSemaphore m_kSemaphore;
    NiThread* m_pkThread = nullptr;
    NiThreadBody* m_pkBody = nullptr;
};
