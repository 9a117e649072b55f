#include "platform/win/critical_section.h"

namespace win {

void InitializeCriticalSection(CRITICAL_SECTION* section) {}

void DeleteCriticalSection(CRITICAL_SECTION* section) {}

void EnterCriticalSection(CRITICAL_SECTION* section) {
    if (section != nullptr) section->mutex.lock();
}

bool TryEnterCriticalSection(CRITICAL_SECTION* section) {
    return section != nullptr && section->mutex.try_lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
    if (section != nullptr) section->mutex.unlock();
}

}  // namespace win
