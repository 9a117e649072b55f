#include "engine/system/semaphore.h"

NiSemaphore::NiSemaphore(std::int32_t iInitialCount, std::int32_t iMaxCount)
    : m_iCount(iInitialCount), m_iMaxCount(iMaxCount), m_iAvailable(iInitialCount) {}

bool NiSemaphore::Signal() {
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        if (m_iAvailable >= m_iMaxCount) {
            return false;
        }
        ++m_iAvailable;
    }
    m_kCondition.notify_one();
    m_iCount.fetch_add(1);
    return true;
}

void NiSemaphore::Wait() {
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        m_kCondition.wait(kLock, [this] { return m_iAvailable > 0; });
        --m_iAvailable;
    }
    m_iCount.fetch_sub(1);
}
