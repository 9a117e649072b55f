// An orthographic camera for drawing in screen space: the unit square centred
// on the view axis, near 1 and far 2, until the owner changes the frustum. It
// also keeps two lists of engine objects, which only cloning copies (files do
// not store them).
#pragma once

#include "engine/main/camera.h"
#include "engine/main/tarray.h"

class NiScreenSpaceCamera : public NiCamera {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiScreenSpaceCamera();

    NiTObjectArray<NiObject>& GetFirstList() { return m_kFirstList; }
    NiTObjectArray<NiObject>& GetSecondList() { return m_kSecondList; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void LinkObject(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiTObjectArray<NiObject> m_kFirstList{5, 5};
    NiTObjectArray<NiObject> m_kSecondList{5, 5};
};

using NiScreenSpaceCameraPtr = NiRefPtr<NiScreenSpaceCamera>;
