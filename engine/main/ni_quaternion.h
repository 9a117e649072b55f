// Rotation quaternion of the engine, stored w, x, y, z (in memory and in
// files). The product a * b:
//   w = aw bw - ax bx - ay by - az bz
//   x = aw bx + ax bw + az by - ay bz
//   y = aw by + ay bw + ax bz - az bx
//   z = aw bz + az bw + ay bx - ax by
#pragma once

class NiMatrix3;
class NiPoint3;
class NiStream;

class NiQuaternion {
public:
    NiQuaternion() = default;
    constexpr NiQuaternion(float fW, float fX, float fY, float fZ) : m_fW(fW), m_fX(fX), m_fY(fY), m_fZ(fZ) {}

    constexpr bool operator==(const NiQuaternion& kOther) const {
        return m_fW == kOther.m_fW && m_fX == kOther.m_fX && m_fY == kOther.m_fY && m_fZ == kOther.m_fZ;
    }
    // True when any component differs (a NaN component always differs).
    constexpr bool operator!=(const NiQuaternion& kOther) const {
        return m_fW != kOther.m_fW || m_fX != kOther.m_fX || m_fY != kOther.m_fY || m_fZ != kOther.m_fZ;
    }
    constexpr NiQuaternion operator+(const NiQuaternion& k) const {
        return NiQuaternion(m_fW + k.m_fW, m_fX + k.m_fX, m_fY + k.m_fY, m_fZ + k.m_fZ);
    }
    constexpr NiQuaternion operator-(const NiQuaternion& k) const {
        return NiQuaternion(m_fW - k.m_fW, m_fX - k.m_fX, m_fY - k.m_fY, m_fZ - k.m_fZ);
    }
    constexpr NiQuaternion operator-() const { return NiQuaternion(-m_fW, -m_fX, -m_fY, -m_fZ); }
    constexpr NiQuaternion operator*(float f) const {
        return NiQuaternion(m_fW * f, m_fX * f, m_fY * f, m_fZ * f);
    }
    constexpr NiQuaternion operator*(const NiQuaternion& b) const {
        return NiQuaternion(m_fW * b.m_fW - m_fX * b.m_fX - m_fY * b.m_fY - m_fZ * b.m_fZ,
                            m_fW * b.m_fX + m_fX * b.m_fW + m_fZ * b.m_fY - m_fY * b.m_fZ,
                            m_fW * b.m_fY + m_fY * b.m_fW + m_fX * b.m_fZ - m_fZ * b.m_fX,
                            m_fW * b.m_fZ + m_fZ * b.m_fW + m_fY * b.m_fX - m_fX * b.m_fY);
    }
    static constexpr float Dot(const NiQuaternion& p, const NiQuaternion& q) {
        return p.m_fW * q.m_fW + p.m_fX * q.m_fX + p.m_fY * q.m_fY + p.m_fZ * q.m_fZ;
    }
    // (w, -x, -y, -z).
    static constexpr NiQuaternion UnitInverse(const NiQuaternion& q) {
        return NiQuaternion(q.m_fW, -q.m_fX, -q.m_fY, -q.m_fZ);
    }

    void FromAngleAxis(float fAngle, const NiPoint3& kAxis);
    // Angle 0 and axis (0, 0, 0) when the vector part is shorter than 0.001.
    void ToAngleAxis(float& fAngle, NiPoint3& kAxis) const;
    void FromRotation(const NiMatrix3& kRot);
    void ToRotation(NiMatrix3& kRot) const;

    // Divides by the length (no zero test).
    void Normalize();
    // Scales by an estimate of the inverse length from up to three steps of
    // a linear fit (no zero test; meant for nearly unit quaternions).
    void FastNormalize();
    // Components of magnitude below 1e-8 become 0.
    void Snap();

    static NiQuaternion Log(const NiQuaternion& q);
    static NiQuaternion Exp(const NiQuaternion& q);
    // The fast spherical interpolation: a linear blend with a corrected
    // parameter, then FastNormalize.
    static NiQuaternion Slerp(float fT, const NiQuaternion& p, const NiQuaternion& q);
    static float SlerpCorrection(float fT, float fCos);
    static NiQuaternion Intermediate(const NiQuaternion& q0, const NiQuaternion& q1, const NiQuaternion& q2);
    static NiQuaternion Squad(float fT, const NiQuaternion& p, const NiQuaternion& a, const NiQuaternion& b,
                              const NiQuaternion& q);

    void LoadBinary(NiStream& kStream);
    // Snaps this quaternion first; the object keeps the snapped values.
    void SaveBinary(NiStream& kStream);
    // "%s: (w=%g,x=%g,y=%g,z=%g)", engine-allocated.
    char* GetViewerString(const char* pcLabel) const;

    static const NiQuaternion IDENTITY;

    float m_fW;
    float m_fX;
    float m_fY;
    float m_fZ;
};

inline constexpr NiQuaternion NiQuaternion::IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};
