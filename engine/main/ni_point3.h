// Three-float vector (x, y, z) of the engine. Only the operations the client
// core needs so far are here; the engine's math library adds the rest in
// place.
//
// The default constructor leaves the components as they are (like the
// engine's); value-initialising ("NiPoint3 p{}") gives the zero vector.
#pragma once

class NiPoint3 {
public:
    NiPoint3() = default;
    constexpr NiPoint3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    constexpr NiPoint3 operator+(const NiPoint3& kOther) const {
        return NiPoint3(x + kOther.x, y + kOther.y, z + kOther.z);
    }
    constexpr NiPoint3 operator-(const NiPoint3& kOther) const {
        return NiPoint3(x - kOther.x, y - kOther.y, z - kOther.z);
    }
    constexpr NiPoint3 operator*(float fScalar) const {
        return NiPoint3(x * fScalar, y * fScalar, z * fScalar);
    }
    constexpr NiPoint3 operator-() const { return NiPoint3(-x, -y, -z); }
    NiPoint3& operator+=(const NiPoint3& kOther) {
        x += kOther.x;
        y += kOther.y;
        z += kOther.z;
        return *this;
    }
    NiPoint3& operator-=(const NiPoint3& kOther) {
        x -= kOther.x;
        y -= kOther.y;
        z -= kOther.z;
        return *this;
    }
    // Component-wise equality (a NaN component never compares equal).
    constexpr bool operator==(const NiPoint3& kOther) const {
        return x == kOther.x && y == kOther.y && z == kOther.z;
    }

    constexpr float Dot(const NiPoint3& kOther) const { return x * kOther.x + y * kOther.y + z * kOther.z; }
    constexpr float SqrLength() const { return Dot(*this); }

    static const NiPoint3 ZERO;

    float x;
    float y;
    float z;
};

constexpr NiPoint3 operator*(float fScalar, const NiPoint3& kPoint) { return kPoint * fScalar; }

inline constexpr NiPoint3 NiPoint3::ZERO{0.0f, 0.0f, 0.0f};
