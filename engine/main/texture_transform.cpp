#include "engine/main/texture_transform.h"

#include "engine/main/stream.h"

#include <cmath>

NiTextureTransform::NiTextureTransform() = default;

NiTextureTransform::NiTextureTransform(const NiPoint2& kTranslate, float fRotate, const NiPoint2& kScale,
                                       const NiPoint2& kCenter, std::uint32_t eMethod)
    : m_kTranslate(kTranslate), m_fRotate(fRotate), m_kScale(kScale), m_kCenter(kCenter), m_eMethod(eMethod) {
    UpdateMatrix();
}

const NiMatrix3& NiTextureTransform::GetMatrix() {
    if (m_bMatrixDirty) {
        UpdateMatrix();
    }
    return m_kMatrix;
}

void NiTextureTransform::UpdateMatrix() {
    const float c = std::cos(m_fRotate);
    const float s = std::sin(m_fRotate);
    const float tx = m_kTranslate.x, ty = m_kTranslate.y;
    const float sx = m_kScale.x, sy = m_kScale.y;
    const float cx = m_kCenter.x, cy = m_kCenter.y;
    switch (m_eMethod) {
        case 0:
            m_kMatrix = NiMatrix3(sx * c, -sy * s, cx + c * (tx - cx) - s * (ty - cy), sx * s, sy * c,
                                  cy + s * (tx - cx) + c * (ty - cy), 0, 0, 1);
            break;
        case 1:
            m_kMatrix = NiMatrix3(sx * c, sx * s, cx + sx * (s * (ty - cy) - c * (tx + cx)), -sy * s, sy * c,
                                  cy + sy * (s * (tx + cx) + c * (ty - cy)), 0, 0, 1);
            break;
        case 2:
            m_kMatrix = NiMatrix3(sx * c, -sy * s, cx + c * (tx - cx) + s * (1 - ty - cy), -sx * s, -sy * c,
                                  cy + s * (cx - tx) + c * (1 - ty - cy), 0, 0, 1);
            break;
        default:
            break;
    }
    m_bMatrixDirty = false;
}

bool NiTextureTransform::operator==(const NiTextureTransform& kOther) const {
    return m_fRotate == kOther.m_fRotate && m_kTranslate.x == kOther.m_kTranslate.x &&
           m_kTranslate.y == kOther.m_kTranslate.y && m_kScale.x == kOther.m_kScale.x &&
           m_kScale.y == kOther.m_kScale.y && m_eMethod == kOther.m_eMethod &&
           m_kCenter.x == kOther.m_kCenter.x && m_kCenter.y == kOther.m_kCenter.y;
}

void NiTextureTransform::LoadBinary(NiStream& kStream) {
    NiStreamLoadBinary(kStream, m_kTranslate.x);
    NiStreamLoadBinary(kStream, m_kTranslate.y);
    NiStreamLoadBinary(kStream, m_kScale.x);
    NiStreamLoadBinary(kStream, m_kScale.y);
    NiStreamLoadBinary(kStream, m_fRotate);
    NiStreamLoadBinary(kStream, m_eMethod);
    NiStreamLoadBinary(kStream, m_kCenter.x);
    NiStreamLoadBinary(kStream, m_kCenter.y);
    m_bMatrixDirty = true;
}

void NiTextureTransform::SaveBinary(NiStream& kStream) const {
    NiStreamSaveBinary(kStream, m_kTranslate.x);
    NiStreamSaveBinary(kStream, m_kTranslate.y);
    NiStreamSaveBinary(kStream, m_kScale.x);
    NiStreamSaveBinary(kStream, m_kScale.y);
    NiStreamSaveBinary(kStream, m_fRotate);
    NiStreamSaveBinary(kStream, m_eMethod);
    NiStreamSaveBinary(kStream, m_kCenter.x);
    NiStreamSaveBinary(kStream, m_kCenter.y);
}
