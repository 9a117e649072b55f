// The engine's two kinds of lock. Both are recursive for the owning thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

// Id of the calling thread as the engine records it (never 0).
std::uint32_t NiGetCurrentThreadId();

class NiFastCriticalSection {
public:
    void Lock() { m_kMutex.lock(); }
    void Unlock() { m_kMutex.unlock(); }

private:
    std::recursive_mutex m_kMutex;
};

// Records the owning thread and the recursion count, for the places where the
// holder's identity matters (allocator size classes, the engine stream lock).
class NiTrackedCriticalSection {
public:
    void Lock();
    void Unlock();
    std::uint32_t GetOwningThreadID() const { return m_uiThreadOwner.load(); }
    std::uint32_t GetCurrentLockCount() const { return m_uiLockCount.load(); }

private:
    std::recursive_mutex m_kMutex;
    std::atomic<std::uint32_t> m_uiThreadOwner{0};
    std::atomic<std::uint32_t> m_uiLockCount{0};
};

// Holds a lock for one scope.
template <class TLock>
class NiLockScope {
public:
    explicit NiLockScope(TLock& kLock) : m_kLock(kLock) { m_kLock.Lock(); }
    ~NiLockScope() { m_kLock.Unlock(); }
    NiLockScope(const NiLockScope&) = delete;
    NiLockScope& operator=(const NiLockScope&) = delete;

private:
    TLock& m_kLock;
};
