// Base of everything that has a place in the scene graph: a parent link, a
// local and a world transform, a world bounding sphere, a list of
// render-state properties, an optional collision object and a 16-bit flag
// word. Defines the update passes that carry transforms, bounds, property and
// effect state down the tree and bounds back up, and the hooks through which
// culling visits the tree.
#pragma once

#include "engine/main/collision_object.h"
#include "engine/main/ni_bound.h"
#include "engine/main/ni_quaternion.h"
#include "engine/main/ni_transform.h"
#include "engine/main/object_net.h"
#include "engine/main/property.h"
#include "engine/main/tpointer_list.h"

#include <cstdint>

class NiCullingProcess;
class NiEffectState;
class NiNode;
class NiRenderer;
class NiVisibleArray;

using NiPropertyList = NiTPointerList<NiPropertyPtr>;

class NiAVObject : public NiObjectNET {
    NiDeclareRTTI;

public:
    // Flag word.
    static constexpr std::uint16_t APP_CULLED_MASK = 0x0001;
    static constexpr std::uint16_t SELECTIVE_UPDATE_MASK = 0x0002;
    static constexpr std::uint16_t SELECTIVE_XFORMS_MASK = 0x0004;
    static constexpr std::uint16_t SELECTIVE_PROP_CONTROLLER_MASK = 0x0008;
    static constexpr std::uint16_t SELECTIVE_RIGID_MASK = 0x0010;
    // Set or cleared on visible objects by sort-adjust nodes; read by the
    // alpha accumulator.
    static constexpr std::uint16_t NO_SORT_MASK = 0x0040;
    // An animation controller drives the transform from elsewhere.
    static constexpr std::uint16_t EXTERNAL_TRANSFORM_MASK = 0x0080;
    static constexpr std::uint16_t IS_NODE_MASK = 0x0100;
    static constexpr std::uint16_t DEFAULT_FLAGS = SELECTIVE_RIGID_MASK;

    ~NiAVObject() override;

    // Deleting a subtree whose last references go one after the other would
    // otherwise recurse once per level; the deletions are queued instead.
    void DeleteThis() override;

    // ---- update passes (non-virtual entry points)
    // The downward pass here, then the bounds above follow.
    void Update(float fTime, bool bUpdateControllers = true);
    void UpdateSelected(float fTime);
    void UpdateObjectControllers(float fTime, bool bIncludeProperties);
    void UpdateProperties();
    void UpdateEffects();
    void UpdateParentBound();

    // ---- virtual operations
    virtual void UpdateControllers(float fTime);
    virtual void UpdateModelBound() {}
    virtual void ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool bIsChild) {}
    virtual void SetMaterialNeedsUpdate(bool bNeedsUpdate) {}
    virtual void SetRecheckShaders(bool bRecheck) {}
    virtual NiAVObject* GetObjectByName(const NiSharedString& kName);
    virtual void SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bSelectiveUpdateTransforms,
                                         bool& bRigid);
    virtual void UpdateDownwardPass(float fTime, bool bUpdateControllers);
    virtual void UpdateSelectedDownwardPass(float fTime);
    virtual void UpdateRigidDownwardPass(float fTime);
    virtual void UpdatePropertiesDownward(NiPropertyState* pkParentState) {}
    virtual void UpdateEffectsDownward(NiEffectState* pkParentState) {}
    virtual void UpdateWorldData();
    virtual void UpdateWorldBound() {}
    virtual void NotifyVisualDescendants() {}
    virtual void OnVisible(NiCullingProcess& kCuller) {}
    // The camera-driven visibility pass: drawable objects add themselves to the
    // list; the camera is used by the node kinds that orient themselves.
    virtual void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) {}
    // Lets the renderer drop what it keeps for this object (here: for its
    // material property).
    virtual void PurgeRendererData(NiRenderer* pkRenderer);

    // ---- properties
    // Adds at the head (counted); a second property of a type is allowed.
    void AttachProperty(NiProperty* pkProperty);
    // The first from the head of that type (the later attached), or null.
    NiProperty* GetProperty(std::uint32_t uiType) const;
    NiPropertyPtr DetachProperty(std::uint32_t uiType);
    void RemoveAllProperties();
    const NiPropertyList& GetPropertyList() const { return m_kPropertyList; }
    // The given state when the object has no properties; otherwise a copy of
    // it (bCopy) or the state itself, with every property of the list stored
    // into it from head to tail.
    NiPropertyStatePtr PushLocalProperties(NiPropertyState* pkParentState, bool bCopy);
    bool HasPropertyControllers() const;
    bool HasTransformControllers() const;

    // ---- collision object
    NiCollisionObject* GetCollisionObject() const { return m_spCollisionObject; }
    // Replaces the reference; a new object that does not name this scene
    // object yet is pointed at it.
    void SetCollisionObject(NiCollisionObject* pkCollisionObject);

    // ---- flags
    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t usFlags) { m_usFlags = usFlags; }
    bool GetAppCulled() const { return (m_usFlags & APP_CULLED_MASK) != 0; }
    void SetAppCulled(bool bAppCulled) { SetFlagBit(bAppCulled, APP_CULLED_MASK); }
    bool IsNode() const { return (m_usFlags & IS_NODE_MASK) != 0; }
    bool GetSelectiveUpdate() const { return (m_usFlags & SELECTIVE_UPDATE_MASK) != 0; }
    bool GetSelectiveUpdateTransforms() const { return (m_usFlags & SELECTIVE_XFORMS_MASK) != 0; }
    bool GetSelectiveUpdatePropertyControllers() const {
        return (m_usFlags & SELECTIVE_PROP_CONTROLLER_MASK) != 0;
    }
    bool GetSelectiveUpdateRigid() const { return (m_usFlags & SELECTIVE_RIGID_MASK) != 0; }

    // ---- transforms and bound
    NiNode* GetParent() const { return m_pkParent; }
    const NiPoint3& GetTranslate() const { return m_kLocal.m_Translate; }
    void SetTranslate(const NiPoint3& kTranslate) { m_kLocal.m_Translate = kTranslate; }
    const NiMatrix3& GetRotate() const { return m_kLocal.m_Rotate; }
    void SetRotate(const NiMatrix3& kRotate) { m_kLocal.m_Rotate = kRotate; }
    void SetRotate(const NiQuaternion& kRotate) { kRotate.ToRotation(m_kLocal.m_Rotate); }
    float GetScale() const { return m_kLocal.m_fScale; }
    // Stores the absolute value.
    void SetScale(float fScale) { m_kLocal.m_fScale = fScale < 0.0f ? -fScale : fScale; }
    const NiTransform& GetLocalTransform() const { return m_kLocal; }
    void SetLocalTransform(const NiTransform& kLocal) { m_kLocal = kLocal; }
    const NiPoint3& GetWorldTranslate() const { return m_kWorld.m_Translate; }
    const NiMatrix3& GetWorldRotate() const { return m_kWorld.m_Rotate; }
    float GetWorldScale() const { return m_kWorld.m_fScale; }
    const NiTransform& GetWorldTransform() const { return m_kWorld; }
    // The columns of the world rotation (cameras: view direction, up, right).
    NiPoint3 GetWorldXAxis() const { return m_kWorld.m_Rotate.GetCol(0); }
    NiPoint3 GetWorldYAxis() const { return m_kWorld.m_Rotate.GetCol(1); }
    NiPoint3 GetWorldZAxis() const { return m_kWorld.m_Rotate.GetCol(2); }
    const NiBound& GetWorldBound() const { return m_kWorldBound; }
    // Copies the bound and does nothing else.
    void SetWorldBound(const NiBound& kBound) { m_kWorldBound = kBound; }

    // Hands the object to the process's visit operation unless app-culled.
    void CullIfVisible(NiCullingProcess& kCuller);

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    void AfterLink(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiAVObject();

    // Leaves the old parent (which releases its reference) and takes the node
    // as parent; only the node's child operations call it.
    void AttachParent(NiNode* pkParent);
    void SetParent(NiNode* pkParent) { m_pkParent = pkParent; }
    friend class NiNode;

    void SetFlagBit(bool bValue, std::uint16_t usMask) {
        m_usFlags = static_cast<std::uint16_t>(bValue ? (m_usFlags | usMask) : (m_usFlags & ~usMask));
    }
    // Named part, flags, local transform, properties (shared clones) and a
    // clone of the collision object.
    void CopyMembers(NiAVObject* pkDest, NiCloningProcess& kCloning);

    NiNode* m_pkParent = nullptr;
    NiBound m_kWorldBound;
    NiTransform m_kLocal;
    NiTransform m_kWorld;
    NiPropertyList m_kPropertyList;
    NiCollisionObjectPtr m_spCollisionObject;
    std::uint16_t m_usFlags = DEFAULT_FLAGS;
};

using NiAVObjectPtr = NiRefPtr<NiAVObject>;
