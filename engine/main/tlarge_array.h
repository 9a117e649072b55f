// Arrays without a virtual table that double their capacity (from 1) when an
// append finds them full. NiTLargeObjectArray holds counted references,
// NiTLargeArray plain values.
#pragma once

#include "engine/main/ref_ptr.h"
#include "engine/system/mem_object.h"
#include "engine/system/raw_alloc.h"

#include <cstdint>
#include <new>

template <class T>
class NiTLargeArray : public NiMemObject {
public:
    NiTLargeArray() = default;
    NiTLargeArray(const NiTLargeArray&) = delete;
    NiTLargeArray& operator=(const NiTLargeArray&) = delete;
    ~NiTLargeArray() { Release(); }

    std::uint32_t GetSize() const { return m_uiSize; }
    std::uint32_t GetAllocatedSize() const { return m_uiMaxSize; }

    // Index below the size.
    const T& GetAt(std::uint32_t uiIndex) const { return m_pBase[uiIndex]; }
    T& GetAt(std::uint32_t uiIndex) { return m_pBase[uiIndex]; }
    void SetAt(std::uint32_t uiIndex, const T& kElement) {
        if (uiIndex < m_uiSize) {
            m_pBase[uiIndex] = kElement;
        }
    }

    void Add(const T& kElement) {
        if (m_uiSize == m_uiMaxSize) {
            Grow(m_uiMaxSize == 0 ? 1 : m_uiMaxSize * 2);
        }
        m_pBase[m_uiSize++] = kElement;
    }

    // Makes room for at least the given capacity without changing the size.
    void Reserve(std::uint32_t uiCapacity) {
        if (uiCapacity > m_uiMaxSize) {
            Grow(uiCapacity);
        }
    }

    // Empties every slot up to the capacity; the storage is kept.
    void RemoveAll() {
        for (std::uint32_t i = 0; i < m_uiMaxSize; ++i) {
            m_pBase[i] = T();
        }
        m_uiSize = 0;
    }

    // Moves the last element into the slot (order not kept).
    void RemoveAtAndFill(std::uint32_t uiIndex) {
        if (uiIndex >= m_uiSize) {
            return;
        }
        --m_uiSize;
        if (uiIndex != m_uiSize) {
            m_pBase[uiIndex] = m_pBase[m_uiSize];
        }
        m_pBase[m_uiSize] = T();
    }

    T* GetBase() { return m_pBase; }

private:
    void Grow(std::uint64_t uiNewMax) {
        if (uiNewMax > 0xFFFFFFFFull / sizeof(T)) {
            throw std::bad_alloc();
        }
        T* pNew = static_cast<T*>(NiMalloc(sizeof(T) * uiNewMax));
        if (!pNew) {
            throw std::bad_alloc();
        }
        for (std::uint32_t i = 0; i < uiNewMax; ++i) {
            new (&pNew[i]) T(i < m_uiSize ? m_pBase[i] : T());
        }
        Release();
        m_pBase = pNew;
        m_uiMaxSize = static_cast<std::uint32_t>(uiNewMax);
    }

    void Release() {
        if (m_pBase) {
            for (std::uint32_t i = m_uiMaxSize; i-- > 0;) {
                m_pBase[i].~T();
            }
            NiFree(m_pBase);
        }
        m_pBase = nullptr;
        m_uiMaxSize = 0;
    }

    T* m_pBase = nullptr;
    std::uint32_t m_uiMaxSize = 0;
    std::uint32_t m_uiSize = 0;
};

template <class T>
using NiTLargeObjectArray = NiTLargeArray<NiRefPtr<T>>;
