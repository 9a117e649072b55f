#include "engine/main/ni_transform.h"

NiTransform NiTransform::operator*(const NiTransform& kOther) const {
    NiTransform kResult;
    kResult.m_fScale = m_fScale * kOther.m_fScale;
    kResult.m_Rotate = m_Rotate * kOther.m_Rotate;
    kResult.m_Translate = m_Rotate * kOther.m_Translate * m_fScale + m_Translate;
    return kResult;
}

void NiTransform::Invert(NiTransform& kDest) const {
    kDest.m_Rotate = m_Rotate.Transpose();
    kDest.m_fScale = 1.0f / m_fScale;
    kDest.m_Translate = -(kDest.m_Rotate * m_Translate) * kDest.m_fScale;
}
