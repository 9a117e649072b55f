// Plain arrays in engine memory (NiMalloc / NiFree), as the data objects keep
// their per-vertex and per-particle values. Allocation failure throws
// std::bad_alloc so callers never write through a null array.
#pragma once

#include "engine/system/raw_alloc.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace ni_engine_arrays {

// An engine-allocated copy of the bytes; null for no source or no bytes.
void* CopyBlock(const void* pvSource, std::size_t stBytes);

// An engine-allocated copy of the count of elements; null for no source or a
// count of 0.
template <class T>
T* CopyArray(const T* pkSource, std::uint32_t uiCount) {
    return static_cast<T*>(CopyBlock(pkSource, static_cast<std::size_t>(uiCount) * sizeof(T)));
}

// Resizes a block of elements from the old count to the new one, keeping the
// first min(old, new) elements; new elements are zero bytes and a new count of
// 0 frees the block (null). The same count returns the block as it is.
void* ResizeBlock(void* pvOld, std::uint32_t uiOldCount, std::uint32_t uiNewCount, std::size_t stElementSize);

// ResizeBlock on an array and the count held beside it.
template <class T>
void ResizeArray(T*& pkArray, std::uint32_t& uiCount, std::uint32_t uiNewCount) {
    pkArray = static_cast<T*>(ResizeBlock(pkArray, uiCount, uiNewCount, sizeof(T)));
    uiCount = uiNewCount;
}

// Room for the count of elements, uninitialised; null for a count of 0.
template <class T>
T* NewArray(std::uint32_t uiCount) {
    if (uiCount == 0) {
        return nullptr;
    }
    auto* pk = static_cast<T*>(NiMalloc(static_cast<std::size_t>(uiCount) * sizeof(T)));
    if (!pk) {
        throw std::bad_alloc();
    }
    return pk;
}

// Element-wise equal over the count; two absent arrays are equal, an absent
// and a present one are not.
template <class T>
bool SameArrays(const T* pkA, const T* pkB, std::uint32_t uiCount) {
    if (!pkA || !pkB) {
        return !pkA && !pkB;
    }
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        if (!(pkA[i] == pkB[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace ni_engine_arrays
