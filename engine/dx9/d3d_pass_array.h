// The ordered passes of a Direct3D shader. The array holds one use count of
// each pass per slot that stores it: storing takes one, replacing, removing,
// cutting the capacity and destruction give it back (the pass returns to its
// pool when the last goes).
#pragma once

#include "engine/system/mem_object.h"

#include <cstdint>

class NiD3DPass;

class NiD3DPassArray : public NiMemObject {
public:
    static constexpr std::uint32_t INVALID_INDEX = 0xFFFFFFFF;

    NiD3DPassArray(std::uint32_t uiCapacity, std::uint32_t uiGrowBy);
    ~NiD3DPassArray();
    NiD3DPassArray(const NiD3DPassArray&) = delete;
    NiD3DPassArray& operator=(const NiD3DPassArray&) = delete;

    // One past the highest used index; capacity; non-null entries.
    std::uint32_t GetSize() const { return m_uiSize; }
    std::uint32_t GetAllocatedSize() const { return m_uiMaxSize; }
    std::uint32_t GetEffectiveSize() const { return m_uiESize; }
    std::uint32_t GetGrowBy() const { return m_uiGrowBy; }

    // Null at or past the capacity.
    NiD3DPass* GetAt(std::uint32_t uiIndex) const {
        return uiIndex < m_uiMaxSize ? m_ppkPasses[uiIndex] : nullptr;
    }
    // Stores the pass (null allowed) at the index, growing the capacity by
    // the grow-by step (at least to index + 1) when the index is past it.
    void SetAt(std::uint32_t uiIndex, NiD3DPass* pkPass);
    // Stores at index size; the index.
    std::uint32_t Add(NiD3DPass* pkPass);
    // Releases every stored pass; size and count become 0.
    void RemoveAll();
    // Changes the capacity: passes at or past it are released, the others
    // move with their use counts unchanged.
    void SetSize(std::uint32_t uiCapacity);

private:
    void Grow(std::uint32_t uiAtLeast);

    NiD3DPass** m_ppkPasses = nullptr;
    std::uint32_t m_uiMaxSize = 0;
    std::uint32_t m_uiSize = 0;
    std::uint32_t m_uiESize = 0;
    std::uint32_t m_uiGrowBy;
};
