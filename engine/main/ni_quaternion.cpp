#include "engine/main/ni_quaternion.h"

#include "engine/main/ni_math.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point3.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cmath>

namespace ni_quaternion {

// The linear fit of the inverse square root at 0.959066, made once.
struct InvSqrtFit {
    float m_fA;
    float m_fB;
    InvSqrtFit()
        : m_fA(1.000311f / std::sqrt(0.959066f)),
          m_fB(-0.5f * 1.000311f / (0.959066f * std::sqrt(0.959066f))) {}
    float operator()(float fV) const { return m_fA + m_fB * (fV - 0.959066f); }
};
const InvSqrtFit g_kFit;

}  // namespace ni_quaternion

void NiQuaternion::FromAngleAxis(float fAngle, const NiPoint3& kAxis) {
    float fHalf = 0.5f * fAngle;
    float fSin = NiSin(fHalf);
    m_fW = NiCos(fHalf);
    m_fX = kAxis.x * fSin;
    m_fY = kAxis.y * fSin;
    m_fZ = kAxis.z * fSin;
}

void NiQuaternion::ToAngleAxis(float& fAngle, NiPoint3& kAxis) const {
    float fLength = std::sqrt(m_fX * m_fX + m_fY * m_fY + m_fZ * m_fZ);
    if (fLength < 0.001f) {
        fAngle = 0.0f;
        kAxis = NiPoint3(0.0f, 0.0f, 0.0f);
        return;
    }
    fAngle = 2.0f * NiACos(m_fW);
    float fRecip = 1.0f / fLength;
    kAxis = NiPoint3(m_fX * fRecip, m_fY * fRecip, m_fZ * fRecip);
}

void NiQuaternion::FromRotation(const NiMatrix3& kRot) {
    const auto& m = kRot.m_pEntry;
    float fTrace = m[0][0] + m[1][1] + m[2][2];
    if (fTrace > 0.0f) {
        float fRoot = std::sqrt(fTrace + 1.0f);
        m_fW = 0.5f * fRoot;
        fRoot = 0.5f / fRoot;
        m_fX = (m[2][1] - m[1][2]) * fRoot;
        m_fY = (m[0][2] - m[2][0]) * fRoot;
        m_fZ = (m[1][0] - m[0][1]) * fRoot;
        return;
    }
    static const int s_aiNext[3] = {1, 2, 0};
    int i = 0;
    if (m[1][1] > m[0][0]) {
        i = 1;
    }
    if (m[2][2] > m[i][i]) {
        i = 2;
    }
    int j = s_aiNext[i];
    int k = s_aiNext[j];
    float fRoot = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
    float* apfQuat[3] = {&m_fX, &m_fY, &m_fZ};
    *apfQuat[i] = 0.5f * fRoot;
    fRoot = 0.5f / fRoot;
    m_fW = (m[k][j] - m[j][k]) * fRoot;
    *apfQuat[j] = (m[i][j] + m[j][i]) * fRoot;
    *apfQuat[k] = (m[i][k] + m[k][i]) * fRoot;
}

void NiQuaternion::ToRotation(NiMatrix3& kRot) const {
    float fTx = 2.0f * m_fX, fTy = 2.0f * m_fY, fTz = 2.0f * m_fZ;
    float fTwx = fTx * m_fW, fTwy = fTy * m_fW, fTwz = fTz * m_fW;
    float fTxx = fTx * m_fX, fTxy = fTy * m_fX, fTxz = fTz * m_fX;
    float fTyy = fTy * m_fY, fTyz = fTz * m_fY, fTzz = fTz * m_fZ;
    kRot = NiMatrix3(1.0f - (fTyy + fTzz), fTxy - fTwz, fTxz + fTwy,  //
                     fTxy + fTwz, 1.0f - (fTxx + fTzz), fTyz - fTwx,  //
                     fTxz - fTwy, fTyz + fTwx, 1.0f - (fTxx + fTyy));
}

void NiQuaternion::Normalize() {
    float fRecip = 1.0f / std::sqrt(Dot(*this, *this));
    *this = *this * fRecip;
}

void NiQuaternion::FastNormalize() {
    float fS = Dot(*this, *this);
    float fK = ni_quaternion::g_kFit(fS);
    if (fS <= 0.9152120f) {
        fK *= ni_quaternion::g_kFit(fK * fK * fS);
        if (fS <= 0.6521197f) {
            fK *= ni_quaternion::g_kFit(fK * fK * fS);
        }
    }
    *this = *this * fK;
}

void NiQuaternion::Snap() {
    for (float* pf : {&m_fW, &m_fX, &m_fY, &m_fZ}) {
        if (std::fabs(*pf) < 1e-8f) {
            *pf = 0.0f;
        }
    }
}

NiQuaternion NiQuaternion::Log(const NiQuaternion& q) {
    float fAngle = NiACos(q.m_fW);
    float fSin = NiSin(fAngle);
    float fCoeff = std::fabs(fSin) < 0.001f ? 1.0f : fAngle / fSin;
    return NiQuaternion(0.0f, fCoeff * q.m_fX, fCoeff * q.m_fY, fCoeff * q.m_fZ);
}

NiQuaternion NiQuaternion::Exp(const NiQuaternion& q) {
    float fAngle = std::sqrt(q.m_fX * q.m_fX + q.m_fY * q.m_fY + q.m_fZ * q.m_fZ);
    float fSin = NiSin(fAngle);
    float fCoeff = std::fabs(fSin) < 0.001f ? 1.0f : fSin / fAngle;
    return NiQuaternion(NiCos(fAngle), fCoeff * q.m_fX, fCoeff * q.m_fY, fCoeff * q.m_fZ);
}

float NiQuaternion::SlerpCorrection(float fT, float fCos) {
    float fFactor = 1.0f - 0.8227969f * fCos;
    float fK = 0.5854922f * fFactor * fFactor;
    return fT * (1.0f + fK + fK * fT * (2.0f * fT - 3.0f));
}

NiQuaternion NiQuaternion::Slerp(float fT, const NiQuaternion& p, const NiQuaternion& q) {
    float fCos = Dot(p, q);
    float fTPrime = fT <= 0.5f ? SlerpCorrection(fT, fCos) : 1.0f - SlerpCorrection(1.0f - fT, fCos);
    NiQuaternion kResult = p * (1.0f - fTPrime) + q * fTPrime;
    kResult.FastNormalize();
    return kResult;
}

NiQuaternion NiQuaternion::Intermediate(const NiQuaternion& q0, const NiQuaternion& q1,
                                        const NiQuaternion& q2) {
    NiQuaternion kInv = UnitInverse(q1);
    NiQuaternion kSum = Log(q0 * kInv) + Log(q2 * kInv);
    return Exp(kSum * -0.25f) * q1;
}

NiQuaternion NiQuaternion::Squad(float fT, const NiQuaternion& p, const NiQuaternion& a,
                                 const NiQuaternion& b, const NiQuaternion& q) {
    return Slerp(2.0f * fT * (1.0f - fT), Slerp(fT, p, q), Slerp(fT, a, b));
}

void NiQuaternion::LoadBinary(NiStream& kStream) {
    NiStreamLoadBinary(kStream, m_fW);
    NiStreamLoadBinary(kStream, m_fX);
    NiStreamLoadBinary(kStream, m_fY);
    NiStreamLoadBinary(kStream, m_fZ);
}

void NiQuaternion::SaveBinary(NiStream& kStream) {
    Snap();
    NiStreamSaveBinary(kStream, m_fW);
    NiStreamSaveBinary(kStream, m_fX);
    NiStreamSaveBinary(kStream, m_fY);
    NiStreamSaveBinary(kStream, m_fZ);
}

char* NiQuaternion::GetViewerString(const char* pcLabel) const {
    return NiAllocFormat("%s: (w=%g,x=%g,y=%g,z=%g)", pcLabel, static_cast<double>(m_fW),
                         static_cast<double>(m_fX), static_cast<double>(m_fY), static_cast<double>(m_fZ));
}
