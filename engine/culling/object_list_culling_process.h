// A culling process that also carries a target, a list of counted objects
// and a set of objects it owns and deletes with itself (the effect-file
// code builds these).
#pragma once

#include "engine/main/culling_process.h"
#include "engine/main/object.h"
#include "engine/main/ref_ptr.h"

#include <list>
#include <memory>
#include <vector>

// Base of what the process owns: deleted through its virtual destructor.
class NiCullingOwnedObject : public NiMemObject {
public:
    virtual ~NiCullingOwnedObject() = default;
};

class ObjectListCullingProcess : public NiCullingProcess {
public:
    explicit ObjectListCullingProcess(NiVisibleArray* pkVisibleSet = nullptr, bool bUseVirtualAppend = false)
        : NiCullingProcess(pkVisibleSet, bUseVirtualAppend) {}
    ~ObjectListCullingProcess() override;

    void SetTarget(void* pvTarget) { m_pvTarget = pvTarget; }
    void* GetTarget() const { return m_pvTarget; }
    // Null is ignored; the same object twice is held twice.
    void AddObject(NiObject* pkObject);
    const std::list<NiRefPtr<NiObject>>& GetObjects() const { return m_kObjects; }
    // Takes ownership: the object is deleted with the process.
    void AdoptObject(NiCullingOwnedObject* pkObject);
    std::uint32_t GetOwnedCount() const { return static_cast<std::uint32_t>(m_kOwned.size()); }

private:
    void* m_pvTarget = nullptr;
    std::vector<std::unique_ptr<NiCullingOwnedObject>> m_kOwned;
    std::list<NiRefPtr<NiObject>> m_kObjects;
};
