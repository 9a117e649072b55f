// Counted reference to an engine object: storing takes a reference, releasing
// drops one (the object deletes itself at 0). Null is allowed.
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class NiRefPtr {
public:
    NiRefPtr(T* pkObject = nullptr) : m_pkObject(pkObject) {
        if (m_pkObject) {
            m_pkObject->IncRefCount();
        }
    }
    NiRefPtr(const NiRefPtr& kOther) : NiRefPtr(kOther.m_pkObject) {}
    template <class U>
    NiRefPtr(const NiRefPtr<U>& kOther) : NiRefPtr(static_cast<U*>(kOther)) {}
    NiRefPtr(NiRefPtr&& kOther) noexcept : m_pkObject(kOther.m_pkObject) { kOther.m_pkObject = nullptr; }
    ~NiRefPtr() {
        if (m_pkObject) {
            m_pkObject->DecRefCount();
        }
    }

    NiRefPtr& operator=(T* pkObject) {
        if (m_pkObject != pkObject) {
            // Take the new reference first: releasing the old object may free
            // the only holder of the new one.
            if (pkObject) {
                pkObject->IncRefCount();
            }
            T* pkOld = m_pkObject;
            m_pkObject = pkObject;
            if (pkOld) {
                pkOld->DecRefCount();
            }
        }
        return *this;
    }
    NiRefPtr& operator=(const NiRefPtr& kOther) { return *this = kOther.m_pkObject; }
    NiRefPtr& operator=(NiRefPtr&& kOther) noexcept {
        if (this != &kOther) {
            T* pkOld = m_pkObject;
            m_pkObject = kOther.m_pkObject;
            kOther.m_pkObject = nullptr;
            if (pkOld) {
                pkOld->DecRefCount();
            }
        }
        return *this;
    }

    operator T*() const { return m_pkObject; }
    T* Get() const { return m_pkObject; }
    T& operator*() const { return *m_pkObject; }
    T* operator->() const { return m_pkObject; }

    // Comparisons go through the conversion to T*.

private:
    T* m_pkObject;
};

// The name the client code uses for the same counted reference.
template <class T>
using NiPointer = NiRefPtr<T>;
