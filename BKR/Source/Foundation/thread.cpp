#include "BKR/Source/Foundation/thread.h"

#include <system_error>

#include "BKR/Source/Foundation/event.h"
#include "platform/win/priority.h"
#include "platform/win/time.h"

namespace Orvo {
namespace {

thread_local Thread* currentThread = nullptr;
std::atomic<bool> launchRefused{false};

}  // namespace

ThreadHook* ThreadHook::Instance() {
    static const RefPointer<ThreadHook> instance(new ThreadHook());
    return instance.Get();
}

Thread::Thread() : hook_(ThreadHook::Instance()) { win::InitializeCriticalSection(&lock_); }

Thread::~Thread() {
    DetachCurrentThread();
    // A thread left running would outlive its object.
    if (system_.joinable() && system_.get_id() != std::this_thread::get_id()) system_.join();
    if (system_.joinable()) system_.detach();
    ClearThreadObjects();
    win::DeleteCriticalSection(&lock_);
}

Thread* Thread::GetCurrent() { return currentThread; }

void Thread::SetCurrent(Thread* thread) { currentThread = thread; }

int Thread::MapPriority(std::int8_t p) {
    if (p < -100) return -15;
    if (p <= -61) return -2;
    if (p <= -21) return -1;
    if (p <= 19) return 0;
    if (p <= 59) return 1;
    if (p <= 99) return 2;
    return 15;
}

void Thread::SetLaunchRefusedForTesting(bool refused) { launchRefused = refused; }

void Thread::ThreadMain(std::int8_t priority, Event* started) {
    SetCurrent(this);
    running_ = true;
    threadId_ = win::GetCurrentThreadId();
    started->Set();  // the start record is not touched after this
    win::SetThreadPriority(win::GetCurrentThread(), MapPriority(priority));
    bool result = false;
    try {
        OnStart();
        result = Run();
        OnFinish();
    } catch (...) {
        // Nothing may leave a thread body.
        result = false;
    }
    result_ = result;
    ClearThreadObjects();
    SetCurrent(nullptr);
    running_ = false;
}

bool Thread::Launch(std::int8_t priority) {
    win::EnterCriticalSection(&lock_);
    bool launched = false;
    if (!hasHandle_ && !launchRefused) {
        Event started;
        try {
            system_ = std::thread(&Thread::ThreadMain, this, priority, &started);
            hasHandle_ = true;
            started.Wait();
            launched = true;
        } catch (const std::system_error&) {
            threadId_ = 0;
            result_ = false;
            running_ = false;
        }
    }
    win::LeaveCriticalSection(&lock_);
    return launched;
}

bool Thread::AttachCurrentThread() {
    win::EnterCriticalSection(&lock_);
    const bool can = !hasHandle_ && !HasCurrent();
    if (can) {
        hasHandle_ = true;
        threadId_ = win::GetCurrentThreadId();
        attached_ = true;
        running_ = true;
        SetCurrent(this);
        OnAttach();
    }
    win::LeaveCriticalSection(&lock_);
    return can;
}

bool Thread::DetachCurrentThread() {
    win::EnterCriticalSection(&lock_);
    const bool can = hasHandle_ && attached_ && threadId_ == win::GetCurrentThreadId();
    if (can) {
        OnDetach();
        ClearThreadObjects();
        SetCurrent(nullptr);
        hasHandle_ = false;
        threadId_ = 0;
        attached_ = false;
        running_ = false;
    }
    win::LeaveCriticalSection(&lock_);
    return can;
}

bool Thread::Join() {
    if (!system_.joinable() || system_.get_id() == std::this_thread::get_id()) return false;
    system_.join();
    return true;
}

void Thread::ClearThreadObjects() {
    // Released outside the lock: a final release may run any code.
    BasicArray<RefPointer<Object>> objects;
    win::EnterCriticalSection(&lock_);
    objects = std::move(threadObjects_);
    win::LeaveCriticalSection(&lock_);
}

void Thread::ReleaseCurrentThreadObjects() {
    if (Thread* thread = GetCurrent()) thread->ClearThreadObjects();
}

void Thread::KeepForThread(Object* object) {
    win::EnterCriticalSection(&lock_);
    threadObjects_.PushBack(RefPointer<Object>(object));
    win::LeaveCriticalSection(&lock_);
}

std::size_t Thread::ThreadObjectCount() {
    win::EnterCriticalSection(&lock_);
    const std::size_t count = threadObjects_.Size();
    win::LeaveCriticalSection(&lock_);
    return count;
}

}  // namespace Orvo
