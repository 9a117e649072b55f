#include "engine/animation/text_keys.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/file_stream.h"
#include "engine/system/raw_alloc.h"

#include <cctype>
#include <cstdio>
#include <cstring>

NiImplementRTTI(NiTextKeyExtraData, NiExtraData);
NiImplementCreateObject(NiTextKeyExtraData);
NiImplementRTTI(NiExtraTextKeyExtraData, NiTextKeyExtraData);
NiImplementCreateObject(NiExtraTextKeyExtraData);
NiImplementRTTI(NiStringPalette, NiObject);
NiImplementCreateObject(NiStringPalette);

// ------------------------------------------------------ NiTextKeyExtraData

NiTextKeyExtraData::NiTextKeyExtraData(const NiTextKey* pkKeys, std::uint32_t uiNumKeys) {
    SetKeys(pkKeys, uiNumKeys);
}

NiTextKeyExtraData::~NiTextKeyExtraData() { delete[] m_pKeys; }

void NiTextKeyExtraData::SetKeys(const NiTextKey* pkKeys, std::uint32_t uiNumKeys) {
    NiTextKey* pkNew = nullptr;
    if (pkKeys && uiNumKeys) {
        pkNew = new NiTextKey[uiNumKeys];
        for (std::uint32_t i = 0; i < uiNumKeys; ++i) {
            pkNew[i] = pkKeys[i];
        }
    }
    delete[] m_pKeys;
    m_pKeys = pkNew;
    m_uiNumKeys = pkNew ? uiNumKeys : 0;
}

void NiTextKeyExtraData::MergeKeys(const NiTextKey* pkKeys, std::uint32_t uiNumKeys) {
    if (!pkKeys) {
        uiNumKeys = 0;
    }
    std::uint32_t uiTotal = m_uiNumKeys + uiNumKeys;
    NiTextKey* pkMerged = uiTotal ? new NiTextKey[uiTotal] : nullptr;
    std::uint32_t uiNew = 0;
    std::uint32_t uiOld = 0;
    for (std::uint32_t i = 0; i < uiTotal; ++i) {
        if (uiNew < uiNumKeys &&
            (uiOld >= m_uiNumKeys || !(pkKeys[uiNew].GetTime() > m_pKeys[uiOld].GetTime()))) {
            pkMerged[i] = pkKeys[uiNew++];
            pkMerged[i].SetExtra(true);
        } else {
            pkMerged[i] = m_pKeys[uiOld++];
            pkMerged[i].SetExtra(false);
        }
    }
    delete[] m_pKeys;
    m_pKeys = pkMerged;
    m_uiNumKeys = uiTotal;
}

void NiTextKeyExtraData::SplitExtraKeys(std::uint32_t& uiNumExtra, NiTextKey*& pkExtra) {
    std::uint32_t uiExtra = 0;
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i) {
        uiExtra += m_pKeys[i].IsExtra() ? 1 : 0;
    }
    std::uint32_t uiKept = m_uiNumKeys - uiExtra;
    NiTextKey* pkKept = uiKept ? new NiTextKey[uiKept] : nullptr;
    pkExtra = uiExtra ? new NiTextKey[uiExtra] : nullptr;
    std::uint32_t uiK = 0;
    std::uint32_t uiE = 0;
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i) {
        if (m_pKeys[i].IsExtra()) {
            pkExtra[uiE++] = m_pKeys[i];
        } else {
            pkKept[uiK++] = m_pKeys[i];
        }
    }
    delete[] m_pKeys;
    m_pKeys = pkKept;
    m_uiNumKeys = uiKept;
    uiNumExtra = uiExtra;
}

bool NiTextKeyExtraData::MakeExtraTextKeyPath(const char* pcPrefix, const char* pcName, char* pcOut,
                                              std::size_t stOutSize) {
    if (!pcOut || stOutSize == 0) {
        return false;
    }
    pcOut[0] = '\0';
    // The name comes from the animation file: it may only name a file in
    // the animation's own folder.
    if (!pcName || !*pcName || std::strpbrk(pcName, "/\\:") || std::strstr(pcName, "..")) {
        return false;
    }
    int iLength = std::snprintf(pcOut, stOutSize, "%s%s%s", pcPrefix ? pcPrefix : "", pcName, ".etk");
    if (iLength < 0 || static_cast<std::size_t>(iLength) >= stOutSize) {
        pcOut[0] = '\0';
        return false;
    }
    for (char* pc = pcOut; *pc; ++pc) {
        *pc = static_cast<char>(std::tolower(static_cast<unsigned char>(*pc)));
    }
    return true;
}

void NiTextKeyExtraData::LoadExtraTextKeys(const char* pcPrefix, const char* pcName) {
    char acPath[260];
    if (!MakeExtraTextKeyPath(pcPrefix, pcName, acPath, sizeof(acPath)) ||
        !NiFileStream::Access(acPath, NiFileStream::READ_ONLY)) {
        return;
    }
    NiStream kStream;
    if (!kStream.Load(acPath) || kStream.GetObjectCount() == 0) {
        return;
    }
    auto* pkExtra = NiDynamicCast<NiExtraTextKeyExtraData>(kStream.GetObjectAt(0));
    if (pkExtra) {
        MergeKeys(pkExtra->GetKeys(), pkExtra->GetNumKeys());
    }
}

void NiTextKeyExtraData::CopyMembers(NiTextKeyExtraData* pkDest, NiCloningProcess& kCloning) {
    NiExtraData::CopyMembers(pkDest, kCloning);
    // Every class of the family gets copies of the keys, so that no clone is
    // left with a count and no keys. Copies start unflagged.
    pkDest->SetKeys(m_pKeys, m_uiNumKeys);
    for (std::uint32_t i = 0; i < pkDest->m_uiNumKeys; ++i) {
        pkDest->m_pKeys[i].SetExtra(false);
    }
}

NiObject* NiTextKeyExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTextKeyExtraData;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiTextKeyExtraData::LoadBinary(NiStream& kStream) {
    NiExtraData::LoadBinary(kStream);
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    // Each key holds at least its time and a four-byte text field.
    if (uiCount == 0 || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 8)) {
        return;
    }
    delete[] m_pKeys;
    m_pKeys = new NiTextKey[uiCount];
    m_uiNumKeys = uiCount;
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        float fTime = 0.0f;
        NiSharedString kText;
        NiStreamLoadBinary(kStream, fTime);
        kStream.LoadSharedString(kText);
        m_pKeys[i] = NiTextKey(fTime, kText);
    }
}

bool NiTextKeyExtraData::RegisterStreamables(NiStream& kStream) {
    if (!NiExtraData::RegisterStreamables(kStream)) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i) {
        kStream.RegisterSaveString(m_pKeys[i].GetText());
    }
    return true;
}

void NiTextKeyExtraData::SaveBinary(NiStream& kStream) {
    std::uint32_t uiNumExtra = 0;
    NiTextKey* pkExtra = nullptr;
    SplitExtraKeys(uiNumExtra, pkExtra);
    NiExtraData::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiNumKeys);
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i) {
        NiStreamSaveBinary(kStream, m_pKeys[i].GetTime());
        kStream.SaveSharedString(m_pKeys[i].GetText());
    }
    if (uiNumExtra) {
        MergeKeys(pkExtra, uiNumExtra);
    }
    delete[] pkExtra;
}

bool NiTextKeyExtraData::IsEqual(NiObject* pkObject) {
    if (!pkObject || !NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiTextKeyExtraData*>(pkObject);
    if (m_uiNumKeys != pkOther->m_uiNumKeys) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i) {
        if (m_pKeys[i].GetTime() != pkOther->m_pKeys[i].GetTime() ||
            m_pKeys[i].GetText() != pkOther->m_pKeys[i].GetText()) {
            return false;
        }
    }
    return true;
}

void NiTextKeyExtraData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraData::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTextKeyExtraData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiNumKeys", m_uiNumKeys));
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i) {
        char* pcTime = NiGetViewerStringFloat("Time", m_pKeys[i].GetTime());
        char* pcText = NiGetViewerStringText("Text", m_pKeys[i].GetText());
        char acValue[512];
        std::snprintf(acValue, sizeof(acValue), "%s : %s", pcTime ? pcTime : "", pcText ? pcText : "");
        pkStrings->Add(NiGetViewerStringText("TextKey", acValue));
        NiFree(pcTime);
        NiFree(pcText);
    }
}

// ------------------------------------------------- NiExtraTextKeyExtraData

NiObject* NiExtraTextKeyExtraData::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiExtraTextKeyExtraData;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

// --------------------------------------------------------- NiStringPalette

NiStringPalette::~NiStringPalette() { NiFree(m_pcBuffer); }

void NiStringPalette::SetBuffer(const char* pcText, std::uint32_t uiLength, std::uint32_t uiAllocatedSize) {
    if (uiAllocatedSize < uiLength) {
        uiAllocatedSize = uiLength;
    }
    char* pcNew = nullptr;
    if (uiAllocatedSize) {
        pcNew = static_cast<char*>(NiMalloc(uiAllocatedSize));
        std::memset(pcNew, 0, uiAllocatedSize);
        if (pcText && uiLength) {
            std::memcpy(pcNew, pcText, uiLength);
        }
    }
    NiFree(m_pcBuffer);
    m_pcBuffer = pcNew;
    m_uiAllocatedSize = pcNew ? uiAllocatedSize : 0;
    m_uiLength = pcNew ? uiLength : 0;
}

const char* NiStringPalette::GetText(std::uint32_t uiOffset) const {
    if (!m_pcBuffer || uiOffset >= m_uiLength ||
        !std::memchr(m_pcBuffer + uiOffset, '\0', m_uiLength - uiOffset)) {
        return nullptr;
    }
    return m_pcBuffer + uiOffset;
}

void NiStringPalette::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    NiFree(m_pcBuffer);
    m_pcBuffer = nullptr;
    m_uiAllocatedSize = 0;
    m_uiLength = 0;
    std::uint32_t uiSize = 0;
    NiStreamLoadBinary(kStream, uiSize);
    if (uiSize) {
        if (!kStream.CheckBytesLeft(uiSize)) {
            return;
        }
        m_pcBuffer = static_cast<char*>(NiMalloc(uiSize));
        if (!m_pcBuffer) {
            kStream.SetLoadFailed("no memory for a string palette of %u bytes", uiSize);
            return;
        }
        m_uiAllocatedSize = uiSize;
        NiStreamLoadBinary(kStream, m_pcBuffer, uiSize);
    }
    std::uint32_t uiLength = 0;
    NiStreamLoadBinary(kStream, uiLength);
    if (uiLength > m_uiAllocatedSize) {
        kStream.SetLoadFailed("string palette length %u above its size %u", uiLength, m_uiAllocatedSize);
        return;
    }
    m_uiLength = uiLength;
}

bool NiStringPalette::RegisterStreamables(NiStream& kStream) {
    return NiObject::RegisterStreamables(kStream);
}

void NiStringPalette::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiLength);
    if (m_uiLength) {
        NiStreamSaveBinary(kStream, m_pcBuffer, m_uiLength);
    }
    NiStreamSaveBinary(kStream, m_uiLength);
}

bool NiStringPalette::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiStringPalette*>(pkObject);
    if (m_uiAllocatedSize != pkOther->m_uiAllocatedSize || m_uiLength != pkOther->m_uiLength) {
        return false;
    }
    return m_uiAllocatedSize == 0 || (m_pcBuffer && pkOther->m_pcBuffer &&
                                      std::memcmp(m_pcBuffer, pkOther->m_pcBuffer, m_uiAllocatedSize) == 0);
}
