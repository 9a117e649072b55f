// A switch node whose active child is chosen by its level-of-detail data
// each time it is found visible: the level becomes the index, moved down to
// the nearest lower slot that holds a child (a negative level shows
// nothing). Turning the node inactive keeps the last choice.
#pragma once

#include "engine/main/lod_data.h"
#include "engine/main/switch_node.h"

class NiLODNode : public NiSwitchNode {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiLODNode();
    ~NiLODNode() override;

    NiLODData* GetLODData() const { return m_spLODData; }
    // Replaces the counted reference (the same object again changes nothing).
    void SetLODData(NiLODData* pkLODData);
    bool GetLODActive() const { return m_bLODActive; }
    void SetLODActive(bool bActive) { m_bLODActive = bActive; }
    // Sets the index from the LOD data for the camera (when active).
    void SelectLevel(const NiAVObject* pkCamera);

    void UpdateWorldData() override;
    void OnVisible(NiCullingProcess& kCuller) override;
    void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiLODDataPtr m_spLODData;
    bool m_bLODActive = true;
};
