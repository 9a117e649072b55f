#include "platform/win/priority.h"

#include <atomic>

namespace win {

namespace {

std::atomic<DWORD> g_processPriorityClass{NORMAL_PRIORITY_CLASS};
thread_local int t_threadPriority = THREAD_PRIORITY_NORMAL;

HANDLE const kCurrentProcessHandle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
HANDLE const kCurrentThreadHandle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-2));

bool IsPriorityClass(DWORD value) {
    return value == NORMAL_PRIORITY_CLASS || value == IDLE_PRIORITY_CLASS || value == HIGH_PRIORITY_CLASS ||
           value == REALTIME_PRIORITY_CLASS || value == 0x4000 || value == 0x8000;
}

}  // namespace

HANDLE GetCurrentProcess() { return kCurrentProcessHandle; }
HANDLE GetCurrentThread() { return kCurrentThreadHandle; }

bool SetPriorityClass(HANDLE process, DWORD priorityClass) {
    if (process != kCurrentProcessHandle || !IsPriorityClass(priorityClass)) return false;
    g_processPriorityClass = priorityClass;
    return true;
}

DWORD GetPriorityClass(HANDLE process) {
    return process == kCurrentProcessHandle ? g_processPriorityClass.load() : 0;
}

bool SetThreadPriority(HANDLE thread, int priority) {
    const bool known = (priority >= -2 && priority <= 2) || priority == -15 || priority == 15;
    if (thread != kCurrentThreadHandle || !known) return false;
    t_threadPriority = priority;
    return true;
}

int GetThreadPriority(HANDLE thread) {
    return thread == kCurrentThreadHandle ? t_threadPriority : 0x7FFFFFFF;  // THREAD_PRIORITY_ERROR_RETURN
}

}  // namespace win
