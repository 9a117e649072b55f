#include "engine/animation/quat_transform.h"

#include "engine/main/ni_matrix3.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/main/viewer_strings_math.h"

void NiQuatTransform::SetTranslateValid(bool bValid) {
    if (!bValid) {
        m_kTranslate = NiPoint3(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT);
    }
}

void NiQuatTransform::SetRotateValid(bool bValid) {
    if (!bValid) {
        m_kRotate = NiQuaternion(NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT, NI_INVALID_FLOAT);
    }
}

void NiQuatTransform::SetScaleValid(bool bValid) {
    if (!bValid) {
        m_fScale = NI_INVALID_FLOAT;
    }
}

void NiQuatTransform::Invert(const NiQuatTransform& kSource, NiQuatTransform& kResult) {
    kResult.MakeInvalid();
    float fInvScale = 1.0f;
    if (kSource.IsScaleValid()) {
        fInvScale = 1.0f / kSource.m_fScale;
        kResult.m_fScale = fInvScale;
    }
    NiMatrix3 kRot = NiMatrix3::IDENTITY;
    if (kSource.IsRotateValid()) {
        kResult.m_kRotate = NiQuaternion::UnitInverse(kSource.m_kRotate);
        kResult.m_kRotate.ToRotation(kRot);
    }
    if (kSource.IsTranslateValid()) {
        kResult.m_kTranslate = (kRot * -kSource.m_kTranslate) * fInvScale;
    }
}

void NiQuatTransform::Negate(const NiQuatTransform& kSource, NiQuatTransform& kResult) {
    kResult.MakeInvalid();
    if (kSource.IsScaleValid()) {
        kResult.m_fScale = 1.0f / kSource.m_fScale;
    }
    if (kSource.IsRotateValid()) {
        kResult.m_kRotate = NiQuaternion::UnitInverse(kSource.m_kRotate);
    }
    if (kSource.IsTranslateValid()) {
        kResult.m_kTranslate = -kSource.m_kTranslate;
    }
}

NiQuatTransform NiQuatTransform::Combine(const NiQuatTransform& kA, const NiQuatTransform& kB) {
    NiQuatTransform kResult;
    if (kA.IsScaleValid() && kB.IsScaleValid()) {
        kResult.m_fScale = kA.m_fScale * kB.m_fScale;
    }
    if (kA.IsRotateValid() && kB.IsRotateValid()) {
        kResult.m_kRotate = kA.m_kRotate * kB.m_kRotate;
        kResult.m_kRotate.Normalize();
    }
    if (kA.IsTranslateValid() && kB.IsTranslateValid()) {
        kResult.m_kTranslate = kA.m_kTranslate + kB.m_kTranslate;
    }
    return kResult;
}

void NiQuatTransform::Compose(const NiQuatTransform& kA, NiQuatTransform& kResult,
                              const NiQuatTransform& kB) {
    NiQuatTransform kOut;
    float fScale = 1.0f;
    if (kA.IsScaleValid() && kB.IsScaleValid()) {
        fScale = kA.m_fScale * kB.m_fScale;
        kOut.m_fScale = fScale;
    }
    NiMatrix3 kRot = NiMatrix3::IDENTITY;
    if (kA.IsRotateValid() && kB.IsRotateValid()) {
        kOut.m_kRotate = kA.m_kRotate * kB.m_kRotate;
        kOut.m_kRotate.Normalize();
        kA.m_kRotate.ToRotation(kRot);
    }
    if (kA.IsTranslateValid() && kB.IsTranslateValid()) {
        kOut.m_kTranslate = kA.m_kTranslate + (kRot * kB.m_kTranslate) * fScale;
    }
    kResult = kOut;
}

void NiQuatTransform::LoadBinary(NiStream& kStream) {
    m_kTranslate.LoadBinary(kStream);
    m_kRotate.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fScale);
    if (kStream.GetFileVersion() < NiStream::GetVersion(10, 1, 0, 110)) {
        std::uint8_t aucValid[3] = {1, 1, 1};
        kStream.ReadValues(aucValid, 3, 1);
        SetTranslateValid(aucValid[0] != 0);
        SetRotateValid(aucValid[1] != 0);
        SetScaleValid(aucValid[2] != 0);
    }
}

void NiQuatTransform::SaveBinary(NiStream& kStream) const {
    m_kTranslate.SaveBinary(kStream);
    kStream.WriteValues(&m_kRotate.m_fW, 4, 4);
    NiStreamSaveBinary(kStream, m_fScale);
}

void NiQuatTransform::GetViewerStrings(NiViewerStringsArray* pkStrings) const {
    pkStrings->Add(NiGetViewerStringHeader("NiQuatTransform"));
    pkStrings->Add(NiGetViewerString("m_kTranslate", m_kTranslate));
    pkStrings->Add(m_kRotate.GetViewerString("m_kRotate"));
    pkStrings->Add(NiGetViewerStringFloat("m_fScale", m_fScale));
}
