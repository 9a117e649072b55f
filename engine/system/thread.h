// Engine threads: created suspended, with a replaceable body, a priority
// level, a name and a thread-local pointer to the running thread object.
#pragma once

#include "engine/system/mem_object.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <pthread.h>

class NiThread;

class NiThreadBody : public NiMemObject {
public:
    virtual ~NiThreadBody() = default;
    virtual std::uint32_t Run(NiThread* pkThread) { return 0; }
};

class NiThread : public NiMemObject {
public:
    enum Status : std::uint32_t { RUNNING = 0, SUSPENDED = 1, COMPLETE = 2 };
    enum Priority : std::uint32_t {
        IDLE = 0,
        LOWEST = 1,
        BELOW_NORMAL = 2,
        NORMAL = 3,
        ABOVE_NORMAL = 4,
        HIGHEST = 5,
        TIME_CRITICAL = 6,
    };

    // Null when no body is given or the thread cannot be created. The thread
    // starts suspended; stack size 0 (or -1) is the system default.
    static NiThread* Create(NiThreadBody* pkBody, std::uint32_t uiStackSize = 0);
    // Waits for a running body; a thread never resumed ends without running it.
    virtual ~NiThread();

    // Previous suspend count, -1 on failure.
    std::int32_t Resume();
    // Previous suspend count, -1 on failure. Called by the thread itself it
    // blocks until resumed; from another thread it takes effect only when the
    // body next suspends itself (threads cannot be stopped from outside here).
    std::int32_t Suspend();
    bool SetPriority(std::uint32_t uiPriority);
    std::uint32_t GetPriority() const { return m_uiPriority; }
    // False unless running; otherwise waits for the body to return.
    bool WaitForCompletion();
    // Frees the previous name; an empty or null text leaves it unnamed.
    void SetName(const char* pcName);
    const char* GetName() const { return m_pcName; }

    Status GetStatus() const { return static_cast<Status>(m_uiStatus.load()); }
    std::uint32_t GetReturnValue() const { return m_uiReturn.load(); }
    std::uint32_t GetThreadID() const { return m_uiThreadID.load(); }
    std::uint32_t GetAffinityMask() const { return m_uiAffinityMask; }
    std::uint32_t GetStackSize() const { return m_uiStackSize; }
    NiThreadBody* GetBody() const { return m_pkBody; }

    // The engine thread running the caller, or null on other threads.
    static NiThread* GetCurrentThread();

private:
    NiThread(NiThreadBody* pkBody, std::uint32_t uiStackSize);
    static void* ThreadEntry(void* pvThread);

    std::uint32_t m_uiAffinityMask = 0xFFFFFFFFu;
    std::uint32_t m_uiStackSize;
    NiThreadBody* m_pkBody;
    std::uint32_t m_uiPriority = NORMAL;
    std::atomic<std::uint32_t> m_uiStatus{SUSPENDED};
    std::atomic<std::uint32_t> m_uiReturn{0xFFFFFFFFu};
    pthread_t m_kHandle{};
    bool m_bHasHandle = false;
    std::atomic<std::uint32_t> m_uiThreadID{0xFFFFFFFFu};
    char* m_pcName = nullptr;

    std::mutex m_kMutex;
    std::condition_variable m_kCondition;
    std::int32_t m_iSuspendCount = 1;
    bool m_bAbandoned = false;
    bool m_bFinished = false;
};
