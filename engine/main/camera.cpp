#include "engine/main/camera.h"

#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/render_target_group.h"
#include "engine/main/renderer.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/main/viewer_strings_math.h"

NiImplementRTTI(NiCamera, NiAVObject);
NiImplementCreateObject(NiCamera);

namespace ni_camera {
// Row r of the matrix applied to the point (w = 1).
float ApplyRow(const float (&afRow)[4], const NiPoint3& kPoint) {
    return afRow[0] * kPoint.x + afRow[1] * kPoint.y + afRow[2] * kPoint.z + afRow[3];
}

// Fills a row with the vector part and the constant that makes the row read
// vector . (w - p) + fConstant.
void SetRow(float (&afRow)[4], const NiPoint3& kVector, const NiPoint3& kLocation, float fConstant) {
    afRow[0] = kVector.x;
    afRow[1] = kVector.y;
    afRow[2] = kVector.z;
    afRow[3] = fConstant - kVector.Dot(kLocation);
}
}  // namespace ni_camera

NiCamera::NiCamera() {
    NiCamera::UpdateWorldData();
    m_kWorldBound.SetCenter(m_kWorld.m_Translate);
}

void NiCamera::SetViewFrustum(const NiFrustum& kFrustum) {
    m_kViewFrustum = kFrustum;
    float fNear = kFrustum.m_fNear;
    float fFarBound = kFrustum.m_fFar / m_fMaxFarNearRatio;
    if (fFarBound > fNear) {
        fNear = fFarBound;
    }
    if (m_fMinNearPlaneDist > fNear) {
        fNear = m_fMinNearPlaneDist;
    }
    m_kViewFrustum.m_fNear = fNear;
}

void NiCamera::WorldToCameraMatrix() {
    const NiPoint3 kD = GetWorldDirection();
    const NiPoint3 kU = GetWorldUpVector();
    const NiPoint3 kS = GetWorldRightVector();
    const NiPoint3& kP = m_kWorld.m_Translate;
    const NiFrustum& kF = m_kViewFrustum;
    float fRmL = 1.0f / (kF.m_fRight - kF.m_fLeft);
    float fTmB = 1.0f / (kF.m_fTop - kF.m_fBottom);
    float fFmN = 1.0f / (kF.m_fFar - kF.m_fNear);
    float fX = (kF.m_fRight + kF.m_fLeft) * fRmL;
    float fY = (kF.m_fTop + kF.m_fBottom) * fTmB;
    if (!kF.m_bOrtho) {
        ni_camera::SetRow(m_aafWorldToCam[0], kS * (2.0f * fRmL) - kD * fX, kP, 0.0f);
        ni_camera::SetRow(m_aafWorldToCam[1], kU * (2.0f * fTmB) - kD * fY, kP, 0.0f);
        float fDepth = kF.m_fFar * fFmN;
        ni_camera::SetRow(m_aafWorldToCam[2], kD * fDepth, kP, -fDepth * kF.m_fNear);
        ni_camera::SetRow(m_aafWorldToCam[3], kD, kP, 0.0f);
    } else {
        // The centre of the frustum maps to 0: the offset is subtracted, as
        // in the perspective rows, so that projecting stays the inverse of
        // PixelToRay for off-centre frusta.
        ni_camera::SetRow(m_aafWorldToCam[0], kS * (2.0f * fRmL), kP, -fX);
        ni_camera::SetRow(m_aafWorldToCam[1], kU * (2.0f * fTmB), kP, -fY);
        ni_camera::SetRow(m_aafWorldToCam[2], kD * fFmN, kP, -kF.m_fNear * fFmN);
        m_aafWorldToCam[3][0] = 0.0f;
        m_aafWorldToCam[3][1] = 0.0f;
        m_aafWorldToCam[3][2] = 0.0f;
        m_aafWorldToCam[3][3] = 1.0f;
    }
}

void NiCamera::UpdateWorldData() {
    NiAVObject::UpdateWorldData();
    WorldToCameraMatrix();
}

void NiCamera::UpdateWorldBound() { m_kWorldBound.SetCenter(m_kWorld.m_Translate); }

// ------------------------------------------------------ projection, picking

bool NiCamera::ProjectWorldPoint(const NiPoint3& kPoint, float& fX, float& fY, float fTolerance) const {
    if (fTolerance < 0.0f) {
        fTolerance = 0.0f;
    }
    float fW = ni_camera::ApplyRow(m_aafWorldToCam[3], kPoint);
    if (!(fW > fTolerance)) {
        fX = BEHIND_CAMERA_COORD;
        fY = BEHIND_CAMERA_COORD;
        return false;
    }
    float fInvW = 1.0f / fW;
    fX = ni_camera::ApplyRow(m_aafWorldToCam[0], kPoint) * fInvW;
    fY = ni_camera::ApplyRow(m_aafWorldToCam[1], kPoint) * fInvW;
    fX = fX * (m_kPort.m_right - m_kPort.m_left) * 0.5f + (m_kPort.m_right + m_kPort.m_left) * 0.5f;
    fY = fY * (m_kPort.m_top - m_kPort.m_bottom) * 0.5f + (m_kPort.m_top + m_kPort.m_bottom) * 0.5f;
    return m_kPort.m_left <= fX && fX <= m_kPort.m_right && m_kPort.m_bottom <= fY && fY <= m_kPort.m_top;
}

bool NiCamera::ConvertPixelToNormalized(std::uint32_t uiX, std::uint32_t uiY, float& fX, float& fY,
                                        const NiRenderTargetGroup* pkTarget) {
    if (!pkTarget) {
        NiRenderer* pkRenderer = NiRenderer::GetRenderer();
        if (!pkRenderer) {
            return false;
        }
        pkTarget = pkRenderer->GetDefaultRenderTargetGroup();
        if (!pkTarget) {
            return false;
        }
    }
    std::uint32_t uiWidth = pkTarget->GetWidth(0);
    std::uint32_t uiHeight = pkTarget->GetHeight(0);
    if (uiWidth == 0 || uiHeight == 0) {
        return false;
    }
    fX = static_cast<float>(uiX) / static_cast<float>(uiWidth);
    fY = 1.0f - static_cast<float>(uiY) / static_cast<float>(uiHeight);
    return true;
}

bool NiCamera::PixelToRay(std::int32_t iX, std::int32_t iY, NiPoint3& kOrigin, NiPoint3& kDir,
                          const NiRenderTargetGroup* pkTarget) const {
    float fX = 0.0f;
    float fY = 0.0f;
    if (!ConvertPixelToNormalized(static_cast<std::uint32_t>(iX), static_cast<std::uint32_t>(iY), fX, fY,
                                  pkTarget)) {
        return false;
    }
    const NiRect<float>& kPort = m_kPort;
    if (fX < kPort.m_left || fX > kPort.m_right || fY < kPort.m_bottom || fY > kPort.m_top) {
        return false;
    }
    // A viewport without area has no inside to map from.
    if (!(kPort.m_right > kPort.m_left) || !(kPort.m_top > kPort.m_bottom)) {
        return false;
    }
    const NiFrustum& kF = m_kViewFrustum;
    float fFrustumX =
        (fX - kPort.m_left) / (kPort.m_right - kPort.m_left) * (kF.m_fRight - kF.m_fLeft) + kF.m_fLeft;
    float fFrustumY =
        (fY - kPort.m_bottom) / (kPort.m_top - kPort.m_bottom) * (kF.m_fTop - kF.m_fBottom) + kF.m_fBottom;
    FrustumPointToRay(fFrustumX, fFrustumY, kOrigin, kDir);
    return true;
}

void NiCamera::FrustumPointToRay(float fX, float fY, NiPoint3& kOrigin, NiPoint3& kDir) const {
    const NiPoint3 kD = GetWorldDirection();
    const NiPoint3 kU = GetWorldUpVector();
    const NiPoint3 kS = GetWorldRightVector();
    if (!m_kViewFrustum.m_bOrtho) {
        kOrigin = m_kWorld.m_Translate;
        kDir = kD + kS * fX + kU * fY;
    } else {
        kOrigin = m_kWorld.m_Translate + kS * fX + kU * fY;
        kDir = kD;
    }
    kDir.Unitize();
}

bool NiCamera::AimAtWorldPoint(const NiPoint3& kTarget, const NiPoint3& kWorldUp) {
    NiPoint3 kToCamera = m_kWorld.m_Translate - kTarget;
    if (kToCamera.SqrLength() < 1e-10f) {
        return false;
    }
    kToCamera.Unitize();
    NiPoint3 kDir = -kToCamera;
    NiPoint3 kRight = kDir.UnitCross(kWorldUp);
    if (kRight.SqrLength() < 0.5f) {
        return false;
    }
    NiPoint3 kUp = kRight.UnitCross(kDir);
    if (kUp.SqrLength() < 0.5f) {
        return false;
    }
    NiMatrix3 kRotate;
    kRotate.SetCols(kDir, kUp, kRight);
    if (m_pkParent) {
        kRotate = kRotate.TransposeProduct(m_pkParent->GetWorldRotate());
    }
    SetRotate(kRotate);
    UpdateWorldData();
    UpdateWorldBound();
    return true;
}

// ---------------------------------------------------------------- streaming

void NiCamera::LoadBinary(NiStream& kStream) {
    NiAVObject::LoadBinary(kStream);
    std::uint16_t usReserved = 0;
    NiStreamLoadBinary(kStream, usReserved);
    NiStreamLoadBinary(kStream, m_kViewFrustum.m_fLeft);
    NiStreamLoadBinary(kStream, m_kViewFrustum.m_fRight);
    NiStreamLoadBinary(kStream, m_kViewFrustum.m_fTop);
    NiStreamLoadBinary(kStream, m_kViewFrustum.m_fBottom);
    NiStreamLoadBinary(kStream, m_kViewFrustum.m_fNear);
    NiStreamLoadBinary(kStream, m_kViewFrustum.m_fFar);
    std::uint8_t ucOrtho = 0;
    NiStreamLoadBinary(kStream, ucOrtho);
    m_kViewFrustum.m_bOrtho = ucOrtho != 0;
    NiStreamLoadBinary(kStream, m_kPort.m_left);
    NiStreamLoadBinary(kStream, m_kPort.m_right);
    NiStreamLoadBinary(kStream, m_kPort.m_top);
    NiStreamLoadBinary(kStream, m_kPort.m_bottom);
    NiStreamLoadBinary(kStream, m_fLODAdjust);
    // A scene link and two link lists that this camera does not keep.
    kStream.ReadLinkID();
    kStream.ReadMultipleLinkIDs();
    kStream.ReadMultipleLinkIDs();
}

void NiCamera::LinkObject(NiStream& kStream) {
    NiAVObject::LinkObject(kStream);
    if (kStream.HasLoadFailed()) {
        return;
    }
    kStream.GetObjectFromLinkID();
    for (int iList = 0; iList < 2 && !kStream.HasLoadFailed(); ++iList) {
        std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
        for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
            kStream.GetObjectFromLinkID();
        }
    }
}

void NiCamera::SaveBinary(NiStream& kStream) {
    NiAVObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, std::uint16_t{0});
    NiStreamSaveBinary(kStream, m_kViewFrustum.m_fLeft);
    NiStreamSaveBinary(kStream, m_kViewFrustum.m_fRight);
    NiStreamSaveBinary(kStream, m_kViewFrustum.m_fTop);
    NiStreamSaveBinary(kStream, m_kViewFrustum.m_fBottom);
    NiStreamSaveBinary(kStream, m_kViewFrustum.m_fNear);
    NiStreamSaveBinary(kStream, m_kViewFrustum.m_fFar);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_kViewFrustum.m_bOrtho ? 1 : 0));
    NiStreamSaveBinary(kStream, m_kPort.m_left);
    NiStreamSaveBinary(kStream, m_kPort.m_right);
    NiStreamSaveBinary(kStream, m_kPort.m_top);
    NiStreamSaveBinary(kStream, m_kPort.m_bottom);
    NiStreamSaveBinary(kStream, m_fLODAdjust);
    kStream.SaveLinkID(nullptr);
    NiStreamSaveBinary(kStream, std::uint32_t{0});
    NiStreamSaveBinary(kStream, std::uint32_t{0});
}

bool NiCamera::IsEqual(NiObject* pkObject) {
    if (!NiAVObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiCamera>(pkObject);
    if (!pkOther) {
        return false;
    }
    const NiFrustum& kA = m_kViewFrustum;
    const NiFrustum& kB = pkOther->m_kViewFrustum;
    return kA.m_fLeft == kB.m_fLeft && kA.m_fRight == kB.m_fRight && kA.m_fTop == kB.m_fTop &&
           kA.m_fBottom == kB.m_fBottom && kA.m_fNear == kB.m_fNear && kA.m_fFar == kB.m_fFar &&
           m_kPort == pkOther->m_kPort && m_fLODAdjust == pkOther->m_fLODAdjust;
}

void NiCamera::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiAVObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiCamera::ms_RTTI.GetName()));
    pkStrings->Add(m_kViewFrustum.GetViewerString("m_kViewFrustum"));
    pkStrings->Add(NiAllocFormat("%s = (L=%g,R=%g,T=%g,B=%g)", "m_kPort", static_cast<double>(m_kPort.m_left),
                                 static_cast<double>(m_kPort.m_right), static_cast<double>(m_kPort.m_top),
                                 static_cast<double>(m_kPort.m_bottom)));
    pkStrings->Add(NiGetViewerString("m_kWorldDir", GetWorldDirection()));
    pkStrings->Add(NiGetViewerString("m_kWorldUp", GetWorldUpVector()));
    pkStrings->Add(NiGetViewerString("m_kWorldRight", GetWorldRightVector()));
    pkStrings->Add(NiGetViewerStringFloat("m_fMinNearPlaneDist", m_fMinNearPlaneDist));
    pkStrings->Add(NiGetViewerStringFloat("m_fMaxFarNearRatio", m_fMaxFarNearRatio));
}

// ------------------------------------------------------------------ cloning

NiObject* NiCamera::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiCamera;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiCamera::CopyMembers(NiCamera* pkDest, NiCloningProcess& kCloning) {
    NiAVObject::CopyMembers(pkDest, kCloning);
    for (int iRow = 0; iRow < 4; ++iRow) {
        for (int iCol = 0; iCol < 4; ++iCol) {
            pkDest->m_aafWorldToCam[iRow][iCol] = m_aafWorldToCam[iRow][iCol];
        }
    }
    pkDest->m_kWorld.m_Translate = m_kWorld.m_Translate;
    pkDest->m_kViewFrustum = m_kViewFrustum;
    pkDest->m_kPort = m_kPort;
    pkDest->m_fLODAdjust = m_fLODAdjust;
    pkDest->m_fMinNearPlaneDist = m_fMinNearPlaneDist;
    pkDest->m_fMaxFarNearRatio = m_fMaxFarNearRatio;
}
