// Small helpers of the particle code: growing a float array and a counted
// holder of one reference.
#pragma once

#include "engine/main/object.h"

#include <cstdint>

// Reallocates an engine-allocated float array to the new capacity, keeping
// the first min(used, new capacity) values (used never exceeds the old
// capacity); the rest is zero. Capacity 0 frees the array and gives null.
float* NiPSysResizeFloatArray(float* pfArray, std::uint32_t uiUsed, std::uint32_t uiNewCapacity);

// A counted object holding one counted reference, null at construction;
// destroying the holder releases the reference.
class NiPSysReferenceHolder : public NiRefObject {
public:
    NiPSysReferenceHolder() = default;

    NiObject* GetReference() const { return m_spReference; }
    void SetReference(NiObject* pkObject) { m_spReference = pkObject; }

private:
    NiObjectPtr m_spReference;
};
