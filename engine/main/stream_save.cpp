// Saving of engine object files (always version 20.3.0.9, user version 0).
#include "engine/main/stream.h"

#include "engine/main/stream_lock.h"
#include "engine/system/binary_stream.h"

#include <cstring>
#include <vector>

void NiStream::RegisterObjects() {
    for (std::uint32_t i = 0; i < m_kTopObjects.GetSize(); ++i) {
        if (NiObject* pkObject = m_kTopObjects.GetAt(i)) {
            pkObject->RegisterStreamables(*this);
        }
    }
}

void NiStream::SaveHeader() {
    m_pkOstr->SetEndianSwap(false);
    std::size_t stLen = std::strlen(HEADER_TEXT);
    for (std::size_t i = 0; i < stLen; ++i) {
        WriteValues(&HEADER_TEXT[i], 1, 1);
    }
    const char cLineFeed = '\n';
    WriteValues(&cLineFeed, 1, 1);
    std::uint32_t uiVersion = NIF_VERSION;
    WriteValues(&uiVersion, 1, 4);
    std::uint8_t ucEndian = m_bSaveLittleEndian ? 1 : 0;
    WriteValues(&ucEndian, 1, 1);
    std::uint32_t uiUser = 0;
    WriteValues(&uiUser, 1, 4);
    std::uint32_t uiObjects = m_kObjects.GetSize();
    WriteValues(&uiObjects, 1, 4);
    m_pkOstr->SetEndianSwap(!m_bSaveLittleEndian);
}

std::uint32_t NiStream::PrepareObjectSizes() {
    std::uint32_t uiStart = m_pkOstr->GetPosition();
    std::uint32_t uiZero = 0;
    for (std::uint32_t i = 0; i < m_kObjects.GetSize(); ++i) {
        WriteValues(&uiZero, 1, 4);
    }
    return uiStart;
}

bool NiStream::WriteObjectSizes(std::uint32_t uiStartPosition) {
    std::uint32_t uiEnd = m_pkOstr->GetPosition();
    m_pkOstr->Seek(-static_cast<std::int32_t>(uiEnd - uiStartPosition));
    if (m_pkOstr->GetPosition() != uiStartPosition) {
        m_bSaveFailed = true;
        return false;
    }
    for (std::uint32_t i = 0; i < m_kObjectSizes.GetSize(); ++i) {
        std::uint32_t uiSize = m_kObjectSizes.GetAt(i);
        WriteValues(&uiSize, 1, 4);
    }
    // Back to the end so that the stream is left where the file ends.
    std::uint32_t uiNow = m_pkOstr->GetPosition();
    m_pkOstr->Seek(static_cast<std::int32_t>(uiEnd - uiNow));
    return true;
}

void NiStream::SaveTopObjects() {
    std::uint32_t uiCount = m_kTopObjects.GetSize();
    NiStreamSaveBinary(*this, uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        SaveLinkID(m_kTopObjects.GetAt(i));
    }
}

bool NiStream::SaveStream() {
    m_bSaveFailed = false;
    // The string table and objects of an earlier load or save are not part of
    // this file.
    {
        NiLockScope<NiTrackedCriticalSection> kScope(NiGetStreamLock());
        m_kFixedStrings.RemoveAll();
        m_kObjects.RemoveAll();
    }
    m_kRegisterMap.RemoveAll();
    m_kStringIndexMap.RemoveAll();
    RegisterObjects();
    m_kObjectSizes.RemoveAll();

    SaveHeader();

    // Class table: names in order of first appearance.
    std::vector<const char*> kNames;
    std::vector<std::uint16_t> kIndices;
    std::uint32_t uiObjects = m_kObjects.GetSize();
    for (std::uint32_t i = 0; i < uiObjects; ++i) {
        const char* pcName = m_kObjects.GetAt(i)->GetSaveClassRecord()->GetName();
        std::size_t stIndex = 0;
        while (stIndex < kNames.size() && std::strcmp(kNames[stIndex], pcName) != 0) {
            ++stIndex;
        }
        if (stIndex == kNames.size()) {
            kNames.push_back(pcName);
        }
        if (stIndex > 0x7FFF || std::strlen(pcName) > MAX_CLASS_NAME) {
            m_bSaveFailed = true;
            break;
        }
        std::uint16_t usIndex = static_cast<std::uint16_t>(stIndex);
        if (m_kObjects.GetAt(i)->IsSkippableOnLoad()) {
            usIndex |= 0x8000;
        }
        kIndices.push_back(usIndex);
    }
    if (!m_bSaveFailed) {
        std::uint16_t usNumClasses = static_cast<std::uint16_t>(kNames.size());
        NiStreamSaveBinary(*this, usNumClasses);
        for (const char* pcName : kNames) {
            std::uint32_t uiLength = static_cast<std::uint32_t>(std::strlen(pcName));
            NiStreamSaveBinary(*this, uiLength);
            WriteValues(pcName, uiLength, 1);
        }
        for (std::uint16_t usIndex : kIndices) {
            NiStreamSaveBinary(*this, usIndex);
        }
    }

    std::uint32_t uiSizesStart = PrepareObjectSizes();

    // String table.
    std::uint32_t uiStrings = m_kFixedStrings.GetSize();
    std::uint32_t uiMaxLength = 0;
    for (std::uint32_t i = 0; i < uiStrings; ++i) {
        std::uint32_t uiLength = m_kFixedStrings.GetAt(i).GetLength();
        if (uiLength > uiMaxLength) {
            uiMaxLength = uiLength;
        }
    }
    NiStreamSaveBinary(*this, uiStrings);
    NiStreamSaveBinary(*this, uiMaxLength);
    for (std::uint32_t i = 0; i < uiStrings; ++i) {
        const NiSharedString& kString = m_kFixedStrings.GetAt(i);
        std::uint32_t uiLength = kString.GetLength();
        NiStreamSaveBinary(*this, uiLength);
        WriteValues(kString.c_str(), uiLength, 1);
    }

    // Groups: the distinct load groups and the share sizes of their objects.
    std::vector<NiObjectGroup*> kGroups;
    std::vector<std::uint32_t> kGroupSizes;
    for (std::uint32_t i = 0; i < uiObjects; ++i) {
        NiObject* pkObject = m_kObjects.GetAt(i);
        NiObjectGroup* pkGroup = pkObject->GetLoadGroup();
        if (!pkGroup) {
            continue;
        }
        std::size_t stIndex = 0;
        while (stIndex < kGroups.size() && kGroups[stIndex] != pkGroup) {
            ++stIndex;
        }
        if (stIndex == kGroups.size()) {
            kGroups.push_back(pkGroup);
            kGroupSizes.push_back(0);
        }
        kGroupSizes[stIndex] += pkObject->GetGroupShareSize();
    }
    std::uint32_t uiGroups = static_cast<std::uint32_t>(kGroups.size());
    NiStreamSaveBinary(*this, uiGroups);
    for (std::uint32_t uiSize : kGroupSizes) {
        NiStreamSaveBinary(*this, uiSize);
    }

    // Records.
    m_kObjectSizes.SetSize(uiObjects);
    for (std::uint32_t i = 0; i < uiObjects && !m_bSaveFailed; ++i) {
        std::uint32_t uiStart = m_pkOstr->GetPosition();
        m_kObjects.GetAt(i)->SaveBinary(*this);
        m_kObjectSizes.SetAt(i, m_pkOstr->GetPosition() - uiStart);
    }

    SaveTopObjects();
    WriteObjectSizes(uiSizesStart);

    {
        NiLockScope<NiTrackedCriticalSection> kScope(NiGetStreamLock());
        m_kObjects.RemoveAll();
    }
    m_kRegisterMap.RemoveAll();
    m_kStringIndexMap.RemoveAll();
    return !m_bSaveFailed && m_pkOstr->IsUsable();
}
