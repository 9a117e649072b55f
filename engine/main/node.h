// The interior object of the scene graph: an indexed array of children (slots
// may be empty; an object's index is stable until it is detached or
// replaced) and a list of the dynamic effects that light or affect the
// subtree. Implements the recursive update passes, the accumulated property
// and effect state of a subtree, child management and name searches.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/tarray.h"

#include <cstdint>

class NiDynamicEffect;
class NiEffectState;

using NiDynamicEffectPtrList = NiTPointerList<NiDynamicEffect*>;

// An object a node owns and destroys with itself (game data hung on a node).
class NiNodeOwnedObject {
public:
    virtual ~NiNodeOwnedObject() = default;
};

class NiNode : public NiAVObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // A file that nests nodes deeper than this, or lists more children than
    // a 16-bit count holds, fails to load.
    static constexpr std::uint32_t MAX_LOAD_DEPTH = 1024;
    static constexpr std::uint32_t MAX_CHILDREN = 0xFFFF;

    explicit NiNode(std::uint16_t usInitialCapacity = 0);
    ~NiNode() override;

    // ---- children
    // Leaves the old parent first; with bFirstAvailable the lowest empty slot
    // is taken, else (or when none) the child is appended.
    virtual void AttachChild(NiAVObject* pkChild, bool bFirstAvailable = false);
    // Empties the child's slot (inner holes stay) and clears its parent.
    virtual NiAVObjectPtr DetachChild(NiAVObject* pkChild);
    virtual NiAVObjectPtr DetachChildAt(std::uint16_t usIndex);
    // Stores at the index (growing the array past its size); hands back the
    // previous occupant.
    virtual NiAVObjectPtr SetAt(std::uint16_t usIndex, NiAVObject* pkChild);
    virtual NiAVObject* FindObjectByName(const NiSharedString& kName);
    virtual void UpdateUpwardPass();

    NiAVObject* GetAt(std::uint16_t usIndex) const {
        return usIndex < m_kChildren.GetSize() ? m_kChildren.GetAt(usIndex).Get() : nullptr;
    }
    // One past the highest used slot.
    std::uint16_t GetArrayCount() const { return m_kChildren.GetSize(); }
    std::uint16_t GetChildCount() const { return m_kChildren.GetEffectiveSize(); }
    std::uint16_t GetChildCapacity() const { return m_kChildren.GetAllocatedSize(); }
    void SetGrowBy(std::uint16_t usGrowBy) { m_kChildren.SetGrowBy(usGrowBy); }

    // ---- effects (not counted)
    void AttachEffect(NiDynamicEffect* pkEffect);
    void DetachEffect(NiDynamicEffect* pkEffect);
    void DetachAllEffects();
    const NiDynamicEffectPtrList& GetEffectList() const { return m_kEffectList; }

    // ---- accumulated state of the subtree
    NiPropertyStatePtr GetAccumulatedPropertyState();
    NiRefPtr<NiEffectState> GetAccumulatedEffectState();
    // Drops from the given state the effects that do not reach this node and
    // adds the node's own (a copy is made before the first change when bCopy
    // is set).
    NiRefPtr<NiEffectState> PushLocalEffects(NiEffectState* pkParentState, bool bCopy);

    // ---- other node data
    const NiBound& GetModelBound() const { return m_kModelBound; }
    bool IsSearchExcluded() const { return m_bSearchExcluded; }
    void SetSearchExcluded(bool bExcluded) { m_bSearchExcluded = bExcluded; }
    NiRefObject* GetSharedTag() const { return m_spSharedTag; }
    // A new bare counted object as the tag (the previous one is released).
    void CreateSharedTag();
    NiNodeOwnedObject* GetOwnedObject() const { return m_pkOwnedObject; }
    // Destroys the current owned object and keeps the new one.
    void SetOwnedObject(NiNodeOwnedObject* pkObject);

    // ---- scene-object operations
    void UpdateControllers(float fTime) override;
    void UpdateModelBound() override;
    void ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool bIsChild) override;
    void SetMaterialNeedsUpdate(bool bNeedsUpdate) override;
    void SetRecheckShaders(bool bRecheck) override;
    NiAVObject* GetObjectByName(const NiSharedString& kName) override;
    void SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bSelectiveUpdateTransforms,
                                 bool& bRigid) override;
    void UpdateDownwardPass(float fTime, bool bUpdateControllers) override;
    void UpdateSelectedDownwardPass(float fTime) override;
    void UpdateRigidDownwardPass(float fTime) override;
    void UpdatePropertiesDownward(NiPropertyState* pkParentState) override;
    void UpdateEffectsDownward(NiEffectState* pkParentState) override;
    void UpdateWorldBound() override;
    void NotifyVisualDescendants() override;
    void OnVisible(NiCullingProcess& kCuller) override;
    void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) override;
    // The material-property purge, then the renderer drops its data for each
    // effect of the list, then every child purges.
    void PurgeRendererData(NiRenderer* pkRenderer) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    void AfterLink(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    // The scene-object members, the shared tag and clones of the children in
    // their slots (effects are attached by ProcessClone).
    void CopyMembers(NiNode* pkDest, NiCloningProcess& kCloning);
    // Bound merging over the children: copies the first non-empty child
    // bound, grows to enclose the others.
    void MergeChildBound(const NiAVObject* pkChild);
    // The transform taken into this node's local space (for a child call).
    void ToLocalSpace(const NiMatrix3& kRotate, const NiPoint3& kTranslate, NiMatrix3& kLocalRotate,
                      NiPoint3& kLocalTranslate) const;
    // Empties slot i: clears the child's parent; the size drops only when
    // the slot was the last one.
    NiAVObjectPtr RemoveChildAt(std::uint16_t usIndex);

    NiTObjectArray<NiAVObject> m_kChildren;
    NiDynamicEffectPtrList m_kEffectList;
    NiBound m_kModelBound;
    bool m_bSearchExcluded = false;
    NiRefPtr<NiRefObject> m_spSharedTag;
    NiNodeOwnedObject* m_pkOwnedObject = nullptr;
};

using NiNodePtr = NiRefPtr<NiNode>;
