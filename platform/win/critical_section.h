// Windows critical sections: a mutual-exclusion lock that the thread holding
// it may enter again (it leaves as often as it entered).
#pragma once

#include <mutex>

namespace win {

// The lock object. Caller-owned storage, set up by InitializeCriticalSection
// and torn down by DeleteCriticalSection as on Windows; the C++ object itself
// is ready once constructed, so both calls only mark its lifetime.
struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
// Blocks until the calling thread holds the section.
void EnterCriticalSection(CRITICAL_SECTION* section);
// Takes the section only when that needs no wait; true when taken.
bool TryEnterCriticalSection(CRITICAL_SECTION* section);
// Only the holding thread may leave.
void LeaveCriticalSection(CRITICAL_SECTION* section);

}  // namespace win
