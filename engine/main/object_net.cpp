#include "engine/main/object_net.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <algorithm>
#include <utility>
#include <vector>

NiImplementRTTI(NiObjectNET, NiObject);

NiObjectNET::~NiObjectNET() {
    RemoveAllExtraData();
    RemoveAllControllers();
}

// ------------------------------------------------------------- controllers

void NiObjectNET::SetControllers(NiTimeController* pkController) {
    if (pkController != m_spControllers) {
        m_spControllers = pkController;
    }
}

void NiObjectNET::AddController(NiTimeController* pkController) {
    if (!pkController) {
        return;
    }
    // A controller already in the chain would close it into a loop.
    for (NiTimeController* pk = m_spControllers; pk; pk = pk->GetNext()) {
        if (pk == pkController) {
            return;
        }
    }
    pkController->SetNext(m_spControllers);
    m_spControllers = pkController;
}

void NiObjectNET::RemoveController(NiTimeController* pkController) {
    if (!pkController || !m_spControllers) {
        return;
    }
    NiTimeControllerPtr spHold = pkController;
    if (m_spControllers == pkController) {
        m_spControllers = pkController->GetNext();
        pkController->SetNext(nullptr);
        return;
    }
    for (NiTimeController* pk = m_spControllers; pk; pk = pk->GetNext()) {
        if (pk->GetNext() == pkController) {
            pk->SetNext(pkController->GetNext());
            pkController->SetNext(nullptr);
            return;
        }
    }
}

void NiObjectNET::RemoveAllControllers() {
    // Unlinked one by one so that a long chain never recurses.
    NiTimeControllerPtr spController = m_spControllers;
    m_spControllers = nullptr;
    while (spController) {
        NiTimeControllerPtr spNext = spController->GetNext();
        spController->SetNext(nullptr);
        spController = spNext;
    }
}

NiTimeController* NiObjectNET::GetController(const NiRTTI* pkRTTI) const {
    for (NiTimeController* pk = m_spControllers; pk; pk = pk->GetNext()) {
        if (pk->GetRTTI()->IsKindOf(pkRTTI)) {
            return pk;
        }
    }
    return nullptr;
}

// -------------------------------------------------------------- extra data

bool NiObjectNET::ReserveExtraData(std::uint16_t usCapacity) {
    if (usCapacity == 0 || usCapacity < m_usExtraDataSize) {
        return false;
    }
    auto* ppkNew = static_cast<NiExtraDataPtr*>(NiMalloc(sizeof(NiExtraDataPtr) * usCapacity));
    if (!ppkNew) {
        return false;
    }
    for (std::uint16_t i = 0; i < usCapacity; ++i) {
        new (&ppkNew[i]) NiExtraDataPtr(i < m_usExtraDataSize ? m_ppkExtra[i] : nullptr);
    }
    for (std::uint16_t i = 0; i < m_usMaxSize; ++i) {
        m_ppkExtra[i].~NiExtraDataPtr();
    }
    NiFree(m_ppkExtra);
    m_ppkExtra = ppkNew;
    m_usMaxSize = usCapacity;
    return true;
}

namespace ni_object_net {

// The part of a class name before "ExtraData" (empty when the name lacks it
// or starts with it).
std::string GeneratedNamePrefix(const char* pcClassName) {
    const char* pcFound = std::strstr(pcClassName, "ExtraData");
    if (!pcFound) {
        return std::string();
    }
    return std::string(pcClassName, static_cast<std::size_t>(pcFound - pcClassName));
}

}  // namespace ni_object_net

bool NiObjectNET::AddExtraData(NiExtraData* pkExtraData) {
    if (!pkExtraData) {
        return false;
    }
    NiExtraDataPtr spHold = pkExtraData;
    const char* pcClass = pkExtraData->GetRTTI()->GetName();
    if (!pkExtraData->GetName().Exists() && pcClass && pcClass[0]) {
        // The number starts at the current count and moves on past names
        // already taken, so that a removal or a long list never makes a
        // name that is there already.
        std::string kPrefix = ni_object_net::GeneratedNamePrefix(pcClass);
        char acNumber[16];
        for (std::uint32_t ui = m_usExtraDataSize; ui <= 0x1FFFFu; ++ui) {
            std::snprintf(acNumber, sizeof(acNumber), "ED%03u", ui);
            NiSharedString kName((kPrefix + acNumber).c_str());
            if (FindExtraData(kName.c_str()) < 0) {
                pkExtraData->SetName(kName);
                break;
            }
        }
    }
    return InsertExtraData(pkExtraData);
}

bool NiObjectNET::AddExtraData(const NiSharedString& kName, NiExtraData* pkExtraData) {
    if (!kName.Exists() || !pkExtraData) {
        return false;
    }
    NiExtraDataPtr spHold = pkExtraData;
    if (!pkExtraData->GetName().Exists()) {
        pkExtraData->SetName(kName);
    } else if (pkExtraData->GetName() != kName) {
        return false;
    }
    return InsertExtraData(pkExtraData);
}

bool NiObjectNET::InsertExtraData(NiExtraData* pkExtraData) {
    if (!pkExtraData) {
        return false;
    }
    NiExtraDataPtr spHold = pkExtraData;
    const char* pcKey = pkExtraData->GetName().c_str();
    if (FindExtraData(pcKey) >= 0) {
        return false;
    }
    if (m_usExtraDataSize == m_usMaxSize) {
        if (m_usMaxSize == 0xFFFF) {
            return false;
        }
        std::uint32_t uiGrown = 2u * m_usMaxSize + 1u;
        if (!ReserveExtraData(static_cast<std::uint16_t>(uiGrown > 0xFFFF ? 0xFFFF : uiGrown))) {
            return false;
        }
    }
    // Sorted by the address of the name's characters.
    std::uint16_t usPos = m_usExtraDataSize;
    while (usPos > 0 && m_ppkExtra[usPos - 1]->GetName().c_str() > pcKey) {
        m_ppkExtra[usPos] = std::move(m_ppkExtra[usPos - 1]);
        --usPos;
    }
    m_ppkExtra[usPos] = pkExtraData;
    ++m_usExtraDataSize;
    return true;
}

std::int32_t NiObjectNET::FindExtraData(const char* pcKey) const {
    std::int32_t iLo = 0;
    std::int32_t iHi = static_cast<std::int32_t>(m_usExtraDataSize) - 1;
    while (iLo <= iHi) {
        std::int32_t iMid = (iLo + iHi) / 2;
        const char* pcMid = m_ppkExtra[iMid]->GetName().c_str();
        if (pcMid == pcKey) {
            return iMid;
        }
        if (pcMid < pcKey) {
            iLo = iMid + 1;
        } else {
            iHi = iMid - 1;
        }
    }
    return -1;
}

NiExtraData* NiObjectNET::GetExtraData(const NiSharedString& kName) const {
    if (!kName.Exists()) {
        return nullptr;
    }
    std::int32_t iIndex = FindExtraData(kName.c_str());
    return iIndex < 0 ? nullptr : static_cast<NiExtraData*>(m_ppkExtra[iIndex]);
}

NiExtraData* NiObjectNET::GetExtraDataAt(std::uint16_t usIndex) const {
    return usIndex < m_usExtraDataSize ? static_cast<NiExtraData*>(m_ppkExtra[usIndex]) : nullptr;
}

bool NiObjectNET::RemoveExtraDataAt(std::uint16_t usIndex) {
    if (usIndex >= m_usExtraDataSize) {
        return false;
    }
    NiExtraDataPtr spHold = std::move(m_ppkExtra[usIndex]);
    for (std::uint16_t i = usIndex; i + 1 < m_usExtraDataSize; ++i) {
        m_ppkExtra[i] = std::move(m_ppkExtra[i + 1]);
    }
    --m_usExtraDataSize;
    m_ppkExtra[m_usExtraDataSize] = nullptr;
    return true;
}

bool NiObjectNET::RemoveExtraData(const NiSharedString& kName) {
    if (m_usExtraDataSize == 0 || !kName.Exists()) {
        return false;
    }
    std::int32_t iIndex = FindExtraData(kName.c_str());
    return iIndex >= 0 && RemoveExtraDataAt(static_cast<std::uint16_t>(iIndex));
}

void NiObjectNET::RemoveAllExtraData() {
    for (std::uint16_t i = m_usExtraDataSize; i > 0; --i) {
        RemoveExtraDataAt(static_cast<std::uint16_t>(i - 1));
    }
    for (std::uint16_t i = 0; i < m_usMaxSize; ++i) {
        m_ppkExtra[i].~NiExtraDataPtr();
    }
    NiFree(m_ppkExtra);
    m_ppkExtra = nullptr;
    m_usMaxSize = 0;
    m_usExtraDataSize = 0;
}

namespace ni_object_net {

// The extra data in the order of their names' text. The array is sorted by
// the address of the name strings, which differs from run to run; saving and
// comparing in text order keeps files and equality independent of it.
std::vector<NiExtraData*> ByNameText(const NiExtraDataPtr* ppkExtra, std::uint16_t usCount) {
    std::vector<NiExtraData*> kSorted(ppkExtra, ppkExtra + usCount);
    std::stable_sort(kSorted.begin(), kSorted.end(), [](NiExtraData* pkA, NiExtraData* pkB) {
        const char* pcA = pkA->GetName().c_str();
        const char* pcB = pkB->GetName().c_str();
        if (!pcA || !pcB) {
            return !pcA && pcB;
        }
        return std::strcmp(pcA, pcB) < 0;
    });
    return kSorted;
}

}  // namespace ni_object_net

// --------------------------------------------------------------- streaming

void NiObjectNET::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 1, 0, 1)) {
        kStream.LoadSharedString(m_kName);
    } else {
        kStream.LoadCString(m_kName);
    }
    kStream.ReadMultipleLinkIDs();
    kStream.ReadLinkID();
}

void NiObjectNET::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    if (uiCount > 0xFFFF) {
        kStream.SetLoadFailed("%u extra data on one object", uiCount);
        return;
    }
    if (uiCount > 0 && uiCount > m_usMaxSize - m_usExtraDataSize) {
        ReserveExtraData(
            static_cast<std::uint16_t>(std::min<std::uint32_t>(0xFFFFu, m_usExtraDataSize + uiCount)));
    }
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiExtraData* pkExtra = kStream.GetLinkedObject<NiExtraData>();
        if (kStream.HasLoadFailed()) {
            return;
        }
        AddExtraData(pkExtra);
    }
    NiTimeController* pkController = kStream.GetLinkedObject<NiTimeController>();
    if (kStream.HasLoadFailed()) {
        return;
    }
    SetControllers(pkController);
}

bool NiObjectNET::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (!kStream.RegisterSaveString(m_kName)) {
        return false;
    }
    for (NiExtraData* pkExtra : ni_object_net::ByNameText(m_ppkExtra, m_usExtraDataSize)) {
        if (pkExtra && pkExtra->IsStreamable()) {
            pkExtra->RegisterStreamables(kStream);
        }
    }
    // The first controller that is saved (see SaveBinary).
    NiTimeController* pkController = m_spControllers;
    while (pkController && !pkController->IsStreamable()) {
        pkController = pkController->GetNext();
    }
    if (pkController) {
        pkController->RegisterStreamables(kStream);
    }
    return true;
}

void NiObjectNET::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    kStream.SaveSharedString(m_kName);
    std::vector<NiExtraData*> kExtra = ni_object_net::ByNameText(m_ppkExtra, m_usExtraDataSize);
    std::uint32_t uiCount = 0;
    for (NiExtraData* pkExtra : kExtra) {
        if (pkExtra && pkExtra->IsStreamable()) {
            ++uiCount;
        }
    }
    NiStreamSaveBinary(kStream, uiCount);
    for (NiExtraData* pkExtra : kExtra) {
        if (pkExtra && pkExtra->IsStreamable()) {
            kStream.SaveLinkID(pkExtra);
        }
    }
    NiTimeController* pkController = m_spControllers;
    while (pkController && !pkController->IsStreamable()) {
        pkController = pkController->GetNext();
    }
    kStream.SaveLinkID(pkController);
}

void NiObjectNET::AfterLink(NiStream& kStream) {
    NiObject::AfterLink(kStream);
    bool bRemoved = true;
    while (bRemoved) {
        bRemoved = false;
        for (std::uint16_t i = 0; i < m_usExtraDataSize; ++i) {
            if (NiIsExactKindOf<NiVertWeightsExtraData>(m_ppkExtra[i])) {
                RemoveExtraDataAt(i);
                bRemoved = true;
                break;
            }
        }
    }
}

// ------------------------------------------------------ equality and views

bool NiObjectNET::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    NiObjectNET* pkOther = NiDynamicCast<NiObjectNET>(pkObject);
    if (!pkOther || !m_kName.Equals(pkOther->m_kName)) {
        return false;
    }
    if (m_usExtraDataSize != pkOther->m_usExtraDataSize) {
        return false;
    }
    std::vector<NiExtraData*> kMine = ni_object_net::ByNameText(m_ppkExtra, m_usExtraDataSize);
    std::vector<NiExtraData*> kTheirs =
        ni_object_net::ByNameText(pkOther->m_ppkExtra, pkOther->m_usExtraDataSize);
    for (std::uint16_t i = 0; i < m_usExtraDataSize; ++i) {
        if (!kMine[i]->IsEqual(kTheirs[i])) {
            return false;
        }
    }
    NiTimeController* pkA = m_spControllers;
    NiTimeController* pkB = pkOther->m_spControllers;
    while (pkA && pkB) {
        if (!pkA->IsEqual(pkB)) {
            return false;
        }
        pkA = pkA->GetNext();
        pkB = pkB->GetNext();
    }
    return pkA == nullptr && pkB == nullptr;
}

void NiObjectNET::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiObjectNET::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("m_kName", m_kName));
    for (std::uint16_t i = 0; i < m_usExtraDataSize; ++i) {
        m_ppkExtra[i]->GetViewerStrings(pkStrings);
    }
    for (NiTimeController* pk = m_spControllers; pk; pk = pk->GetNext()) {
        pk->GetViewerStrings(pkStrings);
    }
}

// ------------------------------------------------------------------ clones

void NiObjectNET::CopyMembers(NiObjectNET* pkDest, NiCloningProcess& kCloning) {
    RegisterClone(kCloning, pkDest);
    switch (kCloning.m_eCopyType) {
        case NiCloningProcess::COPY_EXACT:
            pkDest->m_kName = m_kName;
            break;
        case NiCloningProcess::COPY_UNIQUE:
            if (m_kName.Exists()) {
                std::uint32_t uiLength = m_kName.GetLength();
                char* pcUnique = static_cast<char*>(NiMalloc(uiLength + 2));
                if (pcUnique) {
                    std::memcpy(pcUnique, m_kName.c_str(), uiLength);
                    pcUnique[uiLength] = kCloning.m_cAppendChar;
                    pcUnique[uiLength + 1] = '\0';
                    pkDest->m_kName = pcUnique;
                    NiFree(pcUnique);
                }
            }
            break;
        default:
            break;
    }

    for (std::uint16_t i = 0; i < m_usExtraDataSize; ++i) {
        NiExtraData* pkExtra = m_ppkExtra[i];
        if (pkExtra && pkExtra->IsCloneable()) {
            NiExtraData* pkClone = static_cast<NiExtraData*>(pkExtra->CreateSharedClone(kCloning));
            pkExtra->RegisterClone(kCloning, pkClone);
            pkDest->AddExtraData(pkClone);
        }
    }

    // The first controller clones the rest of its chain; the clones find
    // this object's clone as their target through the clone map.
    if (m_spControllers) {
        NiObjectPtr spClone = m_spControllers->CreateClone(kCloning);
        if (spClone != m_spControllers) {
            pkDest->m_spControllers = NiDynamicCast<NiTimeController>(spClone);
        }
    }
}

void NiObjectNET::ProcessClone(NiCloningProcess& kCloning) {
    NiObject::ProcessClone(kCloning);
    for (std::uint16_t i = 0; i < m_usExtraDataSize; ++i) {
        m_ppkExtra[i]->ProcessClone(kCloning);
    }
    if (m_spControllers) {
        m_spControllers->ProcessClone(kCloning);
    }
}
