#include "engine/entities/general_property_record.h"

#include "engine/system/raw_alloc.h"

#include <cstring>
#include <new>

NiGeneralPropertyRecord::NiGeneralPropertyRecord(const NiSharedString& kName,
                                                 const NiSharedString& kDisplayName,
                                                 const NiSharedString& kPrimitiveType,
                                                 const NiSharedString& kSemanticType,
                                                 const NiSharedString& kDescription, bool bCollection)
    : m_kName(kName),
      m_kDisplayName(kDisplayName),
      m_kPrimitiveType(kPrimitiveType),
      m_kSemanticType(kSemanticType),
      m_kDescription(kDescription),
      m_bCollection(bCollection),
      m_kBlocks(0, 1),
      m_kSizes(0, 1) {}

NiGeneralPropertyRecord::~NiGeneralPropertyRecord() {
    for (std::uint32_t i = 0; i < m_kBlocks.GetSize(); ++i) {
        FreeBlock(i);
    }
}

const std::uint8_t* NiGeneralPropertyRecord::GetElementData(std::uint32_t uiIndex) const {
    if (uiIndex >= m_kBlocks.GetSize()) {
        return nullptr;
    }
    return m_kBlocks.GetAt(static_cast<std::uint16_t>(uiIndex));
}

std::uint32_t NiGeneralPropertyRecord::GetElementSize(std::uint32_t uiIndex) const {
    if (!GetElementData(uiIndex)) {
        return 0;
    }
    return m_kSizes.GetAt(static_cast<std::uint16_t>(uiIndex));
}

void NiGeneralPropertyRecord::FreeBlock(std::uint32_t uiIndex) {
    auto usIndex = static_cast<std::uint16_t>(uiIndex);
    std::uint8_t* pucBlock = m_kBlocks.GetAt(usIndex);
    if (pucBlock) {
        NiFree(pucBlock);
        m_kBlocks.SetAt(usIndex, nullptr);
    }
}

bool NiGeneralPropertyRecord::StoreElementBytes(const void* pvData, std::uint32_t uiSize,
                                                std::uint32_t uiIndex) {
    // The last index of a 16-bit array is its invalid-index marker.
    if (uiIndex >= MAX_ELEMENTS - 1) {
        return false;
    }
    if (uiIndex < m_kBlocks.GetSize()) {
        FreeBlock(uiIndex);
    }
    if (!pvData) {
        return true;
    }
    auto* pucBlock = static_cast<std::uint8_t*>(NiMalloc(uiSize ? uiSize : 1));
    if (!pucBlock) {
        throw std::bad_alloc();
    }
    if (uiSize) {
        std::memcpy(pucBlock, pvData, uiSize);
    }
    auto usIndex = static_cast<std::uint16_t>(uiIndex);
    m_kBlocks.SetAtGrow(usIndex, pucBlock);
    m_kSizes.SetAtGrow(usIndex, uiSize);
    return true;
}

bool NiGeneralPropertyRecord::StoreElementFloats(const float* pfData, std::uint32_t uiCount,
                                                 std::uint32_t uiIndex) {
    if (uiCount > 0xFFFFFFFFu / sizeof(float)) {
        return false;
    }
    return StoreElementBytes(pfData, uiCount * static_cast<std::uint32_t>(sizeof(float)), uiIndex);
}

bool NiGeneralPropertyRecord::ResizeElements(std::uint32_t uiCount) {
    if (!m_bCollection) {
        return true;
    }
    if (uiCount >= MAX_ELEMENTS) {
        return false;
    }
    std::uint32_t uiOld = m_kBlocks.GetSize();
    if (uiCount >= uiOld) {
        if (uiCount > 0) {
            auto usLast = static_cast<std::uint16_t>(uiCount - 1);
            if (uiCount > uiOld) {
                m_kBlocks.SetAtGrow(usLast, nullptr);
            }
            if (uiCount > m_kSizes.GetSize()) {
                m_kSizes.SetAtGrow(usLast, 0);
            }
        }
        return true;
    }
    for (std::uint32_t i = uiCount; i < uiOld; ++i) {
        FreeBlock(i);
    }
    while (m_kBlocks.GetSize() > uiCount) {
        m_kBlocks.RemoveEnd();
    }
    while (m_kSizes.GetSize() > uiCount) {
        m_kSizes.RemoveEnd();
    }
    return true;
}

NiGeneralPropertyRecord* NiGeneralPropertyRecord::Clone() const {
    auto* pkClone = new NiGeneralPropertyRecord(m_kName, m_kDisplayName, m_kPrimitiveType, m_kSemanticType,
                                                m_kDescription, m_bCollection);
    std::uint32_t uiCount = GetElementCount();
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        const std::uint8_t* pucData = GetElementData(i);
        if (pucData) {
            pkClone->StoreElementBytes(pucData, GetElementSize(i), i);
        }
    }
    // Trailing empty elements keep the count.
    if (uiCount > pkClone->GetElementCount()) {
        pkClone->m_kBlocks.SetAtGrow(static_cast<std::uint16_t>(uiCount - 1), nullptr);
    }
    return pkClone;
}
