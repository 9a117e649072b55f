#include "engine/main/screen_space_camera.h"

#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiScreenSpaceCamera, NiCamera);
NiImplementCreateObject(NiScreenSpaceCamera);

namespace ni_screen_space_camera {

// The clone's list: the source's size as capacity, its step, and a clone of
// every element at the same index.
void CloneList(const NiTObjectArray<NiObject>& kSource, NiTObjectArray<NiObject>& kDest,
               NiCloningProcess& kCloning) {
    kDest.RemoveAll();
    kDest.SetSize(kSource.GetSize());
    kDest.SetGrowBy(kSource.GetGrowBy());
    for (std::uint16_t i = 0; i < kSource.GetSize(); ++i) {
        if (NiObject* pkElement = kSource.GetAt(i)) {
            kDest.SetAt(i, pkElement->CreateClone(kCloning));
        }
    }
}

void ProcessList(NiTObjectArray<NiObject>& kList, NiCloningProcess& kCloning) {
    for (std::uint16_t i = 0; i < kList.GetSize(); ++i) {
        if (NiObject* pkElement = kList.GetAt(i)) {
            pkElement->ProcessClone(kCloning);
        }
    }
}

}  // namespace ni_screen_space_camera

NiScreenSpaceCamera::NiScreenSpaceCamera() {
    m_kViewFrustum.m_bOrtho = true;
    NiCamera::UpdateWorldData();
    m_kWorldBound.SetCenter(m_kWorld.m_Translate);
}

NiObject* NiScreenSpaceCamera::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiScreenSpaceCamera;
    CopyMembers(pkClone, kCloning);
    ni_screen_space_camera::CloneList(m_kFirstList, pkClone->m_kFirstList, kCloning);
    ni_screen_space_camera::CloneList(m_kSecondList, pkClone->m_kSecondList, kCloning);
    return pkClone;
}

void NiScreenSpaceCamera::ProcessClone(NiCloningProcess& kCloning) {
    NiCamera::ProcessClone(kCloning);
    ni_screen_space_camera::ProcessList(m_kFirstList, kCloning);
    ni_screen_space_camera::ProcessList(m_kSecondList, kCloning);
}

void NiScreenSpaceCamera::LinkObject(NiStream& kStream) {
    NiCamera::LinkObject(kStream);
    m_kFirstList.RemoveAll();
    m_kSecondList.RemoveAll();
}

void NiScreenSpaceCamera::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiCamera::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiScreenSpaceCamera::ms_RTTI.GetName()));
}
