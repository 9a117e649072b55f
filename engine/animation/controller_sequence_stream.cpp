// The sequence's file record (every older form read, the current one
// written), equality, cloning and the loading of every sequence of a KF
// file.
#include "engine/animation/controller_manager.h"
#include "engine/animation/controller_sequence.h"
#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cstdio>
#include <cstring>

namespace ni_sequence_stream {

constexpr std::uint32_t V(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return NiStream::GetVersion(a, b, c, d);
}

void LoadTag(NiStream& kStream, NiInterpolatorTag& kTag) {
    kStream.LoadSharedString(kTag.m_kObjectName);
    kStream.LoadSharedString(kTag.m_kPropertyClass);
    kStream.LoadSharedString(kTag.m_kControllerClass);
    kStream.LoadSharedString(kTag.m_kControllerID);
    kStream.LoadSharedString(kTag.m_kSlotName);
}

// The folder part of a path, separator included; empty without one.
void FolderOf(const char* pcPath, char* pcOut, std::size_t stOutSize) {
    pcOut[0] = '\0';
    if (!pcPath) {
        return;
    }
    const char* pcSlash = std::strrchr(pcPath, '/');
    const char* pcBack = std::strrchr(pcPath, '\\');
    const char* pcLast = pcSlash > pcBack ? pcSlash : pcBack;
    if (!pcLast) {
        return;
    }
    auto stLength = static_cast<std::size_t>(pcLast - pcPath) + 1;
    if (stLength >= stOutSize) {
        return;
    }
    std::memcpy(pcOut, pcPath, stLength);
    pcOut[stLength] = '\0';
}

bool Same(NiObject* pkA, NiObject* pkB) { return pkA && pkB ? pkA->IsEqual(pkB) : !pkA && !pkB; }

}  // namespace ni_sequence_stream

using ni_sequence_stream::V;

void NiControllerSequence::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    std::uint32_t uiVersion = kStream.GetFileVersion();
    std::uint32_t uiCount = 0;
    if (uiVersion < V(10, 1, 0, 104)) {
        m_bLegacy = true;
        kStream.LoadCString(m_kName);
        kStream.LoadCString(m_kAccumulatorName);
        kStream.ReadLinkID();
        NiStreamLoadBinary(kStream, uiCount);
        // Each item is at least a length and a link.
        if (uiCount > MAX_ITEMS || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 8)) {
            kStream.SetLoadFailed("sequence with %u items", uiCount);
            return;
        }
        ResizeItems(uiCount);
        m_uiItemGrowBy = LEGACY_GROW_BY;
        for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
            kStream.LoadCString(m_kTags[i].m_kObjectName);
            kStream.ReadLinkID();
        }
        return;
    }

    kStream.LoadSharedString(m_kName);
    NiStreamLoadBinary(kStream, uiCount);
    NiStreamLoadBinary(kStream, m_uiItemGrowBy);
    if (uiCount > MAX_ITEMS || !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * 8)) {
        kStream.SetLoadFailed("sequence with %u items", uiCount);
        return;
    }
    if (m_uiItemGrowBy > MAX_ITEMS) {
        m_uiItemGrowBy = MAX_ITEMS;
    }
    ResizeItems(uiCount);
    bool bPaletteOffsets = uiVersion >= V(10, 1, 0, 113) && uiVersion < V(20, 1, 0, 1);
    if (bPaletteOffsets) {
        m_kPaletteOffsets.assign(static_cast<std::size_t>(uiCount) * 5, NiStream::NULL_LINKID);
    }
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        NiSequenceItem& kItem = m_kItems[i];
        kItem.m_spInterpolator = NiReadLinkOfKind<NiInterpolator>(kStream);
        kItem.m_spController = NiReadLinkOfKind<NiInterpController>(kStream);
        if (uiVersion < V(10, 1, 0, 111)) {
            std::uint32_t uiBlendLink = 0;
            std::uint16_t usBlendIndex = 0;
            NiStreamLoadBinary(kStream, uiBlendLink);
            NiStreamLoadBinary(kStream, usBlendIndex);
        }
        if (bPaletteOffsets) {
            std::uint32_t uiPaletteLink = 0;
            NiStreamLoadBinary(kStream, uiPaletteLink);
            NiStreamLoadBinary(kStream, &m_kPaletteOffsets[static_cast<std::size_t>(i) * 5], 5);
        } else {
            ni_sequence_stream::LoadTag(kStream, m_kTags[i]);
        }
    }
    NiStreamLoadBinary(kStream, m_fWeight);
    kStream.ReadLinkID();
    std::uint32_t uiCycle = 0;
    NiStreamLoadBinary(kStream, uiCycle);
    m_eCycle = static_cast<CycleType>(uiCycle);
    NiStreamLoadBinary(kStream, m_fFrequency);
    if (uiVersion < V(10, 3, 0, 1)) {
        float fPhase = 0.0f;
        NiStreamLoadBinary(kStream, fPhase);
    }
    NiStreamLoadBinary(kStream, m_fKeyRangeStart);
    NiStreamLoadBinary(kStream, m_fKeyRangeEnd);
    if (uiVersion < V(10, 1, 0, 107)) {
        std::uint8_t ucDropped = 0;
        NiStreamLoadBinary(kStream, ucDropped);
    }
    kStream.ReadLinkID();
    kStream.LoadSharedString(m_kAccumulatorName);
    if (uiVersion >= V(20, 3, 0, 8)) {
        NiStreamLoadBinary(kStream, m_uiSequenceFlags);
    }
    if (bPaletteOffsets) {
        m_spLegacyPalette = NiReadLinkOfKind<NiStringPalette>(kStream);
    } else {
        m_spLegacyPalette = nullptr;
    }
}

void NiControllerSequence::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    m_spTextKeyData = kStream.GetLinkedObject<NiTextKeyExtraData>();
    if (m_bLegacy) {
        m_kLegacyControllers.assign(m_uiItemCapacity, nullptr);
        for (std::uint32_t i = 0; i < m_uiItemCapacity && !kStream.HasLoadFailed(); ++i) {
            m_kLegacyControllers[i] = kStream.GetLinkedObject<NiTimeController>();
        }
        return;
    }
    // The manager link is read and not kept: the manager's own link step
    // takes the sequences it lists, so that no sequence points at a manager
    // that does not hold it.
    kStream.GetLinkedObject<NiControllerManager>();
    if (m_spTextKeyData && !kStream.HasLoadFailed()) {
        char acFolder[260];
        ni_sequence_stream::FolderOf(kStream.GetFileName(), acFolder, sizeof(acFolder));
        m_spTextKeyData->LoadExtraTextKeys(acFolder, m_kName.c_str());
    }
}

void NiControllerSequence::AfterLink(NiStream& kStream) {
    NiObject::AfterLink(kStream);
    if (!m_kPaletteOffsets.empty()) {
        const NiStringPalette* pkPalette = m_spLegacyPalette;
        for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
            NiInterpolatorTag& kTag = m_kTags[i];
            NiSharedString* apkFields[5] = {&kTag.m_kObjectName, &kTag.m_kPropertyClass,
                                            &kTag.m_kControllerClass, &kTag.m_kControllerID,
                                            &kTag.m_kSlotName};
            for (std::uint32_t f = 0; f < 5; ++f) {
                std::uint32_t uiOffset = m_kPaletteOffsets[static_cast<std::size_t>(i) * 5 + f];
                const char* pcText =
                    pkPalette && uiOffset != NiStream::NULL_LINKID ? pkPalette->GetText(uiOffset) : nullptr;
                *apkFields[f] = pcText;
            }
        }
        m_kPaletteOffsets.clear();
        m_kPaletteOffsets.shrink_to_fit();
    }
    m_spLegacyPalette = nullptr;
    if (m_bLegacy) {
        m_bLegacy = false;
        ConvertLegacy();
    }
}

bool NiControllerSequence::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
        if (m_kItems[i].m_spInterpolator) {
            m_kItems[i].m_spInterpolator->RegisterStreamables(kStream);
        }
        if (m_kItems[i].m_spController) {
            m_kItems[i].m_spController->RegisterStreamables(kStream);
        }
        const NiInterpolatorTag& kTag = m_kTags[i];
        kStream.RegisterSaveString(kTag.m_kObjectName);
        kStream.RegisterSaveString(kTag.m_kPropertyClass);
        kStream.RegisterSaveString(kTag.m_kControllerClass);
        kStream.RegisterSaveString(kTag.m_kControllerID);
        kStream.RegisterSaveString(kTag.m_kSlotName);
    }
    if (m_spTextKeyData) {
        m_spTextKeyData->RegisterStreamables(kStream);
    }
    kStream.RegisterSaveString(m_kName);
    kStream.RegisterSaveString(m_kAccumulatorName);
    return true;
}

void NiControllerSequence::SaveBinary(NiStream& kStream) {
    kStream.SaveSharedString(m_kName);
    NiStreamSaveBinary(kStream, m_uiItemCapacity);
    NiStreamSaveBinary(kStream, m_uiItemGrowBy);
    for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
        kStream.SaveLinkID(m_kItems[i].m_spInterpolator);
        // A controller is written only where the stream holds it (a KF file
        // carries the sequence without its scene).
        NiInterpController* pkController = m_kItems[i].m_spController;
        kStream.SaveLinkID(pkController && kStream.GetLinkIDFromObject(pkController) != NiStream::NULL_LINKID
                               ? pkController
                               : nullptr);
        const NiInterpolatorTag& kTag = m_kTags[i];
        kStream.SaveSharedString(kTag.m_kObjectName);
        kStream.SaveSharedString(kTag.m_kPropertyClass);
        kStream.SaveSharedString(kTag.m_kControllerClass);
        kStream.SaveSharedString(kTag.m_kControllerID);
        kStream.SaveSharedString(kTag.m_kSlotName);
    }
    NiStreamSaveBinary(kStream, m_fWeight);
    kStream.SaveLinkID(m_spTextKeyData);
    NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(m_eCycle));
    NiStreamSaveBinary(kStream, m_fFrequency);
    NiStreamSaveBinary(kStream, m_fKeyRangeStart);
    NiStreamSaveBinary(kStream, m_fKeyRangeEnd);
    NiControllerManager* pkOwner = m_pkManager;
    kStream.SaveLinkID(pkOwner && kStream.GetLinkIDFromObject(pkOwner) != NiStream::NULL_LINKID ? pkOwner
                                                                                                : nullptr);
    kStream.SaveSharedString(m_kAccumulatorName);
    NiStreamSaveBinary(kStream, m_uiSequenceFlags);
}

bool NiControllerSequence::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiControllerSequence*>(pkObject);
    if (m_kName != pkOther->m_kName || m_uiItemCapacity != pkOther->m_uiItemCapacity ||
        m_uiItemGrowBy != pkOther->m_uiItemGrowBy) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
        if (!ni_sequence_stream::Same(m_kItems[i].m_spInterpolator, pkOther->m_kItems[i].m_spInterpolator) ||
            !ni_sequence_stream::Same(m_kItems[i].m_spController, pkOther->m_kItems[i].m_spController) ||
            m_kTags[i] != pkOther->m_kTags[i]) {
            return false;
        }
    }
    return m_fWeight == pkOther->m_fWeight &&
           ni_sequence_stream::Same(m_spTextKeyData, pkOther->m_spTextKeyData) &&
           m_eCycle == pkOther->m_eCycle && m_fFrequency == pkOther->m_fFrequency &&
           m_fKeyRangeStart == pkOther->m_fKeyRangeStart && m_fKeyRangeEnd == pkOther->m_fKeyRangeEnd &&
           m_kAccumulatorName == pkOther->m_kAccumulatorName &&
           m_uiSequenceFlags == pkOther->m_uiSequenceFlags;
}

void NiControllerSequence::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiControllerSequence::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("m_kName", m_kName.c_str()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiItemCapacity", m_uiItemCapacity));
    pkStrings->Add(NiGetViewerStringFloat("m_fWeight", m_fWeight));
    pkStrings->Add(NiGetViewerStringFloat("m_fFrequency", m_fFrequency));
    pkStrings->Add(NiGetViewerStringFloat("m_fKeyRangeStart", m_fKeyRangeStart));
    pkStrings->Add(NiGetViewerStringFloat("m_fKeyRangeEnd", m_fKeyRangeEnd));
}

NiObject* NiControllerSequence::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiControllerSequence;
    RegisterClone(kCloning, pkClone);
    pkClone->m_kName = m_kName;
    pkClone->m_uiItemGrowBy = m_uiItemGrowBy;
    pkClone->ResizeItems(m_uiItemCapacity);
    for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
        const NiSequenceItem& kItem = m_kItems[i];
        NiSequenceItem& kCloneItem = pkClone->m_kItems[i];
        if (kItem.m_spInterpolator) {
            kCloneItem.m_spInterpolator =
                static_cast<NiInterpolator*>(kItem.m_spInterpolator->CreateSharedClone(kCloning));
            if (!m_pkManager && kItem.m_spController) {
                kCloneItem.m_spController =
                    NiDynamicCast<NiInterpController>(kItem.m_spController->CreateSharedClone(kCloning));
            } else if (m_pkManager) {
                kCloneItem.m_ucBlendItem = kItem.m_ucBlendItem;
            }
        }
        pkClone->m_kTags[i] = m_kTags[i];
    }
    pkClone->m_fWeight = m_fWeight;
    pkClone->m_spTextKeyData = m_spTextKeyData;
    pkClone->m_eCycle = m_eCycle;
    pkClone->m_fFrequency = m_fFrequency;
    pkClone->m_fKeyRangeStart = m_fKeyRangeStart;
    pkClone->m_fKeyRangeEnd = m_fKeyRangeEnd;
    pkClone->m_kAccumulatorName = m_kAccumulatorName;
    pkClone->m_uiSequenceFlags = m_uiSequenceFlags;
    pkClone->m_spSharedData = m_spSharedData;
    return pkClone;
}

void NiControllerSequence::ProcessClone(NiCloningProcess& kCloning) {
    NiObject::ProcessClone(kCloning);
    NiObject* pkCloneObject = nullptr;
    kCloning.m_pkCloneMap->GetAt(this, pkCloneObject);
    auto* pkClone = NiDynamicCast<NiControllerSequence>(pkCloneObject);
    auto CloneOf = [&kCloning](NiObject* pkObject) -> NiObject* {
        NiObject* pkFound = nullptr;
        if (pkObject && kCloning.m_pkCloneMap->GetAt(pkObject, pkFound) && pkFound) {
            return pkFound;
        }
        return pkObject;
    };
    for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
        NiSequenceItem& kItem = m_kItems[i];
        if (!m_pkManager) {
            if (kItem.m_spInterpolator) {
                kItem.m_spInterpolator->ProcessClone(kCloning);
            }
            if (kItem.m_spController) {
                kItem.m_spController->ProcessClone(kCloning);
            }
        } else if (m_ePlayState == STOPPED) {
            if (kItem.m_spInterpolator) {
                kItem.m_spInterpolator->ProcessClone(kCloning);
            }
        } else if (pkClone && pkClone != this) {
            NiSequenceItem& kCloneItem = pkClone->m_kItems[i];
            kCloneItem.m_spInterpolator = static_cast<NiInterpolator*>(CloneOf(kItem.m_spInterpolator));
            kCloneItem.m_spController = static_cast<NiInterpController*>(CloneOf(kItem.m_spController));
            kCloneItem.m_pkBlender = static_cast<NiBlendInterpolator*>(CloneOf(kItem.m_pkBlender));
        }
    }
    if (pkClone && pkClone != this) {
        // The owner is set by the manager that takes the clone.
        if (!pkClone->m_pkManager) {
            NiObject* pkOwner = CloneOf(m_pkManager);
            if (pkOwner != m_pkManager) {
                pkClone->m_pkManager = static_cast<NiControllerManager*>(pkOwner);
            }
        }
        pkClone->m_pkTimeSyncSequence = static_cast<NiControllerSequence*>(CloneOf(m_pkTimeSyncSequence));
        pkClone->m_pkAccumulator = static_cast<NiAVObject*>(CloneOf(m_pkAccumulator));
    }
}

// ------------------------------------------------------------------ files

void NiControllerSequence::CollectSequences(NiStream& kStream, std::vector<NiControllerSequencePtr>& kOut) {
    kOut.clear();
    for (std::uint32_t i = 0; i < kStream.GetObjectCount(); ++i) {
        if (auto* pkSequence = NiDynamicCast<NiControllerSequence>(kStream.GetObjectAt(i))) {
            kOut.emplace_back(pkSequence);
        }
    }
}

bool NiControllerSequence::LoadSequencesFromFile(const char* pcPath,
                                                 std::vector<NiControllerSequencePtr>& kOut) {
    if (!pcPath) {
        return false;
    }
    NiStream kStream;
    if (!kStream.Load(pcPath)) {
        return false;
    }
    CollectSequences(kStream, kOut);
    return true;
}
