#include "engine/main/ni_matrix3.h"

#include "engine/main/ni_math.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cmath>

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

NiMatrix3 NiMatrix3::operator*(float fScalar) const {
    NiMatrix3 kResult;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            kResult.m_pEntry[i][j] = m_pEntry[i][j] * fScalar;
        }
    }
    return kResult;
}

NiMatrix3 NiMatrix3::operator+(const NiMatrix3& kOther) const {
    NiMatrix3 kResult;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            kResult.m_pEntry[i][j] = m_pEntry[i][j] + kOther.m_pEntry[i][j];
        }
    }
    return kResult;
}

NiMatrix3 NiMatrix3::operator-(const NiMatrix3& kOther) const {
    NiMatrix3 kResult;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            kResult.m_pEntry[i][j] = m_pEntry[i][j] - kOther.m_pEntry[i][j];
        }
    }
    return kResult;
}

NiPoint3 NiMatrix3::TransposeTimes(const NiPoint3& kPoint) const {
    return NiPoint3(m_pEntry[0][0] * kPoint.x + m_pEntry[1][0] * kPoint.y + m_pEntry[2][0] * kPoint.z,
                    m_pEntry[0][1] * kPoint.x + m_pEntry[1][1] * kPoint.y + m_pEntry[2][1] * kPoint.z,
                    m_pEntry[0][2] * kPoint.x + m_pEntry[1][2] * kPoint.y + m_pEntry[2][2] * kPoint.z);
}

NiMatrix3 NiMatrix3::TransposeProduct(const NiMatrix3& kB) const {
    NiMatrix3 kResult;
    for (int iRow = 0; iRow < 3; ++iRow) {
        for (int iCol = 0; iCol < 3; ++iCol) {
            kResult.m_pEntry[iRow][iCol] = kB.m_pEntry[0][iRow] * m_pEntry[0][iCol] +
                                           kB.m_pEntry[1][iRow] * m_pEntry[1][iCol] +
                                           kB.m_pEntry[2][iRow] * m_pEntry[2][iCol];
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

void NiMatrix3::MakeZero() { *this = ZERO; }

void NiMatrix3::MakeIdentity() { *this = IDENTITY; }

void NiMatrix3::MakeXRotation(float fAngle) {
    float c = NiCos(fAngle), s = NiSin(fAngle);
    *this = NiMatrix3(1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c);
}

void NiMatrix3::MakeYRotation(float fAngle) {
    float c = NiCos(fAngle), s = NiSin(fAngle);
    *this = NiMatrix3(c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c);
}

void NiMatrix3::MakeZRotation(float fAngle) {
    float c = NiCos(fAngle), s = NiSin(fAngle);
    *this = NiMatrix3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

void NiMatrix3::MakeRotation(float fAngle, float x, float y, float z) {
    float c = NiCos(fAngle), s = NiSin(fAngle);
    float t = 1.0f - c;
    *this = NiMatrix3(x * x * t + c, x * y * t + s * z, x * z * t - s * y,  //
                      x * y * t - s * z, y * y * t + c, y * z * t + s * x,  //
                      x * z * t + s * y, y * z * t - s * x, z * z * t + c);
}

void NiMatrix3::FromEulerAnglesXYZ(float fX, float fY, float fZ) {
    NiMatrix3 kX, kY, kZ;
    kX.MakeXRotation(fX);
    kY.MakeYRotation(fY);
    kZ.MakeZRotation(fZ);
    *this = kX * (kY * kZ);
}

void NiMatrix3::FromEulerAnglesYXZ(float fY, float fX, float fZ) {
    NiMatrix3 kX, kY, kZ;
    kX.MakeXRotation(fX);
    kY.MakeYRotation(fY);
    kZ.MakeZRotation(fZ);
    *this = kY * (kX * kZ);
}

void NiMatrix3::FromEulerAnglesXZY(float fX, float fZ, float fY) {
    NiMatrix3 kX, kY, kZ;
    kX.MakeXRotation(fX);
    kY.MakeYRotation(fY);
    kZ.MakeZRotation(fZ);
    *this = kX * (kZ * kY);
}

void NiMatrix3::Snap() {
    for (auto& afRow : m_pEntry) {
        for (float& f : afRow) {
            if (std::fabs(f) <= 1e-8f) {
                f = 0.0f;
            }
        }
    }
}

void NiMatrix3::LoadBinary(NiStream& kStream) {
    for (auto& afRow : m_pEntry) {
        for (float& f : afRow) {
            NiStreamLoadBinary(kStream, f);
        }
    }
}

void NiMatrix3::SaveBinary(NiStream& kStream) const {
    for (const auto& afRow : m_pEntry) {
        for (float f : afRow) {
            NiStreamSaveBinary(kStream, f);
        }
    }
}

char* NiMatrix3::GetViewerString(const char* pcName) const {
    const auto& m = m_pEntry;
    return NiAllocFormat("%s = ((%g,%g,%g),(%g,%g,%g),(%g,%g,%g))", pcName, static_cast<double>(m[0][0]),
                         static_cast<double>(m[0][1]), static_cast<double>(m[0][2]),
                         static_cast<double>(m[1][0]), static_cast<double>(m[1][1]),
                         static_cast<double>(m[1][2]), static_cast<double>(m[2][0]),
                         static_cast<double>(m[2][1]), static_cast<double>(m[2][2]));
}
