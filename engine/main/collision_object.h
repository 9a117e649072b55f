// Abstract base of the collision data a scene object can carry. It keeps an
// uncounted back link to its scene object (which holds the counted reference
// to it) and the hooks through which the scene object reports world-data and
// model-data changes.
#pragma once

#include "engine/main/object.h"

#include <cstdint>

class NiAVObject;

class NiCollisionObject : public NiObject {
    NiDeclareRTTI;

public:
    ~NiCollisionObject() override = 0;

    NiAVObject* GetSceneObject() const { return m_pkSceneObject; }
    // Stores the scene object; when it does not hold this collision object
    // yet, it is made to (it takes a counted reference).
    virtual void SetSceneObject(NiAVObject* pkSceneObject);
    // Called by the scene object after its world transform changed.
    virtual void UpdateWorldData() = 0;
    // Called by geometry whose model data is replaced, before UpdateWorldData.
    virtual void RecomputeModelData() = 0;
    // The concrete class takes its scene object and settings from the record.
    virtual void Initialize(void* pvCreationData) {}
    // Called by the scene object's link step after this object was linked.
    virtual void PostLinkObject(std::uint32_t uiFileVersion, std::uint32_t uiZero) {}

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    void AfterLink(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    // The class line again and the scene object, for subclasses' viewers.
    void AddViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiCollisionObject() = default;
    // Registers the clone; the clone gets its scene object when the scene
    // object's clone takes it.
    void CopyMembers(NiCollisionObject* pkDest, NiCloningProcess& kCloning);
    // The back link alone, without telling the scene object.
    void ClearSceneObject() { m_pkSceneObject = nullptr; }
    friend class NiAVObject;

    NiAVObject* m_pkSceneObject = nullptr;
};

using NiCollisionObjectPtr = NiRefPtr<NiCollisionObject>;
