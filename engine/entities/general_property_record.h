// One property of a general component: its metadata and its values, one
// separately allocated block of bytes per element.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"

#include <cstdint>

class NiGeneralPropertyRecord : public NiRefObject {
public:
    // Element indexes and counts stay below this (the element arrays count
    // in 16 bits).
    static constexpr std::uint32_t MAX_ELEMENTS = 0xFFFF;

    NiGeneralPropertyRecord(const NiSharedString& kName, const NiSharedString& kDisplayName,
                            const NiSharedString& kPrimitiveType, const NiSharedString& kSemanticType,
                            const NiSharedString& kDescription, bool bCollection);
    ~NiGeneralPropertyRecord() override;

    const NiSharedString& GetName() const { return m_kName; }
    const NiSharedString& GetDisplayName() const { return m_kDisplayName; }
    const NiSharedString& GetPrimitiveType() const { return m_kPrimitiveType; }
    const NiSharedString& GetSemanticType() const { return m_kSemanticType; }
    const NiSharedString& GetDescription() const { return m_kDescription; }
    bool IsCollection() const { return m_bCollection; }
    void SetCollection(bool bCollection) { m_bCollection = bCollection; }

    void WriteDisplayLabel(const NiSharedString& k) { m_kDisplayName = k; }
    void WriteValueType(const NiSharedString& k) { m_kPrimitiveType = k; }
    void WriteEditType(const NiSharedString& k) { m_kSemanticType = k; }
    void WriteHelpText(const NiSharedString& k) { m_kDescription = k; }

    // Element count (one past the highest element set or resized to).
    std::uint32_t GetElementCount() const { return m_kBlocks.GetSize(); }
    // The element's bytes and size; null and 0 for an element without data.
    const std::uint8_t* GetElementData(std::uint32_t uiIndex) const;
    std::uint32_t GetElementSize(std::uint32_t uiIndex) const;

    // Replaces the element's bytes with a copy; null data empties the
    // element. False for an index at or past MAX_ELEMENTS - 1.
    bool StoreElementBytes(const void* pvData, std::uint32_t uiSize, std::uint32_t uiIndex);
    bool StoreElementFloats(const float* pfData, std::uint32_t uiCount, std::uint32_t uiIndex);
    bool StoreElementByte(const void* pvData, std::uint32_t uiIndex) {
        return StoreElementBytes(pvData, 1, uiIndex);
    }
    bool StoreElementWord(const void* pvData, std::uint32_t uiIndex) {
        return StoreElementBytes(pvData, 2, uiIndex);
    }
    bool StoreElementDword(const void* pvData, std::uint32_t uiIndex) {
        return StoreElementBytes(pvData, 4, uiIndex);
    }
    // Changes the element count of a collection (nothing for a plain
    // property); cut elements are freed, new ones hold no data. False for a
    // count at or past MAX_ELEMENTS.
    bool ResizeElements(std::uint32_t uiCount);

    // A deep copy with reference count 0.
    NiGeneralPropertyRecord* Clone() const;

private:
    void FreeBlock(std::uint32_t uiIndex);

    NiSharedString m_kName;
    NiSharedString m_kDisplayName;
    NiSharedString m_kPrimitiveType;
    NiSharedString m_kSemanticType;
    NiSharedString m_kDescription;
    bool m_bCollection;
    NiTPrimitiveArray<std::uint8_t*> m_kBlocks;
    NiTPrimitiveArray<std::uint32_t> m_kSizes;
};

using NiGeneralPropertyRecordPtr = NiRefPtr<NiGeneralPropertyRecord>;
