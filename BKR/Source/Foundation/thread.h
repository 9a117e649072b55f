#pragma once
// System threads of the library. A Thread either starts its own system thread
// (Launch) or binds the calling thread (AttachCurrentThread); any code finds
// the Thread of the thread it runs on with GetCurrent. Each Thread carries its
// thread's error root and a list of objects kept alive for the thread.
#include <atomic>
#include <cstdint>
#include <thread>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/errors.h"
#include "BKR/Source/Foundation/object.h"
#include "platform/win/critical_section.h"

namespace Orvo {

// Owner of the per-thread slot; every Thread holds it, so the slot outlives them all.
class ThreadHook : public virtual Object {
public:
    static ThreadHook* Instance();

private:
    ThreadHook() = default;
};

class Thread {
public:
    Thread();
    // Detaches (on the attached thread), and waits for a launched system
    // thread that still runs. A subclass that overrides Run calls Join in its
    // own destructor, before its part of the object goes.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Called on the new thread before and after Run.
    virtual void OnStart() {}
    virtual void OnFinish() {}
    // The thread's work. An exception that leaves it is caught and counts as false.
    virtual bool Run() { return true; }
    virtual void OnAttach() {}
    virtual void OnDetach() {}

    static Thread* GetCurrent();
    static bool HasCurrent() { return GetCurrent() != nullptr; }
    static void SetCurrent(Thread* thread);

    // Starts a system thread that runs this object; the priority is mapped
    // by MapPriority. False when this object already has a thread (running
    // or finished) or the thread could not start.
    bool Launch(std::int8_t priority);
    // Binds the calling thread; false when this object has a thread or the
    // calling thread already has a Thread.
    bool AttachCurrentThread();
    // Only the attached thread itself can detach.
    bool DetachCurrentThread();
    // Waits until a launched thread has ended; true when there was one.
    bool Join();

    // Empties the thread objects of the calling thread's Thread.
    static void ReleaseCurrentThreadObjects();
    // Keeps the object alive until the thread's objects are released.
    void KeepForThread(Object* object);
    std::size_t ThreadObjectCount();

    ErrorRoot& Errors() { return errors_; }
    std::uint32_t ThreadId() const { return threadId_.load(); }
    bool IsRunning() const { return running_.load(); }
    bool IsAttached() const { return attached_.load(); }
    bool Result() const { return result_.load(); }

    // The system thread priority of a library priority (-128..127).
    static int MapPriority(std::int8_t priority);
    // Test seam: Launch fails as if no system thread could be made.
    static void SetLaunchRefusedForTesting(bool refused);

private:
    void ThreadMain(std::int8_t priority, class Event* started);
    void ClearThreadObjects();

    ErrorRoot errors_;
    std::atomic<std::uint32_t> threadId_{0};
    win::CRITICAL_SECTION lock_;
    std::atomic<bool> result_{false};
    std::atomic<bool> attached_{false};
    std::atomic<bool> running_{false};
    BasicArray<RefPointer<Object>> threadObjects_;
    RefPointer<ThreadHook> hook_;
    std::thread system_;
    bool hasHandle_ = false;
};

// The kind of Thread the kit makes for a caller's thread it attaches.
class BKThread : public Thread {};

}  // namespace Orvo
