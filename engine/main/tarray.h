// Growable arrays that remember how many slots are non-null. The 16-bit forms
// (NiTObjectArray of counted references, NiTPrimitiveArray of plain values)
// and their 32-bit siblings share this template. Storing into an object array
// takes a reference; replacing or removing releases one.
#pragma once

#include "engine/main/ref_ptr.h"
#include "engine/system/mem_object.h"
#include "engine/system/raw_alloc.h"

#include <cstdint>
#include <limits>
#include <new>
#include <utility>

template <class T, class TCount>
class NiTArray : public NiMemObject {
public:
    // Returned by the index-giving operations when nothing was stored.
    static constexpr TCount INVALID_INDEX = std::numeric_limits<TCount>::max();
    // The highest capacity; INVALID_INDEX is never a valid index.
    static constexpr TCount MAX_CAPACITY = std::numeric_limits<TCount>::max();

    explicit NiTArray(TCount uiMaxSize = 0, TCount uiGrowBy = 1) : m_uiGrowBy(uiGrowBy) {
        SetSize(uiMaxSize);
    }
    NiTArray(const NiTArray&) = delete;
    NiTArray& operator=(const NiTArray&) = delete;
    virtual ~NiTArray() { ReleaseStorage(m_pBase, m_uiMaxSize); }

    // One past the highest used index.
    TCount GetSize() const { return m_uiSize; }
    TCount GetAllocatedSize() const { return m_uiMaxSize; }
    TCount GetEffectiveSize() const { return m_uiESize; }
    TCount GetGrowBy() const { return m_uiGrowBy; }
    void SetGrowBy(TCount uiGrowBy) { m_uiGrowBy = uiGrowBy; }

    // The element, or an empty value at or past the capacity.
    const T& GetAt(TCount uiIndex) const {
        if (uiIndex >= m_uiMaxSize) {
            return EmptyValue();
        }
        return m_pBase[uiIndex];
    }
    const T& operator[](TCount uiIndex) const { return GetAt(uiIndex); }

    // Stores at an index below the capacity (ignored otherwise).
    void SetAt(TCount uiIndex, const T& kElement) {
        if (uiIndex >= m_uiMaxSize) {
            return;
        }
        if (uiIndex >= m_uiSize) {
            m_uiSize = uiIndex + 1;
        }
        bool bWasEmpty = IsEmpty(m_pBase[uiIndex]);
        bool bIsEmpty = IsEmpty(kElement);
        if (bWasEmpty && !bIsEmpty) {
            ++m_uiESize;
        } else if (!bWasEmpty && bIsEmpty) {
            --m_uiESize;
        }
        m_pBase[uiIndex] = kElement;
    }

    // Grows by the grow-by step when the index is at or past the capacity;
    // hands back the element that was replaced.
    T SetAtGrow(TCount uiIndex, const T& kElement) {
        if (uiIndex == INVALID_INDEX) {
            return T();
        }
        if (uiIndex >= m_uiMaxSize) {
            TCount uiNew = GrownCapacity(uiIndex + 1);
            SetSize(uiNew);
            if (uiIndex >= m_uiMaxSize) {
                return T();
            }
        }
        T kPrevious = m_pBase[uiIndex];
        SetAt(uiIndex, kElement);
        return kPrevious;
    }

    // Stores at index size (growing first when full); INVALID_INDEX when the
    // array cannot grow.
    TCount Add(const T& kElement) {
        if (m_uiSize == m_uiMaxSize) {
            SetSize(GrownCapacity(m_uiSize + 1));
            if (m_uiSize == m_uiMaxSize) {
                return INVALID_INDEX;
            }
        }
        TCount uiIndex = m_uiSize;
        SetAt(uiIndex, kElement);
        return uiIndex;
    }

    // The first empty slot below the size, else index size; an empty element
    // stores nothing and gives INVALID_INDEX.
    TCount AddFirstEmpty(const T& kElement) {
        if (IsEmpty(kElement)) {
            return INVALID_INDEX;
        }
        for (TCount i = 0; i < m_uiSize; ++i) {
            if (IsEmpty(m_pBase[i])) {
                m_pBase[i] = kElement;
                ++m_uiESize;
                return i;
            }
        }
        return Add(kElement);
    }

    // Hands back the last element and shortens the array by one.
    T RemoveEnd() {
        if (m_uiSize == 0) {
            return T();
        }
        --m_uiSize;
        T kLast = std::move(m_pBase[m_uiSize]);
        m_pBase[m_uiSize] = T();
        if (!IsEmpty(kLast)) {
            --m_uiESize;
        }
        return kLast;
    }

    // Empties every slot below the size; the storage is kept.
    void RemoveAll() {
        for (TCount i = 0; i < m_uiSize; ++i) {
            m_pBase[i] = T();
        }
        m_uiSize = 0;
        m_uiESize = 0;
    }

    // Changes the capacity; elements beyond a smaller capacity are released.
    void SetSize(TCount uiMaxSize) {
        if (uiMaxSize == m_uiMaxSize) {
            return;
        }
        if (uiMaxSize < m_uiSize) {
            for (TCount i = uiMaxSize; i < m_uiSize; ++i) {
                if (!IsEmpty(m_pBase[i])) {
                    --m_uiESize;
                }
            }
            m_uiSize = uiMaxSize;
        }
        T* pNew = nullptr;
        if (uiMaxSize > 0) {
            pNew = static_cast<T*>(NiMalloc(sizeof(T) * static_cast<std::size_t>(uiMaxSize)));
            if (!pNew) {
                throw std::bad_alloc();
            }
            for (TCount i = 0; i < uiMaxSize; ++i) {
                new (&pNew[i]) T(i < m_uiSize ? m_pBase[i] : T());
            }
        }
        T* pOld = m_pBase;
        TCount uiOldMax = m_uiMaxSize;
        m_pBase = pNew;
        m_uiMaxSize = uiMaxSize;
        ReleaseStorage(pOld, uiOldMax);
    }

    // Direct access to the storage (GetAllocatedSize elements).
    T* GetBase() { return m_pBase; }
    const T* GetBase() const { return m_pBase; }

private:
    static bool IsEmpty(const T& kElement) { return kElement == T(); }
    static const T& EmptyValue() {
        static const T s_kEmpty{};
        return s_kEmpty;
    }

    TCount GrownCapacity(std::uint64_t uiAtLeast) const {
        std::uint64_t uiStep = m_uiGrowBy ? m_uiGrowBy : 1;
        std::uint64_t uiNew = static_cast<std::uint64_t>(m_uiMaxSize) + uiStep;
        if (uiNew < uiAtLeast) {
            uiNew = uiAtLeast;
        }
        if (uiNew > MAX_CAPACITY) {
            uiNew = MAX_CAPACITY;
        }
        return static_cast<TCount>(uiNew);
    }

    static void ReleaseStorage(T* pBase, TCount uiCount) {
        if (!pBase) {
            return;
        }
        for (TCount i = uiCount; i-- > 0;) {
            pBase[i].~T();
        }
        NiFree(pBase);
    }

    T* m_pBase = nullptr;
    TCount m_uiMaxSize = 0;
    TCount m_uiSize = 0;
    TCount m_uiESize = 0;
    TCount m_uiGrowBy;
};

// 16-bit forms.
template <class T>
using NiTObjectArray = NiTArray<NiRefPtr<T>, std::uint16_t>;
template <class T>
using NiTPrimitiveArray = NiTArray<T, std::uint16_t>;

// 32-bit forms (the object stream's tables).
template <class T>
using NiTObjectArray32 = NiTArray<NiRefPtr<T>, std::uint32_t>;
template <class T>
using NiTPrimitiveArray32 = NiTArray<T, std::uint32_t>;
