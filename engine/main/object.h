// The streamable, cloneable base of engine objects, the kind tests and casts.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"

#include <cstdint>

class NiCloningProcess;
class NiStream;
class NiViewerStringsArray;
struct NiObjectGroup;

class NiObject : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;

    NiObject() = default;
    ~NiObject() override = default;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // A new object for the clone; the base gives the object itself.
    virtual NiObject* CreateClone(NiCloningProcess& kCloning);
    // Reads the object's record: base record first, then the class's fields.
    virtual void LoadBinary(NiStream& kStream);
    // Takes back, in LoadBinary's order, the link ids that LoadBinary read.
    virtual void LinkObject(NiStream& kStream);
    // Registers the object (false when it already was), then what it refers to.
    virtual bool RegisterStreamables(NiStream& kStream);
    virtual void SaveBinary(NiStream& kStream);
    // False for null; otherwise true when both class names are equal.
    virtual bool IsEqual(NiObject* pkObject);
    virtual void GetViewerStrings(NiViewerStringsArray* pkStrings);
    virtual void AddViewerStrings(NiViewerStringsArray* pkStrings) {}
    virtual void ProcessClone(NiCloningProcess& kCloning);
    virtual void AfterLink(NiStream& kStream) {}
    virtual bool IsSkippableOnLoad() { return false; }
    // The record whose name is written for the object when saving.
    virtual const NiRTTI* GetSaveClassRecord() { return GetRTTI(); }
    virtual std::uint32_t GetGroupShareSize() const { return 0; }
    virtual NiObjectGroup* GetLoadGroup() const { return nullptr; }
    virtual void SetLoadGroup(NiObjectGroup* pkGroup) {}

    // A clone made with a private cloning process.
    NiObject* Clone();
    // A clone made with the caller's process (shared objects are cloned once
    // across several calls).
    NiObject* Clone(NiCloningProcess& kCloning);
    // The clone already made for this object in the process, else a new one.
    NiObject* CreateSharedClone(NiCloningProcess& kCloning);
    void RegisterClone(NiCloningProcess& kCloning, NiObject* pkClone);
    // A copy through the engine object file format, made in memory.
    void CreateDeepCopy(NiRefPtr<NiObject>& spCopy);
};

using NiObjectPtr = NiRefPtr<NiObject>;

// False for null; walks the object's record and its bases.
bool NiIsKindOf(const NiRTTI* pkRTTI, const NiObject* pkObject);
// False for null; the object's record is exactly the given one.
bool NiIsExactKindOf(const NiRTTI* pkRTTI, const NiObject* pkObject);
// The object when it is of the kind, else null.
NiObject* NiDynamicCast(const NiRTTI* pkRTTI, NiObject* pkObject);
NiObject* NiDynamicCastChecked(const NiRTTI* pkRTTI, NiObject* pkObject);

template <class T>
bool NiIsKindOf(const NiObject* pkObject) {
    return NiIsKindOf(&T::ms_RTTI, pkObject);
}
template <class T>
bool NiIsExactKindOf(const NiObject* pkObject) {
    return NiIsExactKindOf(&T::ms_RTTI, pkObject);
}
template <class T>
T* NiDynamicCast(NiObject* pkObject) {
    return static_cast<T*>(NiDynamicCast(&T::ms_RTTI, pkObject));
}

// In a streamable class's body: the create function of the object loader.
#define NiDeclareCreateObject \
public:                       \
    static NiObject* CreateObject();
#define NiImplementCreateObject(classname) \
    NiObject* classname::CreateObject() { return new classname; }
