#pragma once
// Background work. Operations are added to a queue; worker threads (one
// fewer than the processors, at least one) run them, and a thread that waits
// on a queue runs the queue's operations too. An operation runs only after
// each of its prerequisites has finished, been cancelled or gone. When no
// worker can start, operations run from the system updater's Update.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/event.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/thread.h"
#include "BKR/Source/Foundation/updater.h"
#include "platform/win/critical_section.h"

namespace Orvo {

class OperationManager;
class OperationQueue;

class Operation : public virtual Object {
public:
    // Scheduled by `manager`, or by the process's manager when null. The
    // operation holds the manager, so the manager outlives it.
    explicit Operation(OperationManager* manager = nullptr);
    // Leaves its dependents and prerequisites, then wakes the scheduler.
    ~Operation() override;

    // The work itself, run without the manager's lock.
    virtual void Execute() = 0;

    // This operation runs only after `prerequisite` has finished (the
    // library declares none itself; embedding code and tests do).
    void AddPrerequisite(Operation* prerequisite);
    // A pending operation that is cancelled is dropped without running.
    void Cancel();

    bool IsRunning();
    bool IsDone();
    bool IsCancelled();

private:
    friend class OperationManager;
    friend class OperationQueue;

    // Under the manager's lock: dependents no longer wait for this one.
    void DetachDependents();
    bool ReadFlag(bool Operation::*flag);

    RefPointer<OperationManager> manager_;
    OperationQueue* queue_ = nullptr;
    BasicArray<Operation*> prerequisites_;
    BasicArray<Operation*> dependents_;
    bool cancelled_ = false;
    bool running_ = false;
    bool done_ = false;
};

class OperationQueue : public virtual Object {
public:
    // Starts the manager's workers (or its fallback) when none run yet.
    explicit OperationQueue(OperationManager* manager = nullptr);
    // Waits for the queue's operations.
    ~OperationQueue() override;

    void Add(Operation* operation);
    // Returns when every operation of the queue has finished or been
    // dropped, running the queue's runnable operations on this thread.
    void Wait();
    std::size_t Size();

private:
    friend class OperationManager;
    void Remove(Operation* operation);  // under the manager's lock

    RefPointer<OperationManager> manager_;
    BasicArray<RefPointer<Operation>> operations_;
};

class OperationManager : public virtual Object {
public:
    // The process's manager; it lives until the last operation and queue are gone.
    static OperationManager* Instance();

    OperationManager();
    ~OperationManager() override;

    // Starts the workers, or the fallback, once (under the manager's lock).
    void Initialize();
    // One worker step: runs pending operations until none is runnable.
    void ProcessPending();
    // Stops and removes the workers and drops every pending operation
    // without running it (a queue then drops it too).
    void Shutdown();

    std::size_t WorkerCount();
    std::size_t PendingCount();
    bool UsesFallback();

    // The line a waiter traces after each second without progress.
    static constexpr const char16_t* kWaitLockedText = u"OperationManager::Wait locked.";

    class OperationThread;
    class OperationUpdateObserver;

private:
    friend class Operation;
    friend class OperationQueue;

    void Lock() { win::EnterCriticalSection(&lock_); }
    // Leaves the lock; with `changed` set, clears it and wakes every worker and waiter.
    void Unlock(bool& changed);
    // Leaves the lock, waits up to a second for a change, takes the lock again.
    void WaitForChange(bool& changed);
    void SignalAll();
    // Runs one operation taken by this thread; the lock is held on entry and exit.
    void RunTaken(Operation* operation, bool& changed);
    void RemovePending(Operation* operation);

    win::CRITICAL_SECTION lock_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::uint64_t wakeGeneration_ = 0;
    BasicArray<RefPointer<Operation>> pending_;
    std::atomic<bool> stopping_{false};
    BasicArray<OperationThread*> workers_;
    RefPointer<OperationUpdateObserver> fallback_;
};

class OperationManager::OperationThread : public Thread {
public:
    explicit OperationThread(OperationManager* manager) : manager_(manager) {}
    ~OperationThread() override { Join(); }
    bool Run() override;
    void Wake() { wake_.Set(); }

private:
    OperationManager* manager_;
    Event wake_;
};

class OperationManager::OperationUpdateObserver : public UpdateObserver {
public:
    explicit OperationUpdateObserver(OperationManager* manager) : manager_(manager) {}
    void OnUpdate() override;
    void Forget() { manager_ = nullptr; }

private:
    std::atomic<OperationManager*> manager_;
};

}  // namespace Orvo
