// Base of reference-counted engine objects, with the process-wide count of
// live engine objects.
#pragma once

#include "engine/system/mem_object.h"

#include <atomic>
#include <cstdint>

class NiRefObject : public NiMemObject {
public:
    NiRefObject() { ms_uiObjects.fetch_add(1); }
    NiRefObject(const NiRefObject&) : NiRefObject() {}
    NiRefObject& operator=(const NiRefObject&) { return *this; }
    virtual ~NiRefObject() { ms_uiObjects.fetch_sub(1); }

    // Runs when the last reference goes; engine objects delete themselves.
    virtual void DeleteThis() { delete this; }

    void IncRefCount() { m_uiRefCount.fetch_add(1); }
    void DecRefCount() {
        if (m_uiRefCount.fetch_sub(1) == 1) {
            DeleteThis();
        }
    }
    std::uint32_t GetRefCount() const { return m_uiRefCount.load(); }

    // Engine objects alive now (constructed and not yet destroyed).
    static std::uint32_t GetTotalObjectCount() { return ms_uiObjects.load(); }

private:
    std::atomic<std::uint32_t> m_uiRefCount{0};
    static std::atomic<std::uint32_t> ms_uiObjects;
};
