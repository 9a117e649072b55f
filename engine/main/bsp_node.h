// A node that splits its subtree by a plane into two child slots and hands
// them to culling front to back as seen from the camera: slot 0 first while
// the camera is on the positive side of the plane (or on it), slot 1 first
// on the negative side. The array holds the two slots and does not grow.
#pragma once

#include "engine/main/ni_plane.h"
#include "engine/main/node.h"

class NiBSPNode : public NiNode {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBSPNode();

    const NiPlane& GetModelPlane() const { return m_kModelPlane; }
    void SetModelPlane(const NiPlane& kPlane) { m_kModelPlane = kPlane; }
    const NiPlane& GetWorldPlane() const { return m_kWorldPlane; }

    void UpdateWorldData() override;
    void ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool bIsChild) override;
    void OnVisible(NiCullingProcess& kCuller) override;
    void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) override {}

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiPlane m_kModelPlane{NiPoint3(0.0f, 0.0f, 0.0f), 0.0f};
    NiPlane m_kWorldPlane{NiPoint3(0.0f, 0.0f, 0.0f), 0.0f};
};
