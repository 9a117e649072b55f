// A recursive lock that also records which thread holds it and how often.
#pragma once

#include <cstdint>

#include "platform/win/critical_section.h"

class CriticalSectionLock {
public:
    CriticalSectionLock();
    ~CriticalSectionLock();
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

    // Blocks until the calling thread holds the lock; the holder may enter again.
    void Enter();
    // The holder leaves as often as it entered; the last leave frees the lock.
    void Leave();

    // Thread id of the holder, 0 when free. Exact only for the holder itself.
    std::uint32_t Owner() const { return m_owner; }
    // How many times the holder has entered. Exact only for the holder itself.
    std::uint32_t Count() const { return m_count; }

private:
    win::CRITICAL_SECTION m_section;
    // Written only while the section is held.
    std::uint32_t m_owner = 0;
    std::uint32_t m_count = 0;
};
