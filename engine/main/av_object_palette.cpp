#include "engine/main/av_object_palette.h"

#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <string>
#include <utility>
#include <vector>

NiImplementRTTI(NiAVObjectPalette, NiObject);
NiImplementRTTI(NiDefaultAVObjectPalette, NiAVObjectPalette);
NiImplementCreateObject(NiDefaultAVObjectPalette);

NiDefaultAVObjectPalette::NiDefaultAVObjectPalette(NiAVObject* pkScene) : m_pkScene(pkScene) {}

namespace ni_av_object_palette {

// True when the object hangs below (or is) the scene root. Only pointers are
// compared, so a cached object that was removed and freed is never touched.
bool SceneHoldsObject(NiAVObject* pkScene, const NiAVObject* pkObject) {
    std::vector<NiAVObject*> kPending{pkScene};
    while (!kPending.empty()) {
        NiAVObject* pkCurrent = kPending.back();
        kPending.pop_back();
        if (pkCurrent == pkObject) {
            return true;
        }
        if (auto* pkNode = NiDynamicCast<NiNode>(pkCurrent)) {
            for (std::uint16_t us = 0; us < pkNode->GetArrayCount(); ++us) {
                if (NiAVObject* pkChild = pkNode->GetAt(us)) {
                    kPending.push_back(pkChild);
                }
            }
        }
    }
    return false;
}

}  // namespace ni_av_object_palette

NiAVObject* NiDefaultAVObjectPalette::LookUpObject(const char* pcName) {
    if (!pcName) {
        return nullptr;
    }
    NiAVObject* pkObject = nullptr;
    if (m_kHash.GetAt(pcName, pkObject)) {
        // An entry whose object left the scene (and may have been freed) is
        // dropped and the scene searched again.
        if (!m_pkScene || ni_av_object_palette::SceneHoldsObject(m_pkScene, pkObject)) {
            return pkObject;
        }
        m_kHash.RemoveAt(pcName);
    }
    if (!m_pkScene) {
        return nullptr;
    }
    pkObject = m_pkScene->GetObjectByName(NiSharedString(pcName));
    if (pkObject) {
        AssignObject(pcName, pkObject);
    }
    return pkObject;
}

void NiDefaultAVObjectPalette::AssignObject(const char* pcName, NiAVObject* pkObject) {
    if (!pcName) {
        return;
    }
    if (!pkObject) {
        m_kHash.RemoveAt(pcName);
        return;
    }
    m_kHash.SetAt(pcName, pkObject);
}

// ------------------------------------------------------------------ clones

NiObject* NiDefaultAVObjectPalette::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiDefaultAVObjectPalette;
    RegisterClone(kCloning, pkClone);
    return pkClone;
}

void NiDefaultAVObjectPalette::ProcessClone(NiCloningProcess& kCloning) {
    NiObject::ProcessClone(kCloning);
    NiObject* pkCloneObject = nullptr;
    if (!kCloning.m_pkCloneMap->GetAt(this, pkCloneObject) || pkCloneObject == this ||
        !NiIsKindOf<NiDefaultAVObjectPalette>(pkCloneObject)) {
        return;
    }
    auto* pkClone = static_cast<NiDefaultAVObjectPalette*>(pkCloneObject);
    NiObject* pkSceneClone = nullptr;
    pkClone->m_pkScene = nullptr;
    if (m_pkScene && kCloning.m_pkCloneMap->GetAt(m_pkScene, pkSceneClone)) {
        pkClone->m_pkScene = NiDynamicCast<NiAVObject>(pkSceneClone);
    }
    for (NiTMapIterator kPos = m_kHash.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        NiAVObject* pkObject = nullptr;
        m_kHash.GetNext(kPos, pcName, pkObject);
        NiObject* pkObjectClone = nullptr;
        if (kCloning.m_pkCloneMap->GetAt(pkObject, pkObjectClone) && NiIsKindOf<NiAVObject>(pkObjectClone)) {
            pkClone->AssignObject(pcName, static_cast<NiAVObject*>(pkObjectClone));
        }
    }
}

// --------------------------------------------------------------- streaming

namespace ni_av_object_palette {

// A linked scene object read at once (the palette resolves while loading);
// any other class fails the load.
NiAVObject* ReadSceneObjectLink(NiStream& kStream) {
    NiObject* pkObject = kStream.ReadObjectLink();
    if (pkObject && !NiIsKindOf<NiAVObject>(pkObject)) {
        kStream.SetLoadFailed("object palette links to a %s", pkObject->GetRTTI()->GetName());
        return nullptr;
    }
    return static_cast<NiAVObject*>(pkObject);
}

}  // namespace ni_av_object_palette

void NiDefaultAVObjectPalette::LoadBinary(NiStream& kStream) {
    NiAVObjectPalette::LoadBinary(kStream);
    m_pkScene = ni_av_object_palette::ReadSceneObjectLink(kStream);
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    // Each entry holds at least its name length and its link.
    if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 8)) {
        return;
    }
    std::vector<std::pair<std::string, NiAVObject*>> kEntries;
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        std::uint32_t uiLength = 0;
        NiStreamLoadBinary(kStream, uiLength);
        if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(uiLength)) {
            return;
        }
        std::string kName(uiLength, '\0');
        kStream.ReadValues(kName.data(), uiLength, 1);
        NiAVObject* pkObject = ni_av_object_palette::ReadSceneObjectLink(kStream);
        if (kStream.HasLoadFailed()) {
            return;
        }
        if (uiLength > 0 && pkObject) {
            kEntries.emplace_back(std::move(kName), pkObject);
        }
    }
    // Each new entry goes to the head of its bucket's chain: added from the
    // last, the chains come back in the order they were saved in.
    for (auto kPos = kEntries.rbegin(); kPos != kEntries.rend(); ++kPos) {
        AssignObject(kPos->first.c_str(), kPos->second);
    }
}

void NiDefaultAVObjectPalette::AfterLink(NiStream& kStream) {
    NiAVObjectPalette::AfterLink(kStream);
    if (m_pkScene && !kStream.IsHeldByTopObject(m_pkScene)) {
        kStream.SetLoadFailed("object palette: scene is not part of the loaded scene");
        return;
    }
    for (NiTMapIterator kPos = m_kHash.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        NiAVObject* pkObject = nullptr;
        m_kHash.GetNext(kPos, pcName, pkObject);
        if (!kStream.IsHeldByTopObject(pkObject)) {
            kStream.SetLoadFailed("object palette: %.64s is not part of the loaded scene", pcName);
            return;
        }
    }
}

bool NiDefaultAVObjectPalette::RegisterStreamables(NiStream& kStream) {
    return NiAVObjectPalette::RegisterStreamables(kStream);
}

void NiDefaultAVObjectPalette::SaveBinary(NiStream& kStream) {
    NiAVObjectPalette::SaveBinary(kStream);
    kStream.SaveLinkID(m_pkScene);
    NiStreamSaveBinary(kStream, m_kHash.GetCount());
    for (NiTMapIterator kPos = m_kHash.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        NiAVObject* pkObject = nullptr;
        m_kHash.GetNext(kPos, pcName, pkObject);
        kStream.SaveCString(pcName);
        kStream.SaveLinkID(pkObject);
    }
}

// ------------------------------------------------------ equality and views

bool NiDefaultAVObjectPalette::IsEqual(NiObject* pkObject) {
    if (!NiAVObjectPalette::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiDefaultAVObjectPalette*>(pkObject);
    if (m_kHash.GetCount() != pkOther->m_kHash.GetCount()) {
        return false;
    }
    for (NiTMapIterator kPos = m_kHash.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        NiAVObject* pkMine = nullptr;
        m_kHash.GetNext(kPos, pcName, pkMine);
        if (!pkOther->LookUpObject(pcName)) {
            return false;
        }
    }
    return true;
}

void NiDefaultAVObjectPalette::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiAVObjectPalette::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiAVObjectPalette::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringHeader(NiDefaultAVObjectPalette::ms_RTTI.GetName()));
}
