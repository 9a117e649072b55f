#include "engine/main/stream.h"

#include "engine/main/stream_lock.h"
#include "engine/main/texture_name_map.h"
#include "engine/system/binary_stream.h"
#include "engine/system/engine_log.h"
#include "engine/system/file_search_path.h"
#include "engine/system/file_stream.h"
#include "engine/system/memory_stream.h"
#include "engine/system/raw_alloc.h"
#include "engine/system/semaphore.h"
#include "engine/system/thread.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool NiStream::ms_bRefuseEndianSwap = false;

namespace ni_stream_tables {
NiTStringPointerMap<NiCreateFunction>* g_pkLoaders = nullptr;
NiTPrimitiveArray<NiPostProcessFunction>* g_pkPostProcess = nullptr;
}  // namespace ni_stream_tables

using ni_stream_tables::g_pkLoaders;
using ni_stream_tables::g_pkPostProcess;

NiStream::NiStream()
    : m_pkSearchPath(new NiFileSearchPath()),
      m_kObjects(0, 1024),
      m_kObjectSizes(0, 1),
      m_kTopObjects(0, 1),
      m_kFixedStrings(0, 128),
      m_kRegisterMap(37),
      m_kStringIndexMap(257),
      m_pkSemaphore(new NiSemaphore(0, 1)) {}

NiStream::~NiStream() {
    if (m_pkThread) {
        BackgroundLoadCancel();
        BackgroundLoadFinish();
    }
    delete m_pkSemaphore;
    {
        NiLockScope<NiTrackedCriticalSection> kScope(NiGetStreamLock());
        m_kTopObjects.RemoveAll();
        m_kObjects.RemoveAll();
        m_kFixedStrings.RemoveAll();
        m_kObjectSizes.RemoveAll();
    }
    ClearGroups();
    SetTexturePalette(nullptr);
    delete m_pkSearchPath;
}

// ---------------------------------------------------------- texture palette

NiTexture* NiStream::GetTexture(const char* pcName, NiTexture* pkSkip) const {
    return m_pkTexturePalette ? m_pkTexturePalette->GetTexture(pcName, pkSkip) : nullptr;
}

void NiStream::SetTexture(const char* pcName, NiTexture* pkTexture) {
    GetTexturePalette()->SetTexture(pcName, pkTexture);
}

// The default palette is made when it is first needed.
NiTextureNameMap* NiStream::GetTexturePalette() {
    if (!m_pkTexturePalette) {
        SetTexturePalette(new NiTextureNameMap);
    }
    return m_pkTexturePalette;
}

void NiStream::SetTexturePalette(NiTextureNameMap* pkPalette) {
    if (pkPalette == m_pkTexturePalette) {
        return;
    }
    if (pkPalette) {
        pkPalette->IncRefCount();
    }
    NiTextureNameMap* pkOld = m_pkTexturePalette;
    m_pkTexturePalette = pkPalette;
    if (pkOld) {
        pkOld->DecRefCount();
    }
}

// ------------------------------------------------------------ process tables

void NiStream::CreateTables() {
    if (!g_pkLoaders) {
        g_pkLoaders = new NiTStringPointerMap<NiCreateFunction>(59, false);
    }
    if (!g_pkPostProcess) {
        g_pkPostProcess = new NiTPrimitiveArray<NiPostProcessFunction>(0, 3);
    }
}

void NiStream::DestroyTables() {
    delete g_pkLoaders;
    g_pkLoaders = nullptr;
    delete g_pkPostProcess;
    g_pkPostProcess = nullptr;
}

void NiStream::RegisterLoader(const char* pcClassName, NiCreateFunction pfnCreate) {
    if (g_pkLoaders && pcClassName) {
        g_pkLoaders->SetAt(pcClassName, pfnCreate);
    }
}

bool NiStream::UnregisterLoader(const char* pcClassName) {
    return g_pkLoaders && pcClassName && g_pkLoaders->RemoveAt(pcClassName);
}

bool NiStream::GetCreateFunction(const char* pcClassName, NiCreateFunction& pfnCreate) {
    return g_pkLoaders && pcClassName && g_pkLoaders->GetAt(pcClassName, pfnCreate) && pfnCreate;
}

void NiStream::RegisterPostProcessFunction(NiPostProcessFunction pfnFunction) {
    if (!g_pkPostProcess || !pfnFunction) {
        return;
    }
    for (std::uint16_t i = 0; i < g_pkPostProcess->GetSize(); ++i) {
        if (g_pkPostProcess->GetAt(i) == pfnFunction) {
            return;
        }
    }
    g_pkPostProcess->AddFirstEmpty(pfnFunction);
}

void NiStream::UnregisterPostProcessFunction(NiPostProcessFunction pfnFunction) {
    if (!g_pkPostProcess) {
        return;
    }
    for (std::uint16_t i = 0; i < g_pkPostProcess->GetSize(); ++i) {
        if (g_pkPostProcess->GetAt(i) == pfnFunction) {
            g_pkPostProcess->SetAt(i, nullptr);
        }
    }
}

// ------------------------------------------------------------------ errors

void NiStream::ResetLastErrorInfo() {
    m_uiLastError = STREAM_OKAY;
    m_acLastErrorMessage[0] = '\0';
}

void NiStream::SetLastError(std::uint32_t uiCode, const char* pcFormat, ...) {
    m_uiLastError = uiCode;
    va_list kArgs;
    va_start(kArgs, pcFormat);
    std::vsnprintf(m_acLastErrorMessage, sizeof(m_acLastErrorMessage), pcFormat, kArgs);
    va_end(kArgs);
}

void NiStream::SetLoadFailed(const char* pcFormat, ...) {
    if (m_bLoadFailed) {
        return;  // the first fault is the one reported
    }
    m_bLoadFailed = true;
    char acReason[200];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    std::vsnprintf(acReason, sizeof(acReason), pcFormat, kArgs);
    va_end(kArgs);
    SetLastError(BAD_FILE_DATA, "Bad NIF data: %s", acReason);
    NiEngineLog("NiStream: %s: %s", m_acFileName[0] ? m_acFileName : "(memory)", acReason);
}

// --------------------------------------------------------------- versions

std::uint32_t NiStream::GetVersionFromString(const char* pcVersion) {
    if (!pcVersion) {
        return 0;
    }
    char acCopy[16];
    std::size_t stLen = std::strlen(pcVersion);
    if (stLen > 15) {
        stLen = 15;
    }
    std::memcpy(acCopy, pcVersion, stLen);
    acCopy[stLen] = '\0';
    std::uint32_t uiVersion = 0;
    int iShift = 24;
    char* pcSave = nullptr;
    for (char* pc = strtok_r(acCopy, ".", &pcSave); pc && iShift >= 0; pc = strtok_r(nullptr, ".", &pcSave)) {
        uiVersion |= (static_cast<std::uint32_t>(std::atoi(pc)) & 0xFF) << iShift;
        iShift -= 8;
    }
    return uiVersion;
}

// ------------------------------------------------------------ plain values

std::uint64_t NiStream::GetBytesLeft() const { return m_pkIstr ? m_pkIstr->GetRemainingBytes() : 0; }

bool NiStream::CheckBytesLeft(std::uint64_t uiBytes) {
    if (m_bLoadFailed) {
        return false;
    }
    if (!m_pkIstr || uiBytes > m_pkIstr->GetRemainingBytes()) {
        SetLoadFailed("%llu bytes wanted at offset %u, %llu left", static_cast<unsigned long long>(uiBytes),
                      m_pkIstr ? m_pkIstr->GetPosition() : 0,
                      static_cast<unsigned long long>(GetBytesLeft()));
        return false;
    }
    return true;
}

bool NiStream::ReadRecords(void* pvRecords, std::uint32_t uiCount, const std::uint32_t* puiSizes,
                           std::uint32_t uiNumSizes) {
    std::uint64_t uiRecord = 0;
    for (std::uint32_t i = 0; i < uiNumSizes; ++i) {
        uiRecord += puiSizes[i];
    }
    std::uint64_t uiBytes = uiRecord * uiCount;
    if (uiBytes == 0) {
        return !m_bLoadFailed;
    }
    if (!CheckBytesLeft(uiBytes) || uiBytes > 0xFFFFFFFFull) {
        if (pvRecords && uiBytes <= 0xFFFFFFFFull) {
            std::memset(pvRecords, 0, static_cast<std::size_t>(uiBytes));
        }
        return false;
    }
    std::uint32_t uiRead =
        m_pkIstr->BinaryRead(pvRecords, static_cast<std::uint32_t>(uiBytes), puiSizes, uiNumSizes);
    if (uiRead != uiBytes) {
        std::memset(static_cast<std::uint8_t*>(pvRecords) + uiRead, 0,
                    static_cast<std::size_t>(uiBytes - uiRead));
        SetLoadFailed("short read at offset %u", m_pkIstr->GetPosition());
        return false;
    }
    return true;
}

bool NiStream::ReadValues(void* pvValues, std::uint32_t uiCount, std::uint32_t uiElementSize) {
    return ReadRecords(pvValues, uiCount, &uiElementSize, 1);
}

bool NiStream::WriteRecords(const void* pvRecords, std::uint32_t uiCount, const std::uint32_t* puiSizes,
                            std::uint32_t uiNumSizes) {
    std::uint64_t uiRecord = 0;
    for (std::uint32_t i = 0; i < uiNumSizes; ++i) {
        uiRecord += puiSizes[i];
    }
    std::uint64_t uiBytes = uiRecord * uiCount;
    if (uiBytes == 0) {
        return true;
    }
    if (!m_pkOstr || uiBytes > 0xFFFFFFFFull) {
        m_bSaveFailed = true;
        return false;
    }
    std::uint32_t uiWritten =
        m_pkOstr->BinaryWrite(pvRecords, static_cast<std::uint32_t>(uiBytes), puiSizes, uiNumSizes);
    if (uiWritten != uiBytes) {
        m_bSaveFailed = true;
        return false;
    }
    return true;
}

bool NiStream::WriteValues(const void* pvValues, std::uint32_t uiCount, std::uint32_t uiElementSize) {
    return WriteRecords(pvValues, uiCount, &uiElementSize, 1);
}

// -------------------------------------------------------------------- links

void NiStream::ReadLinkID() {
    std::uint32_t uiLinkID = NULL_LINKID;
    NiStreamLoadBinary(*this, uiLinkID);
    m_kLinkIDs.Add(uiLinkID);
}

void NiStream::ReadMultipleLinkIDs() {
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(*this, uiCount);
    if (!CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 4)) {
        uiCount = 0;
    }
    m_kLinkIDBlocks.Add(uiCount);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        ReadLinkID();
    }
}

void NiStream::SetNumberOfLinkIDs(std::uint32_t uiCount) { m_kLinkIDBlocks.Add(uiCount); }

std::uint32_t NiStream::GetNumberOfLinkIDs() {
    if (m_uiLinkBlockIndex >= m_kLinkIDBlocks.GetSize()) {
        SetLoadFailed("link count queue exhausted");
        return 0;
    }
    std::uint32_t uiCount = m_kLinkIDBlocks.GetAt(m_uiLinkBlockIndex++);
    // Every queued count was matched by that many queued ids.
    if (uiCount > m_kLinkIDs.GetSize() - m_uiLinkIndex) {
        SetLoadFailed("link count %u exceeds the queued links", uiCount);
        return 0;
    }
    return uiCount;
}

NiObject* NiStream::GetObjectFromLinkID() {
    if (m_uiLinkIndex >= m_kLinkIDs.GetSize()) {
        SetLoadFailed("link queue exhausted");
        return nullptr;
    }
    std::uint32_t uiLinkID = m_kLinkIDs.GetAt(m_uiLinkIndex++);
    if (uiLinkID == NULL_LINKID) {
        return nullptr;
    }
    if (uiLinkID >= m_kObjects.GetSize()) {
        SetLoadFailed("link id %u out of range (%u objects)", uiLinkID, m_kObjects.GetSize());
        return nullptr;
    }
    return m_kObjects.GetAt(uiLinkID);
}

NiObject* NiStream::GetObjectFromLinkID(const NiRTTI* pkExpected) {
    NiObject* pkObject = GetObjectFromLinkID();
    if (pkObject && !NiIsKindOf(pkExpected, pkObject)) {
        SetLoadFailed("link to a %s where a %s belongs", pkObject->GetRTTI()->GetName(),
                      pkExpected->GetName());
        return nullptr;
    }
    return pkObject;
}

NiObject* NiStream::ReadObjectLink() {
    std::uint32_t uiLinkID = NULL_LINKID;
    NiStreamLoadBinary(*this, uiLinkID);
    if (uiLinkID == NULL_LINKID || m_bLoadFailed) {
        return nullptr;
    }
    if (uiLinkID >= m_kObjects.GetSize()) {
        SetLoadFailed("link id %u out of range (%u objects)", uiLinkID, m_kObjects.GetSize());
        return nullptr;
    }
    return m_kObjects.GetAt(uiLinkID);
}

// ------------------------------------------------------------------ strings

char* NiStream::LoadCStringBuffer() {
    std::int32_t iLength = 0;
    NiStreamLoadBinary(*this, iLength);
    if (iLength <= 0 || !CheckBytesLeft(static_cast<std::uint64_t>(iLength))) {
        return nullptr;
    }
    char* pcBuffer = static_cast<char*>(NiMalloc(static_cast<std::size_t>(iLength) + 1));
    if (!pcBuffer) {
        SetLoadFailed("no memory for a string of %d bytes", iLength);
        return nullptr;
    }
    ReadValues(pcBuffer, static_cast<std::uint32_t>(iLength), 1);
    pcBuffer[iLength] = '\0';
    return pcBuffer;
}

NiObject* NiStream::ReadOptionalObjectLink() {
    std::uint32_t uiLinkID = NULL_LINKID;
    NiStreamLoadBinary(*this, uiLinkID);
    if (uiLinkID == NULL_LINKID || m_bLoadFailed || uiLinkID >= m_kObjects.GetSize()) {
        return nullptr;
    }
    return m_kObjects.GetAt(uiLinkID);
}

void NiStream::LoadCString(NiSharedString& kString) {
    std::int32_t iLength = 0;
    NiStreamLoadBinary(*this, iLength);
    if (iLength <= 0 || !CheckBytesLeft(static_cast<std::uint64_t>(iLength))) {
        kString = nullptr;
        return;
    }
    char acLocal[1024];
    char* pcBuffer = acLocal;
    if (iLength >= 1024) {
        pcBuffer = static_cast<char*>(NiMalloc(static_cast<std::size_t>(iLength) + 1));
        if (!pcBuffer) {
            SetLoadFailed("no memory for a string of %d bytes", iLength);
            kString = nullptr;
            return;
        }
    }
    ReadValues(pcBuffer, static_cast<std::uint32_t>(iLength), 1);
    pcBuffer[iLength] = '\0';
    kString = pcBuffer;
    if (pcBuffer != acLocal) {
        NiFree(pcBuffer);
    }
}

void NiStream::LoadSharedString(NiSharedString& kString) {
    if (m_uiNifFileVersion < GetVersion(20, 1, 0, 1)) {
        LoadCString(kString);
        return;
    }
    std::uint32_t uiIndex = NULL_LINKID;
    NiStreamLoadBinary(*this, uiIndex);
    if (uiIndex == NULL_LINKID || m_bLoadFailed) {
        kString = nullptr;
        return;
    }
    if (uiIndex >= m_kFixedStrings.GetSize()) {
        SetLoadFailed("string index %u out of range (%u strings)", uiIndex, m_kFixedStrings.GetSize());
        kString = nullptr;
        return;
    }
    kString = m_kFixedStrings.GetAt(uiIndex);
}

void NiStream::SaveCString(const char* pcString) {
    std::uint32_t uiLength = pcString ? static_cast<std::uint32_t>(std::strlen(pcString)) : 0;
    NiStreamSaveBinary(*this, uiLength);
    if (uiLength) {
        WriteValues(pcString, uiLength, 1);
    }
}

std::uint32_t NiStream::FindStringIndex(const char* pcHandle) const {
    std::uint32_t uiIndex = NULL_LINKID;
    if (!pcHandle || !m_kStringIndexMap.GetAt(pcHandle, uiIndex)) {
        return NULL_LINKID;
    }
    return uiIndex;
}

void NiStream::SaveSharedString(const NiSharedString& kString) {
    std::uint32_t uiIndex = FindStringIndex(kString.c_str());
    NiStreamSaveBinary(*this, uiIndex);
}

bool NiStream::RegisterSaveString(const NiSharedString& kString) {
    if (!kString.Exists() || FindStringIndex(kString.c_str()) != NULL_LINKID) {
        return true;
    }
    std::uint32_t uiIndex = m_kFixedStrings.AddFirstEmpty(kString);
    if (uiIndex == NiTArray<NiSharedString, std::uint32_t>::INVALID_INDEX) {
        m_bSaveFailed = true;
    } else {
        m_kStringIndexMap.SetAt(kString.c_str(), uiIndex);
    }
    return true;
}

// ------------------------------------------------------------------ objects

bool NiStream::RegisterSaveObject(NiObject* pkObject) {
    if (!pkObject || m_kRegisterMap.Contains(pkObject)) {
        return false;
    }
    m_kRegisterMap.SetAt(pkObject, m_kObjects.GetSize());
    m_kObjects.Add(pkObject);
    return true;
}

void NiStream::ReplaceCurrentObject(NiObject* pkObject) {
    if (m_uiLoad < m_kObjects.GetSize()) {
        m_kObjects.SetAt(m_uiLoad, pkObject);
    }
}

std::uint32_t NiStream::GetLinkIDFromObject(const NiObject* pkObject) const {
    std::uint32_t uiLinkID = NULL_LINKID;
    if (!pkObject || !m_kRegisterMap.GetAt(pkObject, uiLinkID)) {
        return NULL_LINKID;
    }
    return uiLinkID;
}

void NiStream::SaveLinkID(const NiObject* pkObject) {
    std::uint32_t uiLinkID = GetLinkIDFromObject(pkObject);
    NiStreamSaveBinary(*this, uiLinkID);
}

void NiStream::InsertObject(NiObject* pkObject) { m_kTopObjects.Add(pkObject); }

void NiStream::RemoveObject(NiObject* pkObject) {
    for (std::uint32_t i = 0; i < m_kTopObjects.GetSize(); ++i) {
        if (m_kTopObjects.GetAt(i) == pkObject) {
            m_kTopObjects.SetAt(i, nullptr);
        }
    }
}

void NiStream::RemoveAllObjects() {
    NiLockScope<NiTrackedCriticalSection> kScope(NiGetStreamLock());
    m_kTopObjects.RemoveAll();
}

NiObjectGroup* NiStream::GetGroupFromID(std::uint32_t uiGroupID) {
    if (uiGroupID == 0) {
        return nullptr;
    }
    if (uiGroupID >= m_kGroups.GetSize()) {
        SetLoadFailed("group %u out of range", uiGroupID);
        return nullptr;
    }
    return m_kGroups.GetAt(uiGroupID);
}

void NiStream::ClearGroups() {
    for (std::uint32_t i = 0; i < m_kGroups.GetSize(); ++i) {
        NiObjectGroup* pkGroup = m_kGroups.GetAt(i);
        if (!pkGroup) {
            continue;
        }
        if (pkGroup->m_uiRefCount == 0) {
            NiFree(pkGroup->m_pvBuffer);
            delete pkGroup;
        } else {
            // Its users free it when the last one lets go.
            pkGroup->m_bHeldByStream = false;
        }
    }
    m_kGroups.RemoveAll();
}

void* NiObjectGroupTake(NiObjectGroup* pkGroup, std::uint32_t uiBytes) {
    if (!pkGroup || !pkGroup->m_pvBuffer) {
        return nullptr;
    }
    char* pcBuffer = static_cast<char*>(pkGroup->m_pvBuffer);
    char* pcFree = static_cast<char*>(pkGroup->m_pvFree);
    std::uint32_t uiLeft = pkGroup->m_uiSize - static_cast<std::uint32_t>(pcFree - pcBuffer);
    if (uiBytes == 0 || uiBytes > uiLeft) {
        return nullptr;
    }
    pkGroup->m_pvFree = pcFree + uiBytes;
    ++pkGroup->m_uiRefCount;
    return pcFree;
}

void NiObjectGroupRelease(NiObjectGroup* pkGroup) {
    if (!pkGroup || pkGroup->m_uiRefCount == 0) {
        return;
    }
    if (--pkGroup->m_uiRefCount == 0 && !pkGroup->m_bHeldByStream) {
        NiFree(pkGroup->m_pvBuffer);
        delete pkGroup;
    }
}

// ----------------------------------------------------------- entry points

bool NiStream::Load(NiBinaryStream* pkIstr) {
    if (!pkIstr || !pkIstr->IsUsable()) {
        return false;
    }
    m_pkIstr = pkIstr;
    bool bResult = LoadStream();
    m_pkIstr = nullptr;
    return bResult;
}

bool NiStream::Load(const void* pvBuffer, std::uint32_t uiBufferSize) {
    m_acFileName[0] = '\0';
    NiMemoryStream kStream(pvBuffer, uiBufferSize);
    return Load(&kStream);
}

bool NiStream::Load(const char* pcFileName) {
    ResetLastErrorInfo();
    if (!pcFileName || std::strlen(pcFileName) >= sizeof(m_acFileName)) {
        SetLastError(FILE_NOT_LOADED, "Cannot open file.");
        return false;
    }
    std::snprintf(m_acFileName, sizeof(m_acFileName), "%s", pcFileName);
    NiStandardizePath(m_acFileName);
    m_pkSearchPath->SetReferencePath(m_acFileName);
    NiBinaryStream* pkFile = NiFileStream::Open(m_acFileName, NiFileStream::READ_ONLY, FILE_BUFFER_SIZE);
    if (!pkFile || !pkFile->IsUsable()) {
        delete pkFile;
        SetLastError(FILE_NOT_LOADED, "Cannot open file.");
        return false;
    }
    bool bResult = Load(pkFile);
    delete pkFile;
    return bResult;
}

bool NiStream::Save(NiBinaryStream* pkOstr) {
    if (!pkOstr || !pkOstr->IsUsable()) {
        return false;
    }
    m_pkOstr = pkOstr;
    bool bResult = SaveStream();
    m_pkOstr = nullptr;
    return bResult && pkOstr->IsUsable();
}

bool NiStream::Save(char*& pcBuffer, std::uint32_t& uiBufferSize) {
    pcBuffer = nullptr;
    uiBufferSize = 0;
    NiMemoryStream kStream;
    if (!Save(&kStream)) {
        return false;
    }
    uiBufferSize = kStream.GetSize();
    pcBuffer = static_cast<char*>(kStream.ReleaseBuffer());
    return true;
}

bool NiStream::Save(const char* pcFileName) {
    if (!pcFileName || std::strlen(pcFileName) + 5 >= sizeof(m_acFileName)) {
        return false;
    }
    std::snprintf(m_acFileName, sizeof(m_acFileName), "%s", pcFileName);
    NiStandardizePath(m_acFileName);
    return NiWriteFileReplacing(
        m_acFileName, [this](NiBinaryStream& kFile) { return Save(&kFile); }, FILE_BUFFER_SIZE);
}
