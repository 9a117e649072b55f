#include "engine/system/task_manager.h"

#include "engine/system/thread.h"

#include <climits>

NiImplementRTTI(NiTaskManager, NiObject);
NiImplementRTTI(NiParallelUpdateTaskManager, NiTaskManager);

// ----------------------------------------------------------------- base

NiTaskManager::NiTaskManager(std::uint32_t uiMaxQueueSize, std::uint32_t uiInitialCapacity)
    : m_uiMaxQueueSize(uiMaxQueueSize) {
    for (auto*& pkQueue : m_apkQueues) {
        pkQueue = new NiTaskQueue(uiInitialCapacity);
    }
}

NiTaskManager::~NiTaskManager() {
    for (auto*& pkQueue : m_apkQueues) {
        delete pkQueue;
        pkQueue = nullptr;
    }
}

std::uint32_t NiTaskManager::GetQueueCount(std::uint32_t uiPriority) {
    if (uiPriority >= NUM_PRIORITIES) {
        return 0;
    }
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    return m_apkQueues[uiPriority]->GetCount();
}

std::uint32_t NiTaskManager::GetQueueCapacity(std::uint32_t uiPriority) {
    if (uiPriority >= NUM_PRIORITIES) {
        return 0;
    }
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    return m_apkQueues[uiPriority]->GetCapacity();
}

bool NiTaskManager::AddTask(NiTask* pkTask, std::uint32_t uiPriority) {
    if (!pkTask || uiPriority >= NUM_PRIORITIES) {
        return false;
    }
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    m_apkQueues[uiPriority]->Push(pkTask);
    pkTask->SetStatus(NiTask::QUEUED);
    return true;
}

std::uint32_t NiTaskManager::Start() {
    m_uiState.store(RUNNING);
    for (std::uint32_t p = NUM_PRIORITIES; p-- > 0;) {
        // Each queued task once: one that is not ready goes back for later.
        for (std::uint32_t n = GetQueueCount(p); n > 0; --n) {
            DoTask(p);
        }
    }
    m_uiState.store(IDLE);
    return m_uiState.load();
}

bool NiTaskManager::DoTask(std::uint32_t uiPriority) {
    if (uiPriority >= NUM_PRIORITIES) {
        return false;
    }
    NiTask* pkTask;
    {
        NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
        pkTask = m_apkQueues[uiPriority]->Pop();
        if (!pkTask) {
            return false;
        }
        if (!pkTask->IsReady()) {
            m_apkQueues[uiPriority]->Push(pkTask);
            return false;
        }
    }
    pkTask->SetStatus(NiTask::RUNNING);
    pkTask->DoTask();
    return true;
}

bool NiTaskManager::RemoveAllTasks() {
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    if (m_uiState.load() != STOPPING) {
        return false;
    }
    for (std::uint32_t p = NUM_PRIORITIES; p-- > 0;) {
        while (NiTask* pkTask = m_apkQueues[p]->Pop()) {
            pkTask->SetStatus(NiTask::DROPPED);
        }
    }
    return true;
}

std::uint32_t NiTaskManager::Stop() {
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    m_uiState.store(IDLE);
    return m_uiState.load();
}

// ------------------------------------------------------------- parallel

class NiParallelUpdateTaskManager::WorkerBody : public NiThreadBody {
public:
    explicit WorkerBody(NiParallelUpdateTaskManager* pkManager) : m_pkManager(pkManager) {}
    std::uint32_t Run(NiThread* pkThread) override {
        m_pkThread = pkThread;
        m_pkManager->RunWorker();
        return 0;
    }

private:
    NiThread* m_pkThread = nullptr;
    NiParallelUpdateTaskManager* m_pkManager;
};

NiParallelUpdateTaskManager::NiParallelUpdateTaskManager(std::uint32_t uiMaxQueueSize,
                                                         std::uint32_t uiInitialCapacity)
    : NiTaskManager(uiMaxQueueSize, uiInitialCapacity), m_kSemaphore(0, INT_MAX) {}

NiParallelUpdateTaskManager::~NiParallelUpdateTaskManager() {
    if (m_uiState.load() == RUNNING) {
        Stop();
    }
    delete m_pkThread;
    delete m_pkBody;
}

bool NiParallelUpdateTaskManager::AddTask(NiTask* pkTask, std::uint32_t uiPriority) {
    return AddTaskEx(false, pkTask, uiPriority);
}

bool NiParallelUpdateTaskManager::AddTaskEx(bool bUseReserve, NiTask* pkTask, std::uint32_t uiPriority) {
    if (!pkTask || uiPriority >= NUM_PRIORITIES) {
        return false;
    }
    {
        NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
        std::uint32_t uiCount = m_apkQueues[uiPriority]->GetCount();
        std::uint64_t uiLimit =
            bUseReserve ? m_uiMaxQueueSize : (m_uiMaxQueueSize ? m_uiMaxQueueSize - 1 : 0);
        if (uiCount >= uiLimit) {
            return false;
        }
        m_apkQueues[uiPriority]->Push(pkTask);
        pkTask->SetStatus(NiTask::QUEUED);
    }
    m_kSemaphore.Signal();
    return true;
}

bool NiParallelUpdateTaskManager::DoTask(std::uint32_t uiPriority) {
    if (uiPriority >= NUM_PRIORITIES) {
        return false;
    }
    NiTask* pkTask;
    {
        NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
        pkTask = m_apkQueues[uiPriority]->Pop();
    }
    if (!pkTask) {
        return false;
    }
    pkTask->SetStatus(NiTask::RUNNING);
    pkTask->DoTask();
    return true;
}

bool NiParallelUpdateTaskManager::RemoveAllTasks() {
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    for (std::uint32_t p = NUM_PRIORITIES; p-- > 0;) {
        while (NiTask* pkTask = m_apkQueues[p]->Pop()) {
            pkTask->SetStatus(NiTask::DROPPED);
            pkTask->OnDropped();
        }
    }
    m_uiState.store(IDLE);
    return true;
}

std::uint32_t NiParallelUpdateTaskManager::Start() {
    if (m_uiState.load() == RUNNING) {
        return RUNNING;
    }
    // A worker of an earlier run has ended; replace it.
    delete m_pkThread;
    m_pkThread = nullptr;
    delete m_pkBody;
    m_pkBody = nullptr;

    m_uiState.store(RUNNING);
    m_pkBody = new WorkerBody(this);
    m_pkThread = NiThread::Create(m_pkBody);
    if (!m_pkThread) {
        m_uiState.store(IDLE);
        return m_uiState.load();
    }
    m_pkThread->SetName("NiParallelUpdateTaskManager");
    m_pkThread->Resume();
    return m_uiState.load();
}

std::uint32_t NiParallelUpdateTaskManager::Stop() {
    RemoveAllTasks();
    m_uiState.store(STOPPING);
    m_kSemaphore.Signal();
    if (m_pkThread && m_pkThread->GetStatus() == NiThread::RUNNING) {
        m_pkThread->WaitForCompletion();
    }
    return 0;
}

void NiParallelUpdateTaskManager::RunWorker() {
    while (m_uiState.load() == RUNNING) {
        m_kSemaphore.Wait();
        bool bRan = false;
        for (std::uint32_t p = NUM_PRIORITIES; p-- > 0 && !bRan;) {
            bool bQueued;
            {
                NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
                bQueued = !m_apkQueues[p]->IsEmpty();
            }
            if (bQueued && DoTask(p)) {
                bRan = true;
            }
        }
        // A wake-up without a task only matters for a manager that is
        // stopping; while running, re-signalling would spin the worker.
        if (!bRan && m_uiState.load() != RUNNING) {
            m_kSemaphore.Signal();
        }
    }
}
