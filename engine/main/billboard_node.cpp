#include "engine/main/billboard_node.h"

#include "engine/main/culling_process.h"
#include "engine/main/ni_math.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cmath>

NiImplementRTTI(NiBillboardNode, NiNode);
NiImplementCreateObject(NiBillboardNode);

namespace ni_billboard_node {
const char* const g_apcModes[] = {"ALWAYS_FACE_CAMERA", "ROTATE_ABOUT_UP", "RIGID_FACE_CAMERA",
                                  "ALWAYS_FACE_CENTER", "RIGID_FACE_CENTER"};
}  // namespace ni_billboard_node

void NiBillboardNode::UpdateDownwardPass(float fTime, bool bUpdateControllers) {
    m_fUpdateTime = fTime;
    m_usBillboardFlags |= UPDATE_CONTROLLERS_MASK;
    NiNode::UpdateDownwardPass(fTime, bUpdateControllers);
    UpdateWorldBound();
}

void NiBillboardNode::UpdateSelectedDownwardPass(float fTime) {
    m_fUpdateTime = fTime;
    NiNode::UpdateSelectedDownwardPass(fTime);
    UpdateWorldBound();
}

void NiBillboardNode::UpdateRigidDownwardPass(float fTime) {
    m_fUpdateTime = fTime;
    NiNode::UpdateRigidDownwardPass(fTime);
    UpdateWorldBound();
}

void NiBillboardNode::UpdateWorldBound() {
    if (GetChildCount() == 0) {
        return;
    }
    // Recentred on the node so that it covers the children under any turn.
    const NiPoint3& kT = m_kWorld.m_Translate;
    float fRadius = (m_kWorldBound.GetCenter() - kT).Length() + m_kWorldBound.GetRadius();
    m_kWorldBound.SetCenterAndRadius(kT, fRadius);
}

void NiBillboardNode::RotateToCamera(const NiAVObject* pkCamera) {
    m_kWorld = m_pkParent ? m_pkParent->GetWorldTransform() * m_kLocal : m_kLocal;
    if (!pkCamera) {
        return;
    }
    const NiMatrix3& kR = m_kWorld.m_Rotate;
    const NiPoint3& kT = m_kWorld.m_Translate;
    NiMatrix3 kM = NiMatrix3::IDENTITY;
    NiPoint3 kCamPos = pkCamera->GetWorldTranslate();
    NiPoint3 kD = -pkCamera->GetWorldXAxis();
    NiPoint3 kU = pkCamera->GetWorldYAxis();
    NiPoint3 kRt = pkCamera->GetWorldZAxis();
    FaceMode eMode = GetMode();
    bool bOrient = true;

    if (eMode == ALWAYS_FACE_CENTER || eMode == RIGID_FACE_CENTER) {
        NiPoint3 kV = kCamPos - kT;
        if (kV.SqrLength() < 0.001f) {
            bOrient = false;
        } else {
            kV.Unitize();
            float fDot = kD.Dot(kV);
            if (fDot < 0.9999989867210388) {
                NiPoint3 kAxis = kD.UnitCross(kV);
                NiMatrix3 kTurn;
                kTurn.MakeRotation(NiACos(fDot), kAxis);
                // The axis-rotation matrices of the engine turn by the angle
                // when applied as transpose-times; D goes to v that way.
                kU = kTurn.TransposeTimes(kU);
                kRt = kTurn.TransposeTimes(kRt);
            }
            kD = kV;
        }
    }

    if (bOrient) {
        NiPoint3 kd = kR.TransposeTimes(kD);
        NiPoint3 ku = kR.TransposeTimes(kU);
        NiPoint3 kr = kR.TransposeTimes(kRt);
        switch (eMode) {
            case ALWAYS_FACE_CAMERA:
            case ALWAYS_FACE_CENTER: {
                float fLength = std::sqrt(ku.y * ku.y + kr.y * kr.y);
                if (fLength > 1.0e-6f) {
                    float fC = ku.y / fLength;
                    float fN = -kr.y / fLength;
                    kM.SetCols(kr * fC + ku * fN, ku * fC - kr * fN, kd);
                } else {
                    kM.SetCols(-kr, -ku, kd);
                }
                break;
            }
            case RIGID_FACE_CAMERA:
            case RIGID_FACE_CENTER:
                kM.SetCols(kr, ku, kd);
                break;
            case ROTATE_ABOUT_UP: {
                NiPoint3 kW = kR.TransposeTimes(kCamPos - kT) / m_kWorld.m_fScale;
                float fLength = std::sqrt(kW.x * kW.x + kW.z * kW.z);
                if (fLength >= 1.0e-12f) {
                    float fX = kW.x / fLength;
                    float fZ = kW.z / fLength;
                    kM = NiMatrix3(fZ, 0.0f, fX, 0.0f, 1.0f, 0.0f, -fX, 0.0f, fZ);
                }
                break;
            }
            default:
                break;
        }
    }
    m_kWorld.m_Rotate = kR * kM;

    bool bControllers = (m_usBillboardFlags & UPDATE_CONTROLLERS_MASK) != 0;
    for (std::uint16_t i = 0; i < m_kChildren.GetSize(); ++i) {
        if (NiAVObject* pkChild = m_kChildren.GetAt(i)) {
            pkChild->UpdateDownwardPass(m_fUpdateTime, bControllers);
        }
    }
}

void NiBillboardNode::OnVisible(NiCullingProcess& kCuller) {
    RotateToCamera(kCuller.GetCamera());
    NiNode::OnVisible(kCuller);
}

void NiBillboardNode::AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) {
    RotateToCamera(pkCamera);
    NiNode::AppendToList(pkCamera, kList);
}

NiObject* NiBillboardNode::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiBillboardNode;
    CopyMembers(pkClone, kCloning);
    pkClone->m_usBillboardFlags = m_usBillboardFlags;
    return pkClone;
}

void NiBillboardNode::LoadBinary(NiStream& kStream) {
    NiNode::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usBillboardFlags);
    m_usBillboardFlags |= UPDATE_CONTROLLERS_MASK;
}

void NiBillboardNode::SaveBinary(NiStream& kStream) {
    NiNode::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usBillboardFlags);
}

bool NiBillboardNode::IsEqual(NiObject* pkObject) {
    return NiNode::IsEqual(pkObject) && GetMode() == static_cast<NiBillboardNode*>(pkObject)->GetMode();
}

void NiBillboardNode::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiNode::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBillboardNode::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringEnum("m_eMode", GetMode(), ni_billboard_node::g_apcModes, 5));
}
