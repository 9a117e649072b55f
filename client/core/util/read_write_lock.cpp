#include "client/core/util/read_write_lock.h"

void ReadWriteLock::WriterLock::Acquire() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_freed.wait(lock, [this] { return !m_held; });
    m_held = true;
}

void ReadWriteLock::WriterLock::Release() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
    }
    m_freed.notify_one();
}

void ReadWriteLock::BeginRead() {
    m_gate.Enter();
    // The first reader waits here for a writer to finish; the gate keeps the
    // other readers out until it is in.
    if (m_readerCount.fetch_add(1) + 1 == 1) m_writerLock.Acquire();
    m_gate.Leave();
}

void ReadWriteLock::EndRead() {
    m_gate.Enter();
    // An EndRead without a reader must not drive the count below 0: the next
    // reader would then skip taking the writer lock.
    if (m_readerCount.load() > 0 && m_readerCount.fetch_sub(1) - 1 == 0) m_writerLock.Release();
    m_gate.Leave();
}

void ReadWriteLock::BeginWrite() { m_writerLock.Acquire(); }

void ReadWriteLock::EndWrite() { m_writerLock.Release(); }

ReadLockGuard::ReadLockGuard(ReadWriteLock* lock) : m_lock(lock) {
    if (m_lock != nullptr) m_lock->BeginRead();
}

ReadLockGuard::~ReadLockGuard() {
    if (m_lock != nullptr) m_lock->EndRead();
}

WriteLockGuard::WriteLockGuard(ReadWriteLock* lock) : m_lock(lock) {
    if (m_lock != nullptr) m_lock->BeginWrite();
}

WriteLockGuard::~WriteLockGuard() {
    if (m_lock != nullptr) m_lock->EndWrite();
}
