#include "engine/animation/interpolator.h"

#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cfloat>

NiImplementRTTI(NiInterpolator, NiObject);
NiImplementRTTI(NiKeyBasedInterpolator, NiInterpolator);

bool NiInterpolator::Update(float, NiObjectNET*, NiQuatTransform&) { return false; }
bool NiInterpolator::Update(float, NiObjectNET*, NiColorA&) { return false; }
bool NiInterpolator::Update(float, NiObjectNET*, NiPoint3&) { return false; }
bool NiInterpolator::Update(float, NiObjectNET*, NiQuaternion&) { return false; }
bool NiInterpolator::Update(float, NiObjectNET*, float&) { return false; }
bool NiInterpolator::Update(float, NiObjectNET*, bool&) { return false; }

void NiInterpolator::GetActiveTimeRange(float& fBegin, float& fEnd) const {
    fBegin = 0.0f;
    fEnd = 0.0f;
}

NiInterpolator* NiInterpolator::GetSequenceInterpolator(float, float) {
    auto* pkClone = static_cast<NiInterpolator*>(Clone());
    if (pkClone) {
        pkClone->SetUpDependencies();
    }
    return pkClone;
}

void NiInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiInterpolator::ms_RTTI.GetName()));
}

void NiInterpolator::CopyMembers(NiInterpolator* pkDest, NiCloningProcess& kCloning) {
    RegisterClone(kCloning, pkDest);
}

void NiKeyBasedInterpolator::GetActiveTimeRange(float& fBegin, float& fEnd) const {
    fBegin = FLT_MAX;
    fEnd = -FLT_MAX;
    for (std::uint16_t us = 0; us < GetKeyChannelCount(); ++us) {
        std::uint32_t uiCount = GetKeyCount(us);
        NiAnimationKey* pkKeys = GetKeyArray(us);
        if (uiCount == 0 || !pkKeys) {
            continue;
        }
        std::uint8_t ucStride = GetKeyStride(us);
        float fFirst = pkKeys->m_fTime;
        float fLast = NiAnimationKey::GetKeyAt(pkKeys, uiCount - 1, ucStride)->m_fTime;
        if (fFirst < fBegin) {
            fBegin = fFirst;
        }
        if (fLast > fEnd) {
            fEnd = fLast;
        }
    }
    if (fBegin == FLT_MAX && fEnd == -FLT_MAX) {
        fBegin = 0.0f;
        fEnd = 0.0f;
    }
}

void NiKeyBasedInterpolator::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiInterpolator::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiKeyBasedInterpolator::ms_RTTI.GetName()));
}

NiObject* NiReadLinkOfKind(NiStream& kStream, const NiRTTI* pkExpected) {
    NiObject* pkObject = kStream.ReadObjectLink();
    if (pkObject && !NiIsKindOf(pkExpected, pkObject)) {
        kStream.SetLoadFailed("link to a %s where a %s belongs", pkObject->GetRTTI()->GetName(),
                              pkExpected->GetName());
        return nullptr;
    }
    return pkObject;
}
