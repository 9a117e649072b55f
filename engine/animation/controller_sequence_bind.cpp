// Binding a sequence's items to the controllers and blend interpolators of
// its owner's scene, and the conversion of sequences from files that named
// controllers instead of interpolators.
#include "engine/animation/controller_manager.h"
#include "engine/animation/controller_sequence.h"
#include "engine/animation/transform_controllers.h"
#include "engine/main/av_object.h"
#include "engine/main/property.h"

#include <cstring>
#include <string>

namespace ni_sequence_bind {

bool SameID(const char* pcA, const NiSharedString& kB) {
    if (!pcA || !kB.Exists()) {
        return !pcA && !kB.Exists();
    }
    return std::strcmp(pcA, kB.c_str()) == 0;
}

bool ClassIs(const NiObject* pkObject, const NiSharedString& kClass) {
    return kClass.Exists() && std::strcmp(pkObject->GetRTTI()->GetName(), kClass.c_str()) == 0;
}

bool InChain(NiObjectNET* pkObject, NiTimeController* pkController) {
    for (NiTimeController* pk = pkObject->GetControllers(); pk; pk = pk->GetNext()) {
        if (pk == pkController) {
            return true;
        }
    }
    return false;
}

// Moves the controller into the target's chain directly after pkAfter.
void PlaceAfter(NiObjectNET* pkTarget, NiTimeController* pkAfter, NiTimeController* pkController) {
    if (!pkAfter || pkAfter == pkController || !InChain(pkTarget, pkAfter)) {
        return;
    }
    NiTimeControllerPtr spHold = pkController;
    pkTarget->RemoveController(pkController);
    pkController->SetNext(pkAfter->GetNext());
    pkAfter->SetNext(pkController);
}

}  // namespace ni_sequence_bind

bool NiControllerSequence::Bind(NiAVObject* pkTarget) {
    NiControllerManager* pkOwner = m_pkManager;
    NiDefaultAVObjectPalette* pkPalette = pkOwner ? pkOwner->GetObjectPalette() : nullptr;
    if (!pkOwner || !pkPalette || !pkTarget) {
        return true;
    }
    bool bCumulative = pkOwner->GetCumulativeAnimations();
    NiAVObject* pkOwnerTarget = pkOwner->GetTargetObject();
    bool bRecomputeFlags = false;

    if (m_kAccumulatorName.Exists()) {
        m_pkAccumulator = pkPalette->LookUpObject(m_kAccumulatorName.c_str());
    }

    // Transform items share one multi-target controller on the target.
    // Compared by text: a process-wide shared string would outlive the
    // string table across engine restarts.
    auto IsTransformItem = [](const NiInterpolatorTag& kTag) {
        return kTag.m_kControllerClass.Exists() &&
               std::strcmp(kTag.m_kControllerClass.c_str(), "NiTransformController") == 0;
    };
    auto* pkMulti = static_cast<NiMultiTargetTransformController*>(
        pkTarget->GetController(&NiMultiTargetTransformController::ms_RTTI));
    if (!pkMulti) {
        std::uint32_t uiCount = 0;
        for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
            uiCount += IsTransformItem(m_kTags[i]) ? 1u : 0u;
        }
        if (uiCount > 0) {
            pkMulti = new NiMultiTargetTransformController;
            pkMulti->AllocateSlots(static_cast<std::uint16_t>(uiCount > 0xFFFE ? 0xFFFE : uiCount));
            pkMulti->SetManagerControlled(true);
            pkMulti->SetTarget(pkTarget);
            if (pkTarget == pkOwnerTarget) {
                ni_sequence_bind::PlaceAfter(pkTarget, pkOwner, pkMulti);
            }
            bRecomputeFlags = true;
        }
    }
    if (pkMulti) {
        for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
            NiSequenceItem& kItem = m_kItems[i];
            const NiInterpolatorTag& kTag = m_kTags[i];
            if (!IsTransformItem(kTag) || !kTag.m_kObjectName.Exists()) {
                continue;
            }
            NiAVObject* pkObject = pkPalette->LookUpObject(kTag.m_kObjectName.c_str());
            if (!pkObject || (bCumulative && pkObject == m_pkAccumulator)) {
                continue;
            }
            std::uint16_t usSlot = pkMulti->FindSlotByName(kTag.m_kObjectName.c_str());
            if (usSlot == NiInterpController::INVALID_SLOT || pkMulti->GetSlotTarget(usSlot) != pkObject) {
                usSlot = pkMulti->AddSlotTarget(pkObject);
            }
            if (usSlot == NiInterpController::INVALID_SLOT) {
                continue;
            }
            if (NiTimeController* pkOwn = pkObject->GetController(&NiTransformController::ms_RTTI)) {
                pkObject->RemoveController(pkOwn);
            }
            auto* pkBlend = static_cast<NiBlendInterpolator*>(pkMulti->GetSlotInterpolator(usSlot));
            if (pkBlend) {
                pkBlend->SetManagerControlled(true);
            }
            kItem.m_spController = pkMulti;
            kItem.m_pkBlender = pkBlend;
        }
    }

    for (std::uint32_t i = 0; i < m_uiItemCapacity; ++i) {
        NiSequenceItem& kItem = m_kItems[i];
        const NiInterpolatorTag& kTag = m_kTags[i];
        if (!kItem.m_spInterpolator || kItem.m_pkBlender ||
            !kItem.m_spInterpolator->ResolveDependencies(pkPalette) || !kTag.m_kObjectName.Exists()) {
            continue;
        }
        NiAVObject* pkObject = pkPalette->LookUpObject(kTag.m_kObjectName.c_str());
        if (!pkObject) {
            continue;
        }
        NiObjectNET* pkCarrier = pkObject;
        if (kTag.m_kPropertyClass.Exists()) {
            const NiPropertyList& kProperties = pkObject->GetPropertyList();
            for (NiTListIterator kPos = kProperties.GetHeadPos(); kPos; kPos = kProperties.GetNextPos(kPos)) {
                NiProperty* pkProperty = kProperties.Get(kPos);
                if (pkProperty && ni_sequence_bind::ClassIs(pkProperty, kTag.m_kPropertyClass)) {
                    pkCarrier = pkProperty;
                    break;
                }
            }
        }
        NiInterpController* pkController = nullptr;
        for (NiTimeController* pk = pkCarrier->GetControllers(); pk; pk = pk->GetNext()) {
            auto* pkInterp = NiDynamicCast<NiInterpController>(pk);
            if (pkInterp && ni_sequence_bind::ClassIs(pk, kTag.m_kControllerClass) &&
                ni_sequence_bind::SameID(pkInterp->GetControllerID(), kTag.m_kControllerID)) {
                pkController = pkInterp;
                break;
            }
        }
        if (!pkController && kItem.m_spController) {
            pkController = kItem.m_spController;
            NiInterpControllerPtr spHold = pkController;
            pkController->SetTarget(pkCarrier);
            if (pkCarrier == pkOwnerTarget) {
                ni_sequence_bind::PlaceAfter(pkCarrier, pkOwner, pkController);
            }
            bRecomputeFlags = true;
        }
        if (!pkController) {
            continue;
        }
        std::uint16_t usSlot = pkController->FindSlotByName(kTag.m_kSlotName.c_str());
        if (usSlot == NiInterpController::INVALID_SLOT) {
            continue;
        }
        NiBlendInterpolator* pkBlend =
            NiDynamicCast<NiBlendInterpolator>(pkController->GetSlotInterpolator(usSlot));
        if (!pkBlend) {
            bool bAccumulate = bCumulative && pkCarrier == m_pkAccumulator;
            NiBlendInterpolatorPtr spMade =
                pkController->MakeBlendInterpolator(usSlot, true, bAccumulate, 0.0f, 2);
            if (!spMade) {
                continue;
            }
            pkController->SetSlotInterpolator(spMade, usSlot);
            pkBlend = NiDynamicCast<NiBlendInterpolator>(pkController->GetSlotInterpolator(usSlot));
            if (!pkBlend) {
                continue;
            }
        }
        pkController->SetManagerControlled(true);
        kItem.m_spController = pkController;
        kItem.m_pkBlender = pkBlend;
    }

    if (bRecomputeFlags && pkOwnerTarget) {
        bool bSelective = false;
        bool bRigid = false;
        pkOwnerTarget->SetSelectiveUpdateFlags(bSelective, true, bRigid);
    }

    // Items in the memory order of their blend interpolators.
    for (std::uint32_t i = 1; i < m_uiItemCapacity; ++i) {
        for (std::uint32_t j = i; j > 0; --j) {
            auto uiA = reinterpret_cast<std::uintptr_t>(m_kItems[j - 1].m_pkBlender);
            auto uiB = reinterpret_cast<std::uintptr_t>(m_kItems[j].m_pkBlender);
            if (uiA <= uiB) {
                break;
            }
            std::swap(m_kItems[j - 1], m_kItems[j]);
            std::swap(m_kTags[j - 1], m_kTags[j]);
        }
    }
    return true;
}

void NiControllerSequence::Unbind() {
    for (auto& kItem : m_kItems) {
        kItem.m_spController = nullptr;
        kItem.m_pkBlender = nullptr;
    }
}

void NiControllerSequence::RestoreControllers(const std::vector<NiRefPtr<NiInterpController>>& kControllers) {
    for (std::size_t i = 0; i < kControllers.size() && i < m_kItems.size(); ++i) {
        if (!m_kItems[i].m_spController) {
            m_kItems[i].m_spController = kControllers[i];
        }
    }
}

void NiControllerSequence::ConvertLegacy() {
    float fStart = FLT_MAX;
    float fEnd = -FLT_MAX;
    for (const auto& spController : m_kLegacyControllers) {
        if (spController) {
            fStart = std::min(fStart, spController->GetBeginKeyTime());
            fEnd = std::max(fEnd, spController->GetEndKeyTime());
        }
    }
    if (fStart == FLT_MAX && fEnd == -FLT_MAX) {
        fStart = 0.0f;
        fEnd = 0.0f;
    }
    m_fKeyRangeStart = fStart;
    m_fKeyRangeEnd = fEnd;

    std::vector<NiTimeControllerPtr> kControllers;
    kControllers.swap(m_kLegacyControllers);
    std::vector<NiSharedString> kNames;
    for (auto& kTag : m_kTags) {
        kNames.push_back(kTag.m_kObjectName);
        kTag.ClearValues();
    }
    for (auto& kItem : m_kItems) {
        kItem = NiSequenceItem();
    }

    bool bFirst = true;
    for (std::size_t c = 0; c < kControllers.size(); ++c) {
        NiTimeController* pkController = kControllers[c];
        if (!pkController) {
            continue;
        }
        if (bFirst) {
            bFirst = false;
            m_eCycle = pkController->GetCycleType() == NiTimeController::CLAMP ? CLAMP : LOOP;
            m_fFrequency = pkController->GetFrequency();
        }
        auto* pkInterp = NiDynamicCast<NiInterpController>(pkController);
        if (!pkInterp) {
            continue;
        }
        pkInterp->SetCycleType(static_cast<NiTimeController::CycleType>(m_eCycle));
        pkInterp->SetFrequency(m_fFrequency);
        pkInterp->SetPlayBackwards(false);
        std::string kParts[3];
        const char* pcName = c < kNames.size() ? kNames[c].c_str() : nullptr;
        std::uint32_t uiPart = 0;
        for (const char* pc = pcName; pc && *pc && uiPart < 3; ++pc) {
            if (*pc == '\n') {
                ++uiPart;
            } else {
                kParts[uiPart] += *pc;
            }
        }
        NiSharedString kObject(kParts[0].c_str());
        NiSharedString kProperty;
        if (kParts[1] == "PROP") {
            kProperty = kParts[2].c_str();
        }
        NiSharedString kClass(pkInterp->GetRTTI()->GetName());
        NiSharedString kID(pkInterp->GetControllerID());
        for (std::uint16_t us = 0; us < pkInterp->GetSlotCount(); ++us) {
            NiInterpolatorTag kTag(kObject, kProperty, kClass, kID,
                                   NiSharedString(pkInterp->GetSlotName(us)));
            int iSlot = AppendInterpolator(pkInterp->GetSlotInterpolator(us), kTag);
            if (iSlot < 0) {
                break;
            }
            m_kItems[static_cast<std::uint32_t>(iSlot)].m_spController = pkInterp;
        }
    }
}
