// Loading of engine object files.
#include "engine/main/stream.h"

#include "engine/main/stream_lock.h"
#include "engine/system/binary_stream.h"
#include "engine/system/raw_alloc.h"

#include <cstring>
#include <string>
#include <vector>

namespace ni_stream_tables {
extern NiTPrimitiveArray<NiPostProcessFunction>* g_pkPostProcess;
}  // namespace ni_stream_tables

bool NiStream::LoadHeader() {
    char acLine[128];
    NiBinaryStream::ReadLine(m_pkIstr, acLine, sizeof(acLine));
    if (!std::strstr(acLine, "File Format")) {
        SetLastError(NOT_NIF_FILE, "Not a NIF file");
        return false;
    }

    // The version, endian flag, user version and object count are never
    // swapped.
    m_pkIstr->SetEndianSwap(false);
    std::uint32_t uiVersion = 0;
    if (!ReadValues(&uiVersion, 1, 4)) {
        return false;
    }
    if (uiVersion < MIN_VERSION) {
        SetLastError(OLDER_VERSION, "NIF version is too old.");
        return false;
    }
    if (uiVersion > NIF_VERSION) {
        SetLastError(LATER_VERSION, "Unknown NIF version.");
        return false;
    }
    m_uiNifFileVersion = uiVersion;

    m_bSourceIsLittleEndian = true;
    if (uiVersion >= GetVersion(20, 0, 0, 3)) {
        std::uint8_t ucEndian = 1;
        if (!ReadValues(&ucEndian, 1, 1)) {
            return false;
        }
        m_bSourceIsLittleEndian = ucEndian == 1;
    }
    if (!m_bSourceIsLittleEndian) {
        if (ms_bRefuseEndianSwap) {
            SetLastError(ENDIAN_MISMATCH, "Endian mismatch.");
            return false;
        }
        // The warning goes into the text only; the code stays as it is.
        std::snprintf(m_acLastErrorMessage, sizeof(m_acLastErrorMessage),
                      "Warning: %.220s has to be endian swapped.\n", m_acFileName);
    }

    m_uiNifFileUserDefinedVersion = 0;
    if (uiVersion >= GetVersion(10, 0, 1, 8)) {
        std::uint32_t uiUser = 0;
        if (!ReadValues(&uiUser, 1, 4)) {
            return false;
        }
        // Only user version 0 is accepted (both the minimum and the current).
        if (uiUser > 0) {
            SetLastError(LATER_VERSION, "Unknown NIF user defined version.");
            return false;
        }
        m_uiNifFileUserDefinedVersion = uiUser;
    }

    std::uint32_t uiObjects = 0;
    if (!ReadValues(&uiObjects, 1, 4)) {
        return false;
    }
    // Every object needs at least its two-byte class index.
    if (uiObjects > GetBytesLeft() / 2) {
        SetLoadFailed("%u objects cannot fit in %llu bytes", uiObjects,
                      static_cast<unsigned long long>(GetBytesLeft()));
        return false;
    }
    m_kObjects.SetSize(uiObjects);
    m_uiObjectTotal = uiObjects;

    m_pkIstr->SetEndianSwap(!m_bSourceIsLittleEndian);
    return true;
}

bool NiStream::ReadStringTable() {
    std::uint32_t uiCount = 0;
    std::uint32_t uiMaxLength = 0;
    NiStreamLoadBinary(*this, uiCount);
    NiStreamLoadBinary(*this, uiMaxLength);
    if (m_bLoadFailed) {
        return false;
    }
    // Each string carries at least its four-byte length.
    if (uiCount > GetBytesLeft() / 4) {
        SetLoadFailed("%u strings cannot fit in %llu bytes", uiCount,
                      static_cast<unsigned long long>(GetBytesLeft()));
        return false;
    }
    m_kFixedStrings.SetSize(uiCount);
    std::vector<char> kBuffer;
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        std::uint32_t uiLength = 0;
        NiStreamLoadBinary(*this, uiLength);
        if (!CheckBytesLeft(uiLength)) {
            return false;
        }
        kBuffer.resize(static_cast<std::size_t>(uiLength) + 1);
        ReadValues(kBuffer.data(), uiLength, 1);
        kBuffer[uiLength] = '\0';
        m_kFixedStrings.SetAt(i, NiSharedString(kBuffer.data()));
        if (m_bLoadFailed) {
            return false;
        }
    }
    return true;
}

bool NiStream::ReadGroups() {
    ClearGroups();
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(*this, uiCount);
    if (m_bLoadFailed || !CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 4)) {
        return false;
    }
    // Group ids start at 1; slot 0 stands for "no group".
    m_kGroups.Add(nullptr);
    // Every group byte is filled from the records that follow, so the groups
    // together cannot need more than a few times the bytes left.
    const std::uint64_t uiLimit =
        (GetBytesLeft() - static_cast<std::uint64_t>(uiCount) * 4) * MAX_GROUP_EXPANSION;
    std::uint64_t uiTotal = 0;
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        std::uint32_t uiSize = 0;
        NiStreamLoadBinary(*this, uiSize);
        if (m_bLoadFailed) {
            return false;
        }
        uiTotal += uiSize;
        if (uiTotal > uiLimit) {
            SetLoadFailed("group %u of %u bytes cannot be filled from %llu bytes", i + 1, uiSize,
                          static_cast<unsigned long long>(GetBytesLeft()));
            return false;
        }
        NiObjectGroup* pkGroup = new NiObjectGroup;
        pkGroup->m_uiSize = uiSize;
        pkGroup->m_bHeldByStream = true;
        m_kGroups.Add(pkGroup);
        if (uiSize > 0) {
            pkGroup->m_pvBuffer = NiMalloc(uiSize);
            if (!pkGroup->m_pvBuffer) {
                SetLoadFailed("group %u of %u bytes cannot be allocated", i + 1, uiSize);
                return false;
            }
        }
        pkGroup->m_pvFree = pkGroup->m_pvBuffer;
    }
    return true;
}

bool NiStream::LoadObject() {
    std::uint32_t uiLength = 0;
    NiStreamLoadBinary(*this, uiLength);
    if (m_bLoadFailed) {
        return false;
    }
    if (uiLength > MAX_CLASS_NAME) {
        SetLoadFailed("class name of %u bytes", uiLength);
        return false;
    }
    char acName[MAX_CLASS_NAME + 1];
    if (!ReadValues(acName, uiLength, 1)) {
        return false;
    }
    acName[uiLength] = '\0';
    NiCreateFunction pfnCreate = nullptr;
    if (!GetCreateFunction(acName, pfnCreate) || !pfnCreate) {
        SetLastError(NO_CREATE_FUNCTION, "%s: cannot find create function.", acName);
        return false;
    }
    NiObject* pkObject = pfnCreate();
    if (!pkObject) {
        SetLoadFailed("%s could not be created", acName);
        return false;
    }
    // Held here: the record may replace itself with another object.
    NiObjectPtr spObject = pkObject;
    m_kObjects.SetAtGrow(m_uiLoad, pkObject);
    pkObject->LoadBinary(*this);
    return !m_bLoadFailed;
}

bool NiStream::LoadObjectSizes() {
    std::uint32_t uiCount = m_kObjects.GetSize();
    if (!CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 4)) {
        return false;
    }
    m_kObjectSizes.SetSize(uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        std::uint32_t uiSize = 0;
        NiStreamLoadBinary(*this, uiSize);
        m_kObjectSizes.SetAt(i, uiSize);
    }
    return !m_bLoadFailed;
}

void NiStream::LoadTopObjects() {
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(*this, uiCount);
    if (m_bLoadFailed || !CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 4)) {
        return;
    }
    m_kTopObjects.SetSize(uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiObject* pkObject = ReadObjectLink();
        if (m_bLoadFailed) {
            return;
        }
        m_kTopObjects.SetAt(i, pkObject);
    }
}

bool NiStream::LoadRecords(const char* const* ppcClassNames, std::uint32_t uiNumClasses,
                           const NiTArray<std::uint16_t, std::uint32_t>& kClassIndices) {
    bool bSizes = m_uiNifFileVersion >= GetVersion(20, 2, 0, 5);
    for (std::uint32_t uiIndex = 0; uiIndex < m_kObjects.GetSize(); ++uiIndex) {
        m_uiLoad = uiIndex;
        if (!CheckLoadState()) {
            return false;
        }
        // Held here: a record may replace itself with another object.
        NiObjectPtr spObject = m_kObjects.GetAt(uiIndex);
        NiObject* pkObject = spObject;
        std::uint32_t uiStart = m_pkIstr->GetPosition();
        std::uint32_t uiDeclared = bSizes ? m_kObjectSizes.GetAt(uiIndex) : 0;
        if (bSizes && !CheckBytesLeft(uiDeclared)) {
            return false;
        }
        if (pkObject) {
            pkObject->LoadBinary(*this);
            if (m_bLoadFailed) {
                return false;
            }
            if (bSizes) {
                std::uint32_t uiRead = m_pkIstr->GetPosition() - uiStart;
                if (uiRead != uiDeclared) {
                    std::uint16_t usClass = kClassIndices.GetAt(uiIndex);
                    SetLoadFailed("record %u (%s) holds %u bytes but %u were read", uiIndex,
                                  usClass < uiNumClasses ? ppcClassNames[usClass] : "?", uiDeclared, uiRead);
                    return false;
                }
            }
        } else if (bSizes) {
            // A skipped record of an unknown class.
            if (uiDeclared > 0x7FFFFFFFu) {
                SetLoadFailed("record %u cannot be skipped", uiIndex);
                return false;
            }
            m_pkIstr->Seek(static_cast<std::int32_t>(uiDeclared));
            if (m_pkIstr->GetPosition() - uiStart != uiDeclared) {
                SetLoadFailed("record %u cannot be skipped", uiIndex);
                return false;
            }
        } else {
            SetLoadFailed("record %u has no object and no size", uiIndex);
            return false;
        }
    }
    return true;
}

void NiStream::ReleaseLoadedObjects() {
    NiLockScope<NiTrackedCriticalSection> kScope(NiGetStreamLock());
    m_kObjects.RemoveAll();
    m_kObjects.SetSize(0);
    m_kLinkIDs.RemoveAll();
    m_uiLinkIndex = 0;
    m_kLinkIDBlocks.RemoveAll();
    m_uiLinkBlockIndex = 0;
}

void NiStream::ReleaseAfterFailedLoad() {
    {
        NiLockScope<NiTrackedCriticalSection> kScope(NiGetStreamLock());
        m_kTopObjects.RemoveAll();
        m_kFixedStrings.RemoveAll();
        m_kObjectSizes.RemoveAll();
    }
    ReleaseLoadedObjects();
    ClearGroups();
}

bool NiStream::LoadStream() {
    ResetLastErrorInfo();
    m_bLoadFailed = false;
    m_uiLoad = 0;
    m_uiLink = 0;
    m_uiPostLink = 0;
    {
        NiLockScope<NiTrackedCriticalSection> kScope(NiGetStreamLock());
        m_kTopObjects.RemoveAll();
        m_kFixedStrings.RemoveAll();
        m_kObjectSizes.RemoveAll();
    }
    ReleaseLoadedObjects();
    ClearGroups();

    if (!LoadHeader()) {
        ReleaseAfterFailedLoad();
        return false;
    }

    // ---- class table (present in every accepted version)
    std::uint16_t usNumClasses = 0;
    NiStreamLoadBinary(*this, usNumClasses);
    std::vector<std::string> kNames;
    std::vector<NiCreateFunction> kCreate;
    for (std::uint16_t i = 0; i < usNumClasses && !m_bLoadFailed; ++i) {
        std::uint32_t uiLength = 0;
        NiStreamLoadBinary(*this, uiLength);
        if (m_bLoadFailed) {
            break;
        }
        if (uiLength > MAX_CLASS_NAME) {
            SetLoadFailed("class name of %u bytes", uiLength);
            break;
        }
        char acName[MAX_CLASS_NAME + 1];
        ReadValues(acName, uiLength, 1);
        acName[uiLength] = '\0';
        kNames.emplace_back(acName);
        NiCreateFunction pfnCreate = nullptr;
        if (!GetCreateFunction(acName, pfnCreate)) {
            pfnCreate = nullptr;
            SetLastError(NO_CREATE_FUNCTION, "%s: cannot find create function.", acName);
        }
        kCreate.push_back(pfnCreate);
    }

    bool bSkippableBit = m_uiNifFileVersion >= GetVersion(20, 2, 0, 5);
    NiTArray<std::uint16_t, std::uint32_t> kClassIndices(m_kObjects.GetAllocatedSize(), 1);
    std::vector<const char*> kNamePointers;
    for (const std::string& k : kNames) {
        kNamePointers.push_back(k.c_str());
    }
    for (std::uint32_t i = 0; i < m_kObjects.GetAllocatedSize() && !m_bLoadFailed; ++i) {
        std::uint16_t usIndex = 0;
        NiStreamLoadBinary(*this, usIndex);
        if (m_bLoadFailed) {
            break;
        }
        bool bSkippable = false;
        if (bSkippableBit) {
            bSkippable = (usIndex & 0x8000) != 0;
            usIndex &= 0x7FFF;
        }
        if (usIndex >= usNumClasses) {
            SetLoadFailed("object %u has class index %u of %u", i, usIndex, usNumClasses);
            break;
        }
        kClassIndices.SetAt(i, usIndex);
        if (kCreate[usIndex]) {
            NiObject* pkObject = kCreate[usIndex]();
            if (!pkObject) {
                SetLoadFailed("%s could not be created", kNames[usIndex].c_str());
                break;
            }
            m_kObjects.SetAt(i, pkObject);
        } else if (bSkippable) {
            m_kObjects.SetAt(i, nullptr);
        } else {
            // The error text names the class without a create function.
            SetLastError(NO_CREATE_FUNCTION, "%s: cannot find create function.", kNames[usIndex].c_str());
            ReleaseAfterFailedLoad();
            return false;
        }
    }

    if (!m_bLoadFailed && m_uiNifFileVersion >= GetVersion(20, 2, 0, 5)) {
        LoadObjectSizes();
    }
    if (!m_bLoadFailed && m_uiNifFileVersion >= GetVersion(20, 1, 0, 1)) {
        ReadStringTable();
    }
    if (!m_bLoadFailed) {
        ReadGroups();
    }
    bool bCancelled = false;
    if (!m_bLoadFailed) {
        if (!LoadRecords(kNamePointers.data(), usNumClasses, kClassIndices) && !m_bLoadFailed) {
            bCancelled = true;
        }
    }
    if (!m_bLoadFailed && !bCancelled) {
        bCancelled = !CheckLoadState();
    }
    if (!m_bLoadFailed && !bCancelled) {
        LoadTopObjects();
    }
    if (!m_bLoadFailed && !bCancelled) {
        bCancelled = !CheckLoadState();
    }
    if (!m_bLoadFailed && !bCancelled) {
        for (m_uiLink = 0; m_uiLink < m_kObjects.GetSize() && !m_bLoadFailed; ++m_uiLink) {
            if (NiObject* pkObject = m_kObjects.GetAt(m_uiLink)) {
                pkObject->LinkObject(*this);
            }
        }
    }
    if (!m_bLoadFailed && !bCancelled) {
        bCancelled = !CheckLoadState();
    }
    if (!m_bLoadFailed && !bCancelled) {
        for (m_uiPostLink = 0; m_uiPostLink < m_kObjects.GetSize() && !m_bLoadFailed; ++m_uiPostLink) {
            if (NiObject* pkObject = m_kObjects.GetAt(m_uiPostLink)) {
                pkObject->AfterLink(*this);
            }
        }
    }
    if (m_bLoadFailed || bCancelled) {
        ReleaseAfterFailedLoad();
        return false;
    }

    NiTPrimitiveArray<NiPostProcessFunction>* pkPost = ni_stream_tables::g_pkPostProcess;
    if (pkPost && pkPost->GetEffectiveSize() > 0) {
        for (std::uint32_t i = 0; i < m_kTopObjects.GetSize(); ++i) {
            NiObject* pkTop = m_kTopObjects.GetAt(i);
            if (!pkTop) {
                continue;
            }
            for (std::uint16_t j = 0; j < pkPost->GetSize(); ++j) {
                if (NiPostProcessFunction pfn = pkPost->GetAt(j)) {
                    pfn(*this, pkTop);
                }
            }
        }
    }

    ReleaseLoadedObjects();
    return true;
}
