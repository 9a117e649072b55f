#include "engine/main/ni_matrix3.h"

NiMatrix3 NiMatrix3::operator*(const NiMatrix3& kOther) const {
    NiMatrix3 kResult;
    for (int iRow = 0; iRow < 3; ++iRow) {
        for (int iCol = 0; iCol < 3; ++iCol) {
            kResult.m_pEntry[iRow][iCol] = m_pEntry[iRow][0] * kOther.m_pEntry[0][iCol] +
                                           m_pEntry[iRow][1] * kOther.m_pEntry[1][iCol] +
                                           m_pEntry[iRow][2] * kOther.m_pEntry[2][iCol];
        }
    }
    return kResult;
}

NiMatrix3 NiMatrix3::Transpose() const {
    NiMatrix3 kResult;
    for (int iRow = 0; iRow < 3; ++iRow) {
        for (int iCol = 0; iCol < 3; ++iCol) {
            kResult.m_pEntry[iRow][iCol] = m_pEntry[iCol][iRow];
        }
    }
    return kResult;
}

bool NiMatrix3::operator==(const NiMatrix3& kOther) const {
    for (int iRow = 0; iRow < 3; ++iRow) {
        for (int iCol = 0; iCol < 3; ++iCol) {
            if (m_pEntry[iRow][iCol] != kOther.m_pEntry[iRow][iCol]) return false;
        }
    }
    return true;
}
