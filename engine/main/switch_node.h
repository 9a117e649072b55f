// A node that shows exactly one of its children, the active one, chosen by
// index (-1 for none). In only-active mode (switch flag bit 0) the update
// passes reach the active child only; a child that becomes active later is
// brought up to date with the last update time before it is visited. Bit 1
// remembers the update-controllers argument of the last downward pass.
#pragma once

#include "engine/main/node.h"

class NiSwitchNode : public NiNode {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint16_t UPDATE_ONLY_ACTIVE_MASK = 0x0001;
    static constexpr std::uint16_t UPDATE_CONTROLLERS_MASK = 0x0002;

    NiSwitchNode();

    std::int32_t GetIndex() const { return m_iIndex; }
    void SetIndex(std::int32_t iIndex) { m_iIndex = iIndex; }
    // The child at the index, or null.
    NiAVObject* GetActiveChild() const;
    std::uint16_t GetSwitchFlags() const { return m_usSwitchFlags; }
    bool GetUpdateOnlyActiveChild() const { return (m_usSwitchFlags & UPDATE_ONLY_ACTIVE_MASK) != 0; }
    void SetUpdateOnlyActiveChild(bool bOnlyActive);
    float GetLastUpdateTime() const { return m_fLastUpdateTime; }
    std::uint32_t GetRevisionID() const { return m_uiRevisionID; }
    // Brings every child not updated since the node's last pass up to date.
    void UpdateStaleChildren();

    void AttachChild(NiAVObject* pkChild, bool bFirstAvailable = false) override;
    NiAVObjectPtr DetachChild(NiAVObject* pkChild) override;
    NiAVObjectPtr DetachChildAt(std::uint16_t usIndex) override;
    NiAVObjectPtr SetAt(std::uint16_t usIndex, NiAVObject* pkChild) override;

    void UpdateControllers(float fTime) override;
    void UpdateModelBound() override;
    void UpdateDownwardPass(float fTime, bool bUpdateControllers) override;
    void UpdateSelectedDownwardPass(float fTime) override;
    void UpdateRigidDownwardPass(float fTime) override;
    void UpdateWorldBound() override;
    void NotifyVisualDescendants() override;
    void OnVisible(NiCullingProcess& kCuller) override;
    void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiSwitchNode* pkDest, NiCloningProcess& kCloning);
    // Updates the child at the index when its revision is behind the node's.
    void CatchUp(std::uint16_t usIndex);
    void ForgetChildRevision(std::uint16_t usIndex);
    // The selected and rigid passes of only-active mode.
    void UpdateActiveSelected(float fTime, bool bRigid);
    // After a detach: -1 when the index names no child any more.
    void CheckIndex();

    std::uint16_t m_usSwitchFlags = UPDATE_ONLY_ACTIVE_MASK | UPDATE_CONTROLLERS_MASK;
    std::int32_t m_iIndex = -1;
    float m_fLastUpdateTime = 0.0f;
    std::uint32_t m_uiRevisionID = 1;
    NiTPrimitiveArray<std::uint32_t> m_kChildRevisions;
};
