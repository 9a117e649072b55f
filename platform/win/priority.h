#pragma once
// Process priority classes and thread priorities. The values are kept and
// answered as Windows would, but the real scheduling is left alone: raising a
// Linux process to a real-time class needs privileges and could starve the
// machine, and nothing the game does depends on the effect.
#include "platform/win/types.h"

namespace win {

inline constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;
inline constexpr DWORD IDLE_PRIORITY_CLASS = 0x40;
inline constexpr DWORD HIGH_PRIORITY_CLASS = 0x80;
inline constexpr DWORD REALTIME_PRIORITY_CLASS = 0x100;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

// Pseudo handles of the own process and the calling thread.
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();

// Only the own process and the calling thread are known; other handles fail.
bool SetPriorityClass(HANDLE process, DWORD priorityClass);
DWORD GetPriorityClass(HANDLE process);  // 0 on failure
bool SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

}  // namespace win
