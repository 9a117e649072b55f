#include "BKR/Source/Foundation/operations.h"

#include <chrono>
#include <utility>

#include "BKR/Source/Foundation/trace.h"
#include "platform/win/processor_count.h"

namespace Orvo {
namespace {

// Removes one pointer from an array by moving the last one into its place.
template <class Array, class Pointer>
void EraseFirst(Array& array, Pointer pointer) {
    for (auto it = array.begin(); it != array.end(); ++it) {
        if (&**it == pointer) {
            array.EraseUnordered(it);
            return;
        }
    }
}

}  // namespace

// ---- Operation ----

Operation::Operation(OperationManager* manager)
    : manager_(manager != nullptr ? manager : OperationManager::Instance()) {}

Operation::~Operation() {
    manager_->Lock();
    DetachDependents();
    for (Operation* prerequisite : prerequisites_) EraseFirst(prerequisite->dependents_, this);
    prerequisites_.Clear();
    bool changed = true;
    manager_->Unlock(changed);
}

void Operation::DetachDependents() {
    for (Operation* dependent : dependents_) EraseFirst(dependent->prerequisites_, this);
    dependents_.Clear();
}

void Operation::AddPrerequisite(Operation* prerequisite) {
    if (prerequisite == nullptr || prerequisite == this) return;
    manager_->Lock();
    if (!prerequisite->done_ && !prerequisite->cancelled_) {
        prerequisites_.PushBack(prerequisite);
        prerequisite->dependents_.PushBack(this);
    }
    bool changed = false;
    manager_->Unlock(changed);
}

void Operation::Cancel() {
    manager_->Lock();
    cancelled_ = true;
    bool changed = true;
    manager_->Unlock(changed);
}

bool Operation::ReadFlag(bool Operation::*flag) {
    manager_->Lock();
    const bool value = this->*flag;
    bool changed = false;
    manager_->Unlock(changed);
    return value;
}

bool Operation::IsRunning() { return ReadFlag(&Operation::running_); }
bool Operation::IsDone() { return ReadFlag(&Operation::done_); }
bool Operation::IsCancelled() { return ReadFlag(&Operation::cancelled_); }

// ---- OperationQueue ----

OperationQueue::OperationQueue(OperationManager* manager)
    : manager_(manager != nullptr ? manager : OperationManager::Instance()) {
    manager_->Initialize();
}

OperationQueue::~OperationQueue() { Wait(); }

void OperationQueue::Add(Operation* operation) {
    if (operation == nullptr) return;
    RefPointer<Operation> held(operation);
    manager_->Lock();
    operation->queue_ = this;
    operations_.PushBack(held);
    manager_->pending_.PushBack(held);
    bool changed = true;
    manager_->Unlock(changed);
}

void OperationQueue::Remove(Operation* operation) {
    // The operation may go with its last reference: take it out of the array first.
    RefPointer<Operation> held(operation);
    EraseFirst(operations_, operation);
    operation->queue_ = nullptr;
}

std::size_t OperationQueue::Size() {
    manager_->Lock();
    const std::size_t size = operations_.Size();
    bool changed = false;
    manager_->Unlock(changed);
    return size;
}

void OperationQueue::Wait() {
    OperationManager& manager = *manager_;
    manager.Lock();
    bool changed = false;
    for (;;) {
        bool removed = false;
        for (std::size_t i = 0; i < operations_.Size();) {
            Operation* operation = operations_[i].Get();
            if (operation->running_) {
                ++i;
            } else if (operation->cancelled_) {
                RefPointer<Operation> held(operation);
                operation->DetachDependents();
                manager.RemovePending(operation);
                Remove(operation);
                changed = true;
                removed = true;
            } else if (operation->prerequisites_.IsEmpty()) {
                RefPointer<Operation> held(operation);
                manager.RemovePending(operation);
                manager.RunTaken(operation, changed);
                removed = true;
                i = 0;
            } else {
                ++i;
            }
        }
        if (operations_.IsEmpty()) break;
        if (!removed) manager.WaitForChange(changed);
    }
    manager.Unlock(changed);
}

// ---- OperationManager ----

OperationManager* OperationManager::Instance() {
    static const RefPointer<OperationManager> instance(new OperationManager());
    return instance.Get();
}

OperationManager::OperationManager() { win::InitializeCriticalSection(&lock_); }

OperationManager::~OperationManager() {
    Shutdown();
    if (fallback_) fallback_->Forget();
    fallback_ = nullptr;
    win::DeleteCriticalSection(&lock_);
}

void OperationManager::Unlock(bool& changed) {
    win::LeaveCriticalSection(&lock_);
    if (changed) {
        changed = false;
        SignalAll();
    }
}

void OperationManager::SignalAll() {
    Lock();
    for (OperationThread* worker : workers_) worker->Wake();
    win::LeaveCriticalSection(&lock_);
    {
        std::lock_guard<std::mutex> guard(wakeMutex_);
        ++wakeGeneration_;
    }
    // Every waiter, not one: each waits on its own queue.
    wake_.notify_all();
}

void OperationManager::WaitForChange(bool& changed) {
    std::uint64_t seen;
    {
        std::lock_guard<std::mutex> guard(wakeMutex_);
        seen = wakeGeneration_;
    }
    Unlock(changed);
    {
        std::unique_lock<std::mutex> lock(wakeMutex_);
        if (!wake_.wait_for(lock, std::chrono::milliseconds(1000), [&] { return wakeGeneration_ != seen; })) {
            lock.unlock();
            Trace(String(kWaitLockedText), true);
        }
    }
    // After every slice the caller scans again.
    Lock();
}

void OperationManager::RemovePending(Operation* operation) { EraseFirst(pending_, operation); }

void OperationManager::RunTaken(Operation* operation, bool& changed) {
    operation->running_ = true;
    Unlock(changed);
    try {
        operation->Execute();
    } catch (...) {
        // An operation that throws counts as finished; the scheduler goes on.
    }
    Lock();
    operation->running_ = false;
    operation->done_ = true;
    operation->DetachDependents();
    if (operation->queue_ != nullptr) operation->queue_->Remove(operation);
    changed = true;
}

void OperationManager::Initialize() {
    Lock();
    if (workers_.IsEmpty() && !fallback_) {
        win::SYSTEM_INFO info;
        win::GetSystemInfo(&info);
        const std::uint32_t count = info.dwNumberOfProcessors > 1 ? info.dwNumberOfProcessors - 1 : 1;
        for (std::uint32_t i = 0; i < count; ++i) {
            auto* worker = new OperationThread(this);
            workers_.PushBack(worker);
            worker->Launch(0);
        }
        for (std::size_t i = 0; i < workers_.Size();) {
            if (!workers_[i]->IsRunning()) {
                delete workers_[i];
                workers_.EraseUnordered(workers_.begin() + i);
            } else {
                ++i;
            }
        }
        if (workers_.IsEmpty()) {
            // Attached by the update thread itself, never while it notifies.
            fallback_ = new OperationUpdateObserver(this);
            Updater::SystemInstance()->AddWaitingObserver(fallback_.Get());
        }
    }
    bool changed = false;
    Unlock(changed);
}

void OperationManager::ProcessPending() {
    Lock();
    bool changed = false;
    for (;;) {
        bool droppedCancelled = false;
        for (std::size_t i = 0; i < pending_.Size();) {
            Operation* operation = pending_[i].Get();
            if (operation->cancelled_) {
                RefPointer<Operation> held(operation);
                operation->DetachDependents();
                pending_.EraseUnordered(pending_.begin() + i);
                if (operation->queue_ != nullptr) operation->queue_->Remove(operation);
                changed = true;
                droppedCancelled = true;
            } else if (operation->prerequisites_.IsEmpty()) {
                RefPointer<Operation> held(operation);
                pending_.EraseUnordered(pending_.begin() + i);
                RunTaken(operation, changed);
                i = 0;
            } else {
                ++i;
            }
        }
        if (!droppedCancelled) break;
    }
    Unlock(changed);
}

void OperationManager::Shutdown() {
    stopping_ = true;
    Lock();
    BasicArray<OperationThread*> workers = std::move(workers_);
    bool changed = false;
    Unlock(changed);
    for (OperationThread* worker : workers) worker->Wake();
    SignalAll();
    for (OperationThread* worker : workers) delete worker;  // each joins its thread
    Lock();
    // Dropped, never run: their queues drop them too.
    BasicArray<RefPointer<Operation>> dropped = std::move(pending_);
    for (const RefPointer<Operation>& operation : dropped) operation->cancelled_ = true;
    changed = true;
    Unlock(changed);
    dropped.Clear();
    stopping_ = false;
}

std::size_t OperationManager::WorkerCount() {
    Lock();
    const std::size_t count = workers_.Size();
    bool changed = false;
    Unlock(changed);
    return count;
}

std::size_t OperationManager::PendingCount() {
    Lock();
    const std::size_t count = pending_.Size();
    bool changed = false;
    Unlock(changed);
    return count;
}

bool OperationManager::UsesFallback() {
    Lock();
    const bool fallback = static_cast<bool>(fallback_);
    bool changed = false;
    Unlock(changed);
    return fallback;
}

bool OperationManager::OperationThread::Run() {
    wake_.Wait();
    while (!manager_->stopping_) {
        manager_->ProcessPending();
        Thread::ReleaseCurrentThreadObjects();
        wake_.Wait();
    }
    return true;
}

void OperationManager::OperationUpdateObserver::OnUpdate() {
    if (OperationManager* manager = manager_.load()) manager->ProcessPending();
}

}  // namespace Orvo
