// Class records: the class name (as written into engine object files) and the
// record of the base class. Records are compared by address.
#pragma once

class NiRTTI {
public:
    constexpr NiRTTI(const char* pcName, const NiRTTI* pkBaseRTTI)
        : m_pcName(pcName), m_pkBaseRTTI(pkBaseRTTI) {}
    NiRTTI(const NiRTTI&) = delete;
    NiRTTI& operator=(const NiRTTI&) = delete;

    const char* GetName() const { return m_pcName; }
    const NiRTTI* GetBaseRTTI() const { return m_pkBaseRTTI; }
    // Whether this record is the given one or derives from it.
    constexpr bool IsKindOf(const NiRTTI* pkRTTI) const {
        for (const NiRTTI* pk = this; pk; pk = pk->m_pkBaseRTTI) {
            if (pk == pkRTTI) return true;
        }
        return false;
    }

private:
    const char* m_pcName;
    const NiRTTI* m_pkBaseRTTI;
};

// In a class body: the class's record and its GetRTTI.
#define NiDeclareRTTI            \
public:                          \
    static const NiRTTI ms_RTTI; \
    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }

// At namespace scope in the class's source file (constant-initialised).
#define NiImplementRTTI(classname, baseclassname) \
    constinit const NiRTTI classname::ms_RTTI(#classname, &baseclassname::ms_RTTI)
#define NiImplementRootRTTI(classname) constinit const NiRTTI classname::ms_RTTI(#classname, nullptr)
