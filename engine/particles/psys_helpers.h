// Small helpers of the particle code: growing a float array, a counted
// holder of one reference, unit vectors, the placement of scene objects in a
// particle system's space and the plain pointers of clones and loads.
#pragma once

#include "engine/main/ni_point3.h"
#include "engine/main/ni_transform.h"
#include "engine/main/object.h"

#include <cstdint>

// Reallocates an engine-allocated float array to the new capacity, keeping
// the first min(used, new capacity) values (used never exceeds the old
// capacity); the rest is zero. Capacity 0 frees the array and gives null.
float* NiPSysResizeFloatArray(float* pfArray, std::uint32_t uiUsed, std::uint32_t uiNewCapacity);

// A counted object holding one counted reference, null at construction;
// destroying the holder releases the reference.
class NiPSysReferenceHolder : public NiRefObject {
public:
    NiPSysReferenceHolder() = default;

    NiObject* GetReference() const { return m_spReference; }
    void SetReference(NiObject* pkObject) { m_spReference = pkObject; }

private:
    NiObjectPtr m_spReference;
};

class NiAVObject;
class NiCloningProcess;
class NiParticleSystem;
class NiStream;

// The vector divided by its length, or the zero vector when the length is
// at most 1e-6.
NiPoint3 NiPSysUnit(const NiPoint3& kVector);

// The object's world transform expressed in the system's space (the inverse
// of the system's world transform times the object's); the identity stands
// in for a missing system or object.
NiTransform NiPSysObjectTransform(const NiParticleSystem* pkSystem, const NiAVObject* pkObject);

// The clone of the object made in the same cloning process, else the object.
NiObject* NiPSysClonedOrSame(NiCloningProcess& kCloning, NiObject* pkObject);
// The clone made for the object in the process, else null.
NiObject* NiPSysCloneOf(NiCloningProcess& kCloning, const NiObject* pkObject);

// After linking: an uncounted link to a scene object must name an object the
// loaded file holds; otherwise the pointer is cleared and the load fails.
void NiPSysCheckHeldObject(NiStream& kStream, NiAVObject*& pkObject, const char* pcWhat);

class NiPSysModifier;
// Whether the modifier belongs to a system that the loaded file holds.
bool NiPSysIsHeldModifier(NiStream& kStream, const NiPSysModifier* pkModifier);

// The viewer line "%s = (%g,%g,%g)".
char* NiPSysPointLine(const char* pcName, const NiPoint3& kPoint);

// Equality of the scene objects that modifiers and colliders point at: both
// absent, or both present with the same name. (Comparing them in full would
// walk back into the system when the object is one of its ancestors.)
bool NiPSysSameSceneObject(const NiAVObject* pkA, const NiAVObject* pkB);
