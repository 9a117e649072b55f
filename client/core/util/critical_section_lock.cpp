#include "client/core/util/critical_section_lock.h"

#include "platform/win/time.h"

CriticalSectionLock::CriticalSectionLock() { win::InitializeCriticalSection(&m_section); }

CriticalSectionLock::~CriticalSectionLock() { win::DeleteCriticalSection(&m_section); }

void CriticalSectionLock::Enter() {
    win::EnterCriticalSection(&m_section);
    m_owner = win::GetCurrentThreadId();
    ++m_count;
}

void CriticalSectionLock::Leave() {
    if (--m_count == 0) m_owner = 0;
    win::LeaveCriticalSection(&m_section);
}
