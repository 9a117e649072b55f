// Counting semaphore with a maximum; the count can be read without waiting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class NiSemaphore {
public:
    NiSemaphore(std::int32_t iInitialCount = 0, std::int32_t iMaxCount = 1);
    NiSemaphore(const NiSemaphore&) = delete;
    NiSemaphore& operator=(const NiSemaphore&) = delete;

    // Releases by one; false (count unchanged) when the maximum is reached.
    bool Signal();
    // Waits without time-out, then takes one.
    void Wait();

    std::int32_t GetCount() const { return m_iCount.load(); }
    std::int32_t GetMaxCount() const { return m_iMaxCount; }

private:
    std::atomic<std::int32_t> m_iCount;
    std::int32_t m_iMaxCount;
    std::int32_t m_iAvailable;
    std::mutex m_kMutex;
    std::condition_variable m_kCondition;
};
