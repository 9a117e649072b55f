#include "engine/system/thread.h"

#include "engine/system/critical_section.h"
#include "engine/system/raw_alloc.h"

#include <cstring>
#include <sched.h>

namespace ni_thread {
thread_local NiThread* t_pkCurrentThread = nullptr;

std::uint32_t ProcessAffinityMask() {
    cpu_set_t kSet;
    CPU_ZERO(&kSet);
    if (sched_getaffinity(0, sizeof(kSet), &kSet) != 0) {
        return 1;
    }
    std::uint32_t uiMask = 0;
    for (int i = 0; i < 32; ++i) {
        if (CPU_ISSET(i, &kSet)) {
            uiMask |= 1u << i;
        }
    }
    return uiMask;
}
}  // namespace ni_thread

NiThread::NiThread(NiThreadBody* pkBody, std::uint32_t uiStackSize)
    : m_uiStackSize(uiStackSize == 0xFFFFFFFFu ? 0 : uiStackSize), m_pkBody(pkBody) {}

NiThread* NiThread::Create(NiThreadBody* pkBody, std::uint32_t uiStackSize) {
    if (!pkBody) {
        return nullptr;
    }
    NiThread* pkThread = new NiThread(pkBody, uiStackSize);
    pthread_attr_t kAttr;
    pthread_attr_init(&kAttr);
    if (pkThread->m_uiStackSize != 0) {
        std::size_t stStack = pkThread->m_uiStackSize;
        if (stStack < static_cast<std::size_t>(PTHREAD_STACK_MIN)) {
            stStack = static_cast<std::size_t>(PTHREAD_STACK_MIN);
        }
        pthread_attr_setstacksize(&kAttr, stStack);
    }
    int iResult = pthread_create(&pkThread->m_kHandle, &kAttr, &NiThread::ThreadEntry, pkThread);
    pthread_attr_destroy(&kAttr);
    if (iResult != 0) {
        delete pkThread;
        return nullptr;
    }
    pkThread->m_bHasHandle = true;
    pkThread->m_uiAffinityMask = ni_thread::ProcessAffinityMask();
    return pkThread;
}

void* NiThread::ThreadEntry(void* pvThread) {
    NiThread* pkThread = static_cast<NiThread*>(pvThread);
    pkThread->m_uiThreadID.store(NiGetCurrentThreadId());
    {
        std::unique_lock<std::mutex> kLock(pkThread->m_kMutex);
        pkThread->m_kCondition.wait(
            kLock, [pkThread] { return pkThread->m_iSuspendCount <= 0 || pkThread->m_bAbandoned; });
        if (pkThread->m_iSuspendCount > 0) {
            pkThread->m_bFinished = true;
            return nullptr;
        }
    }
    ni_thread::t_pkCurrentThread = pkThread;
    std::uint32_t uiResult = pkThread->m_pkBody->Run(pkThread);
    ni_thread::t_pkCurrentThread = nullptr;
    pkThread->m_uiReturn.store(uiResult);
    {
        std::lock_guard<std::mutex> kLock(pkThread->m_kMutex);
        pkThread->m_uiStatus.store(COMPLETE);
        pkThread->m_bFinished = true;
    }
    pkThread->m_kCondition.notify_all();
    return nullptr;
}

NiThread::~NiThread() {
    if (m_bHasHandle) {
        {
            // A thread never resumed ends without running its body; one that
            // suspended itself goes on and finishes its body.
            std::lock_guard<std::mutex> kLock(m_kMutex);
            m_bAbandoned = true;
        }
        m_kCondition.notify_all();
        pthread_join(m_kHandle, nullptr);
        m_bHasHandle = false;
    }
    m_pkBody = nullptr;
    NiFree(m_pcName);
}

std::int32_t NiThread::Resume() {
    if (!m_bHasHandle) {
        return -1;
    }
    std::int32_t iPrevious;
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        iPrevious = m_iSuspendCount;
        if (m_iSuspendCount > 0) {
            --m_iSuspendCount;
        }
        if (m_uiStatus.load() != COMPLETE) {
            m_uiStatus.store(iPrevious <= 1 ? RUNNING : SUSPENDED);
        }
    }
    m_kCondition.notify_all();
    return iPrevious;
}

std::int32_t NiThread::Suspend() {
    if (!m_bHasHandle) {
        return -1;
    }
    std::unique_lock<std::mutex> kLock(m_kMutex);
    std::int32_t iPrevious = m_iSuspendCount++;
    if (m_uiStatus.load() != COMPLETE) {
        m_uiStatus.store(SUSPENDED);
    }
    if (ni_thread::t_pkCurrentThread == this) {
        m_kCondition.wait(kLock, [this] { return m_iSuspendCount <= 0 || m_bAbandoned; });
    }
    return iPrevious;
}

bool NiThread::SetPriority(std::uint32_t uiPriority) {
    if (uiPriority == m_uiPriority) {
        return true;
    }
    if (uiPriority > TIME_CRITICAL) {
        return false;
    }
    // Scheduling classes need privileges here; the level is kept for callers.
    m_uiPriority = uiPriority;
    return true;
}

bool NiThread::WaitForCompletion() {
    if (m_uiStatus.load() != RUNNING) {
        return false;
    }
    std::unique_lock<std::mutex> kLock(m_kMutex);
    m_kCondition.wait(kLock, [this] { return m_bFinished; });
    return true;
}

void NiThread::SetName(const char* pcName) {
    NiFree(m_pcName);
    m_pcName = nullptr;
    if (pcName && *pcName) {
        m_pcName = NiStrDup(pcName);
        if (m_bHasHandle) {
            // The system keeps at most 15 characters of a thread's name.
            char acShort[16];
            std::strncpy(acShort, pcName, sizeof(acShort) - 1);
            acShort[sizeof(acShort) - 1] = '\0';
            pthread_setname_np(m_kHandle, acShort);
        }
    }
}

NiThread* NiThread::GetCurrentThread() { return ni_thread::t_pkCurrentThread; }
