#include "engine/system/critical_section.h"

#include <sys/syscall.h>
#include <unistd.h>

std::uint32_t NiGetCurrentThreadId() {
    thread_local std::uint32_t s_uiId = static_cast<std::uint32_t>(syscall(SYS_gettid));
    return s_uiId;
}

void NiTrackedCriticalSection::Lock() {
    m_kMutex.lock();
    m_uiThreadOwner.store(NiGetCurrentThreadId());
    m_uiLockCount.fetch_add(1);
}

void NiTrackedCriticalSection::Unlock() {
    if (m_uiLockCount.fetch_sub(1) == 1) {
        m_uiThreadOwner.store(0);
    }
    m_kMutex.unlock();
}
