#include "engine/main/ni_transform.h"

NiTransform NiTransform::operator*(const NiTransform& kOther) const {
    NiTransform kResult;
    kResult.m_fScale = m_fScale * kOther.m_fScale;
    kResult.m_Rotate = m_Rotate * kOther.m_Rotate;
    kResult.m_Translate = m_Rotate * kOther.m_Translate * m_fScale + m_Translate;
    return kResult;
}

bool NiTransform::operator!=(const NiTransform& kOther) const {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (m_Rotate.m_pEntry[i][j] != kOther.m_Rotate.m_pEntry[i][j]) {
                return true;
            }
        }
    }
    return m_Translate.x != kOther.m_Translate.x || m_Translate.y != kOther.m_Translate.y ||
           m_Translate.z != kOther.m_Translate.z || m_fScale != kOther.m_fScale;
}

void NiTransform::Invert(NiTransform& kDest) const {
    kDest.m_Rotate = m_Rotate.Transpose();
    kDest.m_fScale = 1.0f / m_fScale;
    kDest.m_Translate = -(kDest.m_Rotate * m_Translate) * kDest.m_fScale;
}
