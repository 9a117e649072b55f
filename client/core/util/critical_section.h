// Re-entrant mutual-exclusion lock over a platform critical section.
#pragma once

namespace win {
struct CRITICAL_SECTION;
}

class CriticalSection {
public:
    // Allocates and initialises the platform section.
    CriticalSection();
    // Deletes the platform section when Delete has not done so already.
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // The holder may enter again; it must leave as often as it entered.
    void Enter();
    void Leave();
    // Deletes and frees the platform section. Enter and Leave do nothing
    // afterwards, so a late caller cannot touch a freed lock.
    void Delete();

private:
    // Plain initialisation, no spin count.
    win::CRITICAL_SECTION* m_section = nullptr;
};

// Holds a CriticalSection for the life of the object.
class CriticalSectionGuard {
public:
    explicit CriticalSectionGuard(CriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~CriticalSectionGuard() { m_section.Leave(); }
    CriticalSectionGuard(const CriticalSectionGuard&) = delete;
    CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

private:
    CriticalSection& m_section;
};
