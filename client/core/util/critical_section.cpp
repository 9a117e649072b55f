#include "client/core/util/critical_section.h"

#include "platform/win/critical_section.h"

CriticalSection::CriticalSection() : m_section(new win::CRITICAL_SECTION) {
    win::InitializeCriticalSection(m_section);
}

CriticalSection::~CriticalSection() { Delete(); }

void CriticalSection::Enter() {
    if (m_section != nullptr) win::EnterCriticalSection(m_section);
}

void CriticalSection::Leave() {
    if (m_section != nullptr) win::LeaveCriticalSection(m_section);
}

void CriticalSection::Delete() {
    if (m_section == nullptr) return;
    win::DeleteCriticalSection(m_section);
    delete m_section;
    m_section = nullptr;
}
