#include "engine/main/object_net.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <algorithm>
#include <utility>
#include <vector>

NiImplementRTTI(NiObjectNET, NiObject);

NiObjectNET::~NiObjectNET() {
    RemoveAllExtraData();
    NiFree(m_ppkExtra);
    RemoveAllControllers();
}

// ------------------------------------------------------------- controllers

void NiObjectNET::PrependController(NiTimeController* pkController) {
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

// -------------------------------------------------------------- extra data

bool NiObjectNET::SetExtraDataCapacity(std::uint16_t usCapacity) {
    if (usCapacity < m_usExtraDataSize) {
        return false;
    }
    NiExtraDataPtr* ppkNew = nullptr;
    if (usCapacity > 0) {
        ppkNew = static_cast<NiExtraDataPtr*>(NiMalloc(sizeof(NiExtraDataPtr) * usCapacity));
        if (!ppkNew) {
            return false;
        }
        for (std::uint16_t i = 0; i < usCapacity; ++i) {
            new (&ppkNew[i]) NiExtraDataPtr(i < m_usExtraDataSize ? m_ppkExtra[i] : nullptr);
        }
    }
    for (std::uint16_t i = 0; i < m_usMaxSize; ++i) {
        m_ppkExtra[i].~NiExtraDataPtr();
    }
    NiFree(m_ppkExtra);
    m_ppkExtra = ppkNew;
    m_usMaxSize = usCapacity;
    return true;
}

bool NiObjectNET::AddExtraData(NiExtraData* pkExtraData) {
    if (!pkExtraData) {
        return false;
    }
    if (!pkExtraData->GetName().Exists()) {
        // Every "ED" number below the hint is taken, so the search for the
        // first free one starts there.
        char acName[16];
        for (std::uint32_t ui = m_usNextNameHint; ui <= 0xFFFF; ++ui) {
            std::snprintf(acName, sizeof(acName), "ED%03u", ui);
            NiSharedString kName(acName);
            if (!GetExtraData(kName)) {
                pkExtraData->SetName(kName);
                m_usNextNameHint = static_cast<std::uint16_t>(ui < 0xFFFF ? ui + 1 : ui);
                break;
            }
        }
    }
    if (m_usExtraDataSize == m_usMaxSize) {
        if (m_usMaxSize == 0xFFFF) {
            return false;
        }
        std::uint32_t uiGrown = m_usMaxSize ? m_usMaxSize * 2u : 1u;
        if (!SetExtraDataCapacity(static_cast<std::uint16_t>(uiGrown > 0xFFFF ? 0xFFFF : uiGrown))) {
            return false;
        }
    }
    // Sorted by the address of the name's characters.
    const char* pcKey = pkExtraData->GetName().c_str();
    std::uint16_t usPos = m_usExtraDataSize;
    while (usPos > 0 && m_ppkExtra[usPos - 1]->GetName().c_str() > pcKey) {
        m_ppkExtra[usPos] = std::move(m_ppkExtra[usPos - 1]);
        --usPos;
    }
    m_ppkExtra[usPos] = pkExtraData;
    ++m_usExtraDataSize;
    return true;
}

NiExtraData* NiObjectNET::GetExtraData(const NiSharedString& kName) const {
    const char* pcKey = kName.c_str();
    std::int32_t iLo = 0;
    std::int32_t iHi = static_cast<std::int32_t>(m_usExtraDataSize) - 1;
    while (iLo <= iHi) {
        std::int32_t iMid = (iLo + iHi) / 2;
        const char* pcMid = m_ppkExtra[iMid]->GetName().c_str();
        if (pcMid == pcKey) {
            return m_ppkExtra[iMid];
        }
        if (pcMid < pcKey) {
            iLo = iMid + 1;
        } else {
            iHi = iMid - 1;
        }
    }
    return nullptr;
}

NiExtraData* NiObjectNET::GetExtraDataAt(std::uint16_t usIndex) const {
    return usIndex < m_usExtraDataSize ? static_cast<NiExtraData*>(m_ppkExtra[usIndex]) : nullptr;
}

void NiObjectNET::RemoveExtraDataAt(std::uint16_t usIndex) {
    if (usIndex >= m_usExtraDataSize) {
        return;
    }
    NiExtraDataPtr spHold = std::move(m_ppkExtra[usIndex]);
    for (std::uint16_t i = usIndex; i + 1 < m_usExtraDataSize; ++i) {
        m_ppkExtra[i] = std::move(m_ppkExtra[i + 1]);
    }
    --m_usExtraDataSize;
    m_ppkExtra[m_usExtraDataSize] = nullptr;
    // A freed "ED" number becomes the first candidate again.
    unsigned int uiNumber = 0;
    char cEnd = 0;
    const char* pcName = spHold ? spHold->GetName().c_str() : nullptr;
    if (pcName && std::sscanf(pcName, "ED%u%c", &uiNumber, &cEnd) == 1 &&
        uiNumber < m_usNextNameHint) {
        m_usNextNameHint = static_cast<std::uint16_t>(uiNumber);
    }
}

bool NiObjectNET::RemoveExtraData(const NiSharedString& kName) {
    for (std::uint16_t i = 0; i < m_usExtraDataSize; ++i) {
        if (m_ppkExtra[i]->GetName() == kName) {
            RemoveExtraDataAt(i);
            return true;
        }
    }
    return false;
}

void NiObjectNET::RemoveAllExtraData() {
    for (std::uint16_t i = 0; i < m_usExtraDataSize; ++i) {
        m_ppkExtra[i] = nullptr;
    }
    m_usExtraDataSize = 0;
    m_usNextNameHint = 0;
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

} // namespace ni_object_net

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
    if (uiCount > 0 && uiCount > m_usExtraDataSize) {
        SetExtraDataCapacity(static_cast<std::uint16_t>(uiCount));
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
    if (pkController != m_spControllers) {
        m_spControllers = pkController;
    }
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
            NiExtraData* pkClone =
                static_cast<NiExtraData*>(pkExtra->CreateSharedClone(kCloning));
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
