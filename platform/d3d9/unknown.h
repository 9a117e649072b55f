// Base of every object of the Direct3D 9 stand-in: a reference count that
// starts at 1 for the creator, AddRef and Release as the renderer calls them,
// and a process-wide count of live objects so tests can see leaks.
#pragma once

#include "platform/d3d9/d3d9_types.h"

#include <atomic>

namespace d3d9 {

class Unknown {
public:
    Unknown(const Unknown&) = delete;
    Unknown& operator=(const Unknown&) = delete;

    // Both return the count after the change; Release deletes the object at 0.
    ULONG AddRef();
    ULONG Release();
    ULONG GetRefCount() const { return m_uiRefCount.load(); }

    // Objects of this layer alive now.
    static std::uint32_t GetLiveObjectCount();

protected:
    Unknown();
    virtual ~Unknown();

private:
    std::atomic<ULONG> m_uiRefCount{1};
};

// Adds a reference when the object is not null; returns the object.
template <class T>
T* SafeAddRef(T* pkObject) {
    if (pkObject) pkObject->AddRef();
    return pkObject;
}

// Releases the object when not null and clears the pointer.
template <class T>
void SafeRelease(T*& pkObject) {
    if (pkObject) {
        pkObject->Release();
        pkObject = nullptr;
    }
}

// Stores a counted reference: the new object is add-referenced first, then
// the old one released (the two may be the same object).
template <class T>
void ReplaceReference(T*& pkSlot, T* pkObject) {
    SafeAddRef(pkObject);
    T* pkOld = pkSlot;
    pkSlot = pkObject;
    SafeRelease(pkOld);
}

}  // namespace d3d9
