#include "BKR/Source/Foundation/math.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/win/crt_rand.h"

namespace Orvo {

bool IsEqual(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }
bool IsLess(float a, float b, float tolerance) { return a - b < -tolerance; }
bool IsGreater(float a, float b, float tolerance) { return a - b > tolerance; }
bool IsGreaterOrEqual(float a, float b, float tolerance) { return b < a + tolerance; }
float Max(float a, float b) { return (b >= a || std::isnan(a) || std::isnan(b)) ? b : a; }
float Min(float a, float b) { return (b <= a || std::isnan(a) || std::isnan(b)) ? b : a; }

void SinCos(float angle, float& s, float& c) {
    s = std::sin(angle);
    c = std::cos(angle);
}

float RoundToMultiple(float x, float step) {
    if (!(step > 0.0f)) return x;
    const float q = std::trunc(x / step) * step;
    const float r = x - q;
    if (r >= 0.0f) return r >= step * 0.5f ? q + step : q;
    return r <= -step * 0.5f ? q - step : q;
}

float SafeAcos(float x) {
    if (x > 0.99999f) return 0.0f;
    if (x < -0.99999f) return Pi;
    return std::acos(x);
}

const Color Color::Black(0, 0, 0, 1);
const Color Color::White(1, 1, 1, 1);
const Color Color::Red(1, 0, 0, 1);
const Color Color::Green(0, 1, 0, 1);
const Color Color::Blue(0, 0, 1, 1);
const Color Color::Yellow(1, 1, 0, 1);
const Color Color::Cyan(0, 1, 1, 1);
const Color Color::Magenta(1, 0, 1, 1);

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return Color(static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0),
                 static_cast<float>(a / 255.0));
}

Color Color::Random() {
    const float r = static_cast<float>(win::rand() / 32767.0);
    const float g = static_cast<float>(win::rand() / 32767.0);
    const float b = static_cast<float>(win::rand() / 32767.0);
    return Color(r, g, b, 1.0f);
}

void Color::Clamp() {
    for (float* c : {&r, &g, &b, &a}) {
        if (!(*c > 0.0f)) {
            *c = 0.0f;
        } else if (*c >= 1.0f) {
            *c = 1.0f;
        }
    }
}

bool Vector2::IsEqual(const Vector2& other, float tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance;
}

float Vector2::DistanceSquared(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void IntRect::Intersect(const IntRect& other) {
    if (other.left > left) left = other.left;
    if (other.top > top) top = other.top;
    if (other.right < right) right = other.right;
    if (other.bottom < bottom) bottom = other.bottom;
}

float Vector3::Length() const { return std::sqrt(LengthSquared()); }

void Vector3::SetLength(float length) {
    const float current = Length();
    if (current == 0.0f) return;
    *this *= length / current;
}

bool Vector3::IsNearlyZero() const {
    return std::fabs(x) < Epsilon && std::fabs(y) < Epsilon && std::fabs(z) < Epsilon;
}

bool Vector3::IsEqual(const Vector3& other, float tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance;
}

bool Vector3::IsEqualUpToSign(const Vector3& other, float tolerance) const {
    return IsEqual(other, tolerance) || IsEqual(-other, tolerance);
}

bool Vector3::IsLess(const Vector3& other, float tolerance) const {
    for (const float d : {x - other.x, y - other.y, z - other.z}) {
        if (std::fabs(d) > tolerance) return d < 0.0f;
    }
    return false;
}

Vector3 Vector3::Perpendicular() const {
    const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    Vector3 axis;
    if (ay > ax) {
        axis = az > ax ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
    } else {
        axis = az > ay ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    }
    Vector3 result = axis.Cross(*this);
    result.Normalize();
    return result;
}

void Box3D::Translate(const Vector3& v) {
    minX += v.x;
    minY += v.y;
    minZ += v.z;
    maxX += v.x;
    maxY += v.y;
    maxZ += v.z;
}

Box3D Box3D::Translated(const Vector3& v) const {
    Box3D box(*this);
    box.Translate(v);
    return box;
}

bool Box3D::IsZero() const {
    return minX == 0.0f && minY == 0.0f && minZ == 0.0f && maxX == 0.0f && maxY == 0.0f && maxZ == 0.0f;
}

void Box3D::Extend(const Box3D& box) {
    minX = std::fmin(minX, box.minX);
    minY = std::fmin(minY, box.minY);
    minZ = std::fmin(minZ, box.minZ);
    maxX = std::fmax(maxX, box.maxX);
    maxY = std::fmax(maxY, box.maxY);
    maxZ = std::fmax(maxZ, box.maxZ);
}

void Box3D::ExtendPoint(const Vector3& p) { Extend(Box3D(p.x, p.y, p.z, p.x, p.y, p.z)); }

namespace {

template <class Map>
Box3D TransformCorners(const Box3D& box, Map map) {
    // The corners of an empty box are the far ends of the float range; their
    // images would span everything.
    if (box.IsEmpty()) return Box3D();
    const Vector3 first = map(box.Minimum());
    Box3D result(first.x, first.y, first.z, first.x, first.y, first.z);
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p((corner & 1) ? box.maxX : box.minX, (corner & 2) ? box.maxY : box.minY,
                        (corner & 4) ? box.maxZ : box.minZ);
        result.ExtendPoint(map(p));
    }
    return result;
}

}  // namespace

Box3D Box3D::Transform(const Matrix3D& m) const {
    return TransformCorners(*this, [&m](const Vector3& p) {
        Vector3 out;
        TransformPoint(out, p, m);
        return out;
    });
}

Box3D Box3D::TransformRotation(const Matrix3D& m) const {
    return TransformCorners(*this, [&m](const Vector3& p) {
        Vector3 out;
        TransformVector(out, p, m);
        return out;
    });
}

void Sphere::SetFromBox(const Box3D& box) {
    centre = box.GetCenter();
    radius = Vector3::Distance(centre, box.Minimum());
}

bool Sphere::Intersects(const Sphere& other) const {
    const float r = radius + other.radius;
    return r * r >= Vector3::DistanceSquared(centre, other.centre);
}

Plane Plane::FromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 n = (b - a).Cross(c - a);
    n.SetLength(1.0f);
    Plane plane;
    plane.normal = n;
    plane.d = -n.Dot(a);
    return plane;
}

Matrix3D::Matrix3D() { std::memcpy(m, Identity().m, sizeof m); }

Matrix3D::Matrix3D(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
                   float m9, float m10, float m11, float m12, float m13, float m14, float m15)
    : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

const Matrix3D& Matrix3D::Identity() {
    static const Matrix3D identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return identity;
}

void Matrix3D::Set(const float values[16]) { std::memcpy(m, values, sizeof m); }
void Matrix3D::CopyTo(float values[16]) const { std::memcpy(values, m, sizeof m); }
void Matrix3D::SetIdentity() { *this = Identity(); }
bool Matrix3D::IsIdentity() const { return std::memcmp(m, Identity().m, sizeof m) == 0; }

void Matrix3D::SetProduct(const Matrix3D& a, const Matrix3D& b) {
    // The result is written while the operands are read, so work on copies
    // when this matrix is one of them.
    const Matrix3D ca(a);
    const Matrix3D cb(b);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m[4 * r + c] = cb.m[4 * r + 0] * ca.m[c] + cb.m[4 * r + 1] * ca.m[4 + c] +
                           cb.m[4 * r + 2] * ca.m[8 + c] + cb.m[4 * r + 3] * ca.m[12 + c];
        }
    }
}

Matrix3D Matrix3D::Product(const Matrix3D& a, const Matrix3D& b) {
    Matrix3D result;
    result.SetProduct(a, b);
    return result;
}

void Matrix3D::PreMultiply(const Matrix3D& other) { SetProduct(*this, other); }

Matrix3D Matrix3D::PreMultiplied(const Matrix3D& other) const { return Product(*this, other); }

void Matrix3D::SetTranspose(const Matrix3D& other) {
    const Matrix3D source(other);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m[4 * r + c] = source.m[4 * c + r];
    }
}

float Determinant3(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

namespace {

// The 3x3 minor of a 4x4 matrix without row `row` and column `column`.
float Minor4(const float* m, int row, int column) {
    float v[9];
    int k = 0;
    for (int r = 0; r < 4; ++r) {
        if (r == row) continue;
        for (int c = 0; c < 4; ++c) {
            if (c != column) v[k++] = m[4 * r + c];
        }
    }
    return Determinant3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

// The signed cofactor of the upper-left 3x3 at (row, column), taken with the
// rows and columns in cyclic order so that no sign is multiplied in (an exact
// zero stays +0).
float Cofactor3(const float* m, int row, int column) {
    const int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
    const int c1 = (column + 1) % 3, c2 = (column + 2) % 3;
    return m[4 * r1 + c1] * m[4 * r2 + c2] - m[4 * r1 + c2] * m[4 * r2 + c1];
}

}  // namespace

float Determinant4(const float m[16]) {
    return m[0] * Minor4(m, 0, 0) - m[1] * Minor4(m, 0, 1) + m[2] * Minor4(m, 0, 2) - m[3] * Minor4(m, 0, 3);
}

bool Matrix3D::Invert(const Matrix3D& other) {
    const Matrix3D s(other);  // this may be the source
    const float* a = s.m;
    constexpr float kThreshold = 1.1920929e-7f;
    if (a[3] == 0.0f && a[7] == 0.0f && a[11] == 0.0f && a[15] == 1.0f) {
        const float det = Determinant3(a[0], a[1], a[2], a[4], a[5], a[6], a[8], a[9], a[10]);
        if (std::fabs(det) < kThreshold) return false;
        const float inv = 1.0f / det;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                m[4 * c + r] = Cofactor3(a, r, c) * inv;
            }
        }
        m[3] = m[7] = m[11] = 0.0f;
        m[15] = 1.0f;
        m[12] = -(a[12] * m[0] + a[13] * m[4] + a[14] * m[8]);
        m[13] = -(a[12] * m[1] + a[13] * m[5] + a[14] * m[9]);
        m[14] = -(a[12] * m[2] + a[13] * m[6] + a[14] * m[10]);
        return true;
    }
    const float det = Determinant4(a);
    if (std::fabs(det) < kThreshold) return false;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float sign = ((r + c) & 1) ? -1.0f : 1.0f;
            m[4 * c + r] = sign * Minor4(a, r, c) / det;
        }
    }
    return true;
}

void Matrix3D::SetTranslation(const Vector3& v) {
    m[12] = v.x;
    m[13] = v.y;
    m[14] = v.z;
}

void Matrix3D::Translate(const Vector3& v) {
    m[12] += v.x;
    m[13] += v.y;
    m[14] += v.z;
}

void Matrix3D::SetTranslationMatrix(const Vector3& v) {
    SetIdentity();
    SetTranslation(v);
}

void Matrix3D::SetRotation(const Vector3& axisIn, float angle) {
    Vector3 axis(axisIn);
    axis.Normalize();
    float s, c;
    SinCos(angle, s, c);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    *this = Matrix3D(x * x * t + c, x * y * t + z * s, x * z * t - y * s, 0,  //
                     x * y * t - z * s, y * y * t + c, y * z * t + x * s, 0,  //
                     x * z * t + y * s, y * z * t - x * s, z * z * t + c, 0,  //
                     0, 0, 0, 1);
}

void Matrix3D::SetRotationAbout(const Vector3& axis, float angle, const Vector3& translation,
                                const Vector3& centre) {
    SetRotation(axis, angle);
    Vector3 turned;
    TransformVector(turned, centre, *this);
    SetTranslation(centre + translation - turned);
}

void Matrix3D::SetRotationEuler(float x, float y, float z) {
    float sx, cx, sy, cy, sz, cz;
    SinCos(x, sx, cx);
    SinCos(y, sy, cy);
    SinCos(z, sz, cz);
    *this = Matrix3D(sy * sx * sz + cz * cy, sz * cx, sx * cy * sz - cz * sy, 0,  //
                     sy * sx * cz - sz * cy, cz * cx, sz * sy + cz * sx * cy, 0,  //
                     sy * cx, -sx, cy * cx, 0,                                    //
                     0, 0, 0, 1);
}

void Matrix3D::SetRotationY(float angle) {
    float s, c;
    SinCos(angle, s, c);
    SetIdentity();
    m[0] = c;
    m[2] = -s;
    m[8] = s;
    m[10] = c;
}

void Matrix3D::GetEuler(float& x, float& y, float& z) const {
    y = std::atan2(m[8], m[10]);
    z = std::atan2(m[1], m[5]);
    x = std::atan2(-m[9], std::sin(y) * m[8] + std::cos(y) * m[10]);
}

void Matrix3D::Rotate(float x, float y, float z) {
    float sx, cx, sy, cy, sz, cz;
    SinCos(x, sx, cx);
    SinCos(y, sy, cy);
    SinCos(z, sz, cz);
    for (int row = 0; row < 3; ++row) {
        float* v = &m[4 * row];
        const float a = v[0], b = v[1], c = v[2];
        const float b1 = cx * b - sx * c;
        const float c1 = sx * b + cx * c;
        const float a2 = cy * a + sy * c1;
        const float c2 = -sy * a + cy * c1;
        v[0] = cz * a2 - sz * b1;
        v[1] = sz * a2 + cz * b1;
        v[2] = c2;
    }
}

void Matrix3D::SetPerspective(float fovX, float fovY, float nearPlane, float farPlane) {
    std::memset(m, 0, sizeof m);
    m[0] = 1.0f / std::tan(fovX * 0.5f);
    m[5] = 1.0f / std::tan(fovY * 0.5f);
    m[10] = farPlane / (nearPlane - farPlane);
    m[11] = -1.0f;
    m[14] = m[10] * nearPlane;
}

void Matrix3D::SetLookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    Vector3 f = eye - target;
    f.Normalize();
    Vector3 u = up - f * up.Dot(f);
    u.Normalize();
    const Vector3 s = u.Cross(f);
    *this = Matrix3D(s.x, u.x, f.x, 0,  //
                     s.y, u.y, f.y, 0,  //
                     s.z, u.z, f.z, 0,  //
                     -s.Dot(eye), -u.Dot(eye), -f.Dot(eye), 1);
}

bool Matrix3D::IsEqual(const Matrix3D& other, float tolerance) const {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(m[i] - other.m[i]) > tolerance) return false;
    }
    return true;
}

bool Matrix3D::IsEqualRotation(const Matrix3D& other, float tolerance) const {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (std::fabs(m[4 * r + c] - other.m[4 * r + c]) > tolerance) return false;
        }
    }
    return true;
}

bool Matrix3D::IsLess(const Matrix3D& other, float tolerance) const {
    for (int i = 0; i < 16; ++i) {
        const float d = m[i] - other.m[i];
        if (std::fabs(d) > tolerance) return d < 0.0f;
    }
    return false;
}

void TransformPoint(Vector3& out, const Vector3& p, const Matrix3D& m) {
    const Vector3 q(p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
                    p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
                    p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]);
    out = q;
}

void TransformVector(Vector3& out, const Vector3& v, const Matrix3D& m) {
    const Vector3 q(v.x * m.m[0] + v.y * m.m[4] + v.z * m.m[8], v.x * m.m[1] + v.y * m.m[5] + v.z * m.m[9],
                    v.x * m.m[2] + v.y * m.m[6] + v.z * m.m[10]);
    out = q;
}

void TransformPoint(Vector3& p, const Matrix3D& m) { TransformPoint(p, p, m); }
void TransformVector(Vector3& v, const Matrix3D& m) { TransformVector(v, v, m); }

bool MakeRelative(const Matrix3D& reference, Matrix3D& m) {
    Matrix3D inverse;
    if (!inverse.Invert(reference)) return false;
    // m x reference^-1: m applied first.
    m.SetProduct(inverse, m);
    return true;
}

}  // namespace Orvo
