// The small growable arrays of the generated materials: data, capacity and
// count; appending to a full array grows the capacity to twice the count (1
// from empty). Elements are moved into a new block on growth and destroyed
// last to first with the array.
#pragma once

#include "engine/main/engine_arrays.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"
#include "engine/system/mem_object.h"
#include "engine/system/raw_alloc.h"

#include <cstdint>
#include <new>
#include <utility>

template <class T>
class NiMaterialArray : public NiMemObject {
public:
    NiMaterialArray() = default;
    NiMaterialArray(const NiMaterialArray&) = delete;
    NiMaterialArray& operator=(const NiMaterialArray&) = delete;
    ~NiMaterialArray() { RemoveAll(); }

    std::uint32_t GetSize() const { return m_uiCount; }
    std::uint32_t GetCapacity() const { return m_uiCapacity; }
    // No bounds check beyond the count: callers index below GetSize.
    T& GetAt(std::uint32_t uiIndex) { return m_pkData[uiIndex]; }
    const T& GetAt(std::uint32_t uiIndex) const { return m_pkData[uiIndex]; }

    void Add(T kElement) {
        if (m_uiCount == m_uiCapacity) {
            Reserve(m_uiCount ? m_uiCount * 2 : 1);
        }
        new (&m_pkData[m_uiCount]) T(std::move(kElement));
        ++m_uiCount;
    }

    // Destroys every element (last to first) and frees the block.
    void RemoveAll() {
        for (std::uint32_t i = m_uiCount; i-- > 0;) {
            m_pkData[i].~T();
        }
        NiFree(m_pkData);
        m_pkData = nullptr;
        m_uiCapacity = 0;
        m_uiCount = 0;
    }

private:
    void Reserve(std::uint32_t uiCapacity) {
        T* pkNew = ni_engine_arrays::NewArray<T>(uiCapacity);
        for (std::uint32_t i = 0; i < m_uiCount; ++i) {
            new (&pkNew[i]) T(std::move(m_pkData[i]));
            m_pkData[i].~T();
        }
        NiFree(m_pkData);
        m_pkData = pkNew;
        m_uiCapacity = uiCapacity;
    }

    T* m_pkData = nullptr;
    std::uint32_t m_uiCapacity = 0;
    std::uint32_t m_uiCount = 0;
};

// Three plain words, zero when made.
struct NiMaterialTripleEntry {
    std::uint32_t m_auiWord[3] = {};
};

// A generated program's description entry: its name and four plain words.
struct NiMaterialDescriptionEntry {
    NiSharedString m_kName;
    std::uint32_t m_auiWord[4] = {};
};

// An entry that owns one engine buffer and three shared strings.
struct NiMaterialBufferEntry {
    NiMaterialBufferEntry() = default;
    NiMaterialBufferEntry(const NiMaterialBufferEntry&) = delete;
    NiMaterialBufferEntry& operator=(const NiMaterialBufferEntry&) = delete;
    NiMaterialBufferEntry(NiMaterialBufferEntry&& kOther) noexcept
        : m_pvBuffer(std::exchange(kOther.m_pvBuffer, nullptr)),
          m_uiBufferSize(kOther.m_uiBufferSize),
          m_kFirst(std::move(kOther.m_kFirst)),
          m_kSecond(std::move(kOther.m_kSecond)),
          m_kThird(std::move(kOther.m_kThird)) {}
    ~NiMaterialBufferEntry() { NiFree(m_pvBuffer); }

    void* m_pvBuffer = nullptr;
    std::uint32_t m_uiBufferSize = 0;
    NiSharedString m_kFirst;
    NiSharedString m_kSecond;
    NiSharedString m_kThird;
};

// Five counted references held while a program is generated; released from
// the fifth to the first.
template <class T>
struct NiMaterialReferenceQuintet {
    NiRefPtr<T> m_aspReference[5];
};
