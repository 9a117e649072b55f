#include "engine/entities/component_placement.h"

#include "engine/entities/transformation_component.h"
#include "engine/main/node.h"

#include <cmath>

NiSharedString NiComponentTexts::ms_kSceneRootPointer;
NiSharedString NiComponentTexts::ms_kTranslationNotFound;
NiSharedString NiComponentTexts::ms_kRotationNotFound;
NiSharedString NiComponentTexts::ms_kScaleNotFound;

void NiComponentTexts::CreateStatics() {
    ms_kSceneRootPointer = "Scene Root Pointer";
    ms_kTranslationNotFound = "Translation property not found.";
    ms_kRotationNotFound = "Rotation property not found.";
    ms_kScaleNotFound = "Scale property not found.";
}

void NiComponentTexts::ReleaseStatics() {
    for (NiSharedString* pk :
         {&ms_kSceneRootPointer, &ms_kTranslationNotFound, &ms_kRotationNotFound, &ms_kScaleNotFound}) {
        *pk = NiSharedString();
    }
}

void NiReportForOwner(EntityErrorSink* pkErrors, PropertyAccessInterface* pkOwner,
                      const NiSharedString& kMessage, const NiSharedString& kDescription,
                      const NiSharedString& kProperty) {
    if (pkErrors) {
        pkErrors->Report(kMessage, kDescription, pkOwner ? pkOwner->ReadName() : NiSharedString(), kProperty);
    }
}

bool NiReadOwnerTransform(PropertyAccessInterface* pkOwner, EntityErrorSink* pkErrors, NiPoint3& kTranslate,
                          NiMatrix3& kRotate, float& fScale) {
    using NiTC = NiTransformationComponent;
    bool bTranslate = pkOwner->ReadValue(NiTC::ms_kTranslationName, kTranslate, 0);
    if (!bTranslate) {
        NiReportForOwner(pkErrors, pkOwner, NiComponentTexts::ms_kTranslationNotFound, NiSharedString(),
                         NiTC::ms_kTranslationName);
    }
    bool bRotate = pkOwner->ReadValue(NiTC::ms_kRotationName, kRotate, 0);
    if (!bRotate) {
        NiReportForOwner(pkErrors, pkOwner, NiComponentTexts::ms_kRotationNotFound, NiSharedString(),
                         NiTC::ms_kRotationName);
    }
    bool bScale = pkOwner->ReadValue(NiTC::ms_kScaleName, fScale, 0);
    if (!bScale) {
        NiReportForOwner(pkErrors, pkOwner, NiComponentTexts::ms_kScaleNotFound, NiSharedString(),
                         NiTC::ms_kScaleName);
    }
    return bTranslate && bRotate && bScale;
}

bool NiPlaceSceneObject(NiAVObject* pkObject, const NiPoint3& kTranslate, const NiMatrix3& kRotate,
                        float fScale) {
    bool bChanged = false;
    if (pkObject->GetTranslate() != kTranslate) {
        pkObject->SetTranslate(kTranslate);
        bChanged = true;
    }
    if (pkObject->GetRotate() != kRotate) {
        pkObject->SetRotate(kRotate);
        bChanged = true;
    }
    // Compared with the value read: a negative scale counts as a change.
    if (pkObject->GetScale() != fScale) {
        pkObject->SetScale(std::fabs(fScale));
        bChanged = true;
    }
    return bChanged;
}

void NiRefreshPlacedObject(NiAVObject* pkObject, float fTime, bool bMoved, bool bSelectiveWhenStill) {
    if (bMoved) {
        pkObject->UpdateDownwardPass(fTime, true);
    } else if (bSelectiveWhenStill) {
        pkObject->UpdateSelectedDownwardPass(fTime);
    } else {
        return;
    }
    if (NiNode* pkParent = pkObject->GetParent()) {
        pkParent->UpdateUpwardPass();
    }
}
