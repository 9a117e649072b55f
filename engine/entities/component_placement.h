// What the scene-carrying components (scene graph, actor, light) share: the
// "Scene Root Pointer" name, reading the owning entity's translation,
// rotation and scale with one report per missing value, and placing a scene
// object at them.
#pragma once

#include "engine/entities/property_access_interface.h"

class NiAVObject;

struct NiComponentTexts {
    static NiSharedString ms_kSceneRootPointer;
    static NiSharedString ms_kTranslationNotFound;
    static NiSharedString ms_kRotationNotFound;
    static NiSharedString ms_kScaleNotFound;
    static void CreateStatics();
    static void ReleaseStatics();
};

// Reports through the sink (when given) with the owner's name.
void NiReportForOwner(EntityErrorSink* pkErrors, PropertyAccessInterface* pkOwner,
                      const NiSharedString& kMessage, const NiSharedString& kDescription,
                      const NiSharedString& kProperty);

// Reads the three values at index 0; each one the owner does not answer is
// reported. True when all three were read.
bool NiReadOwnerTransform(PropertyAccessInterface* pkOwner, EntityErrorSink* pkErrors, NiPoint3& kTranslate,
                          NiMatrix3& kRotate, float& fScale);

// Copies each value that differs onto the object's local transform (the
// scale as its absolute value). True when anything was copied.
bool NiPlaceSceneObject(NiAVObject* pkObject, const NiPoint3& kTranslate, const NiMatrix3& kRotate,
                        float fScale);

// After a placement: the object's downward pass (or, when nothing moved, its
// selective pass when asked) and its parent's upward pass.
void NiRefreshPlacedObject(NiAVObject* pkObject, float fTime, bool bMoved, bool bSelectiveWhenStill);
