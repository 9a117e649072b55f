#include "BKR/Source/Foundation/object.h"

namespace Orvo {

std::int32_t Object::AddRef() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

std::int32_t Object::Release() {
    const std::int32_t remaining = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining > 0) return remaining;
    OnFinalRelease();
    delete this;
    return 0;
}

CountedLock::CountedLock() { win::InitializeCriticalSection(&section_); }

CountedLock::~CountedLock() { win::DeleteCriticalSection(&section_); }

CountedLock* CountedLock::Create() { return new CountedLock(); }

void CountedLock::AddRef() {
    Enter();
    ++count_;
    Leave();
}

void CountedLock::Release() {
    Enter();
    ReleaseLocked();
}

void CountedLock::ReleaseLocked() {
    const bool last = --count_ <= 0;
    // A mutex may not be destroyed while held, so leave first even when this
    // was the last count: nobody else can reach the lock any more.
    Leave();
    if (last) delete this;
}

void AssignLock(CountedLock*& held, CountedLock* lock) {
    if (lock == held) return;
    CountedLock* old = held;
    held = lock;
    if (lock != nullptr) lock->AddRef();
    if (old != nullptr) old->Release();
}

void ThrowRangeException() {
    static RangeException instance;
    throw &instance;
}

}  // namespace Orvo
