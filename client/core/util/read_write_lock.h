// Many readers or one writer. Readers are preferred: while readers keep
// overlapping, a waiting writer stays out.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "client/core/util/critical_section.h"

class ReadWriteLock {
public:
    ReadWriteLock() = default;
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;

    void BeginRead();
    void EndRead();
    void BeginWrite();
    void EndWrite();

private:
    // A held-or-free lock that any thread may release: the first reader takes
    // it and the last reader, possibly on another thread, gives it back, which
    // a thread-owned mutex does not allow.
    class WriterLock {
    public:
        void Acquire();
        void Release();

    private:
        std::mutex m_mutex;
        std::condition_variable m_freed;
        bool m_held = false;
    };

    CriticalSection m_gate;
    WriterLock m_writerLock;
    std::atomic<std::int32_t> m_readerCount{0};
};

// Holds a read lock for its scope; a null lock means no locking.
class ReadLockGuard {
public:
    explicit ReadLockGuard(ReadWriteLock* lock);
    ~ReadLockGuard();
    ReadLockGuard(const ReadLockGuard&) = delete;
    ReadLockGuard& operator=(const ReadLockGuard&) = delete;

private:
    ReadWriteLock* m_lock;
};

// Holds the write lock for its scope; a null lock means no locking.
class WriteLockGuard {
public:
    explicit WriteLockGuard(ReadWriteLock* lock);
    ~WriteLockGuard();
    WriteLockGuard(const WriteLockGuard&) = delete;
    WriteLockGuard& operator=(const WriteLockGuard&) = delete;

private:
    ReadWriteLock* m_lock;
};
