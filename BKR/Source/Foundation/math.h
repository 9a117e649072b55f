#pragma once
// The brick library's single-precision value types: colours, vectors, integer
// grid vectors and rectangles, boxes, spheres, planes and the 4x4 matrix.
// Matrices take row vectors on their left (p' = p x M) and keep the
// translation in elements 12-14; a product A x B applies A first.
#include <cstdint>

namespace Orvo {

// Near-zero tests, vector ordering and the geometric queries.
inline constexpr float Epsilon = 1e-5f;
// The tolerance of the equality forms that take none.
inline constexpr float DefaultTolerance = 1e-5f;
inline constexpr float Pi = 3.14159274f;
inline constexpr float LargestFloat = 3.4028235e38f;

// |a - b| < tolerance.
bool IsEqual(float a, float b, float tolerance);
// a - b < -tolerance.
bool IsLess(float a, float b, float tolerance);
// a - b > tolerance.
bool IsGreater(float a, float b, float tolerance);
// b < a + tolerance.
bool IsGreaterOrEqual(float a, float b, float tolerance);
// b when b >= a (or either is not a number), else a.
float Max(float a, float b);
// b when b <= a (or either is not a number), else a.
float Min(float a, float b);
void SinCos(float angle, float& s, float& c);
// 0 above 0.99999, pi below -0.99999, else the arc cosine.
float SafeAcos(float x);
// x rounded to the nearest multiple of step, halves away from zero; x itself
// when step is 0 or negative.
float RoundToMultiple(float x, float step);

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    Color() = default;
    Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // r, g and b from the C runtime's rand / 32767, alpha 1.
    static Color Random();
    // Each component into [0, 1]; not a number becomes 0.
    void Clamp();

    static const Color Black, White, Red, Green, Blue, Yellow, Cyan, Magenta;
};

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    Vector2() = default;
    Vector2(float vx, float vy) : x(vx), y(vy) {}
    Vector2& operator+=(const Vector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Each |difference| <= tolerance.
    bool IsEqual(const Vector2& other, float tolerance = DefaultTolerance) const;
    static float DistanceSquared(const Vector2& a, const Vector2& b);
};

struct IntVector2 {
    std::int32_t x = 0, y = 0;

    IntVector2() = default;
    IntVector2(std::int32_t vx, std::int32_t vy) : x(vx), y(vy) {}
    IntVector2& operator+=(const IntVector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    IntVector2 operator+(const IntVector2& v) const { return {x + v.x, y + v.y}; }
    IntVector2 operator*(std::int32_t s) const { return {x * s, y * s}; }
    bool operator==(const IntVector2&) const = default;
};

struct IntRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    IntRect() = default;
    IntRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
        : left(l), top(t), right(r), bottom(b) {}
    bool IsValid() const { return left < right && top < bottom; }
    void Intersect(const IntRect& other);
    bool operator==(const IntRect&) const = default;
};

struct Rect {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    Vector3() = default;
    Vector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    Vector3& operator+=(const Vector3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // The scalar added to each component.
    Vector3 operator+(float s) const { return {x + s, y + s, z + s}; }

    float Dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 Cross(const Vector3& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const;
    static float DistanceSquared(const Vector3& a, const Vector3& b) { return (a - b).LengthSquared(); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }

    // Scales to `length`; a vector of length exactly 0 stays as it is.
    void SetLength(float length);
    void Normalize() { SetLength(1.0f); }

    bool IsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
    // Each |component| < Epsilon.
    bool IsNearlyZero() const;
    // Each |difference| <= tolerance.
    bool IsEqual(const Vector3& other, float tolerance = DefaultTolerance) const;
    bool IsEqualUpToSign(const Vector3& other, float tolerance = DefaultTolerance) const;
    bool operator!=(const Vector3& other) const { return !IsEqual(other); }
    // The order of vector-keyed maps: the first of x, y, z that differs by
    // more than the tolerance decides.
    bool IsLess(const Vector3& other, float tolerance) const;

    // A unit vector perpendicular to this one: the coordinate axis of the
    // smallest component crossed with this vector.
    Vector3 Perpendicular() const;
};

inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

class Matrix3D;

struct Box3D {
    // The empty box: minimum at +largest float, maximum at -largest float.
    float minX = LargestFloat, minY = LargestFloat, minZ = LargestFloat;
    float maxX = -LargestFloat, maxY = -LargestFloat, maxZ = -LargestFloat;

    Box3D() = default;
    Box3D(float x0, float y0, float z0, float x1, float y1, float z1)
        : minX(x0), minY(y0), minZ(z0), maxX(x1), maxY(y1), maxZ(z1) {}
    // From a corner and a size.
    Box3D(const Vector3& corner, const Vector3& size)
        : Box3D(corner.x, corner.y, corner.z, corner.x + size.x, corner.y + size.y, corner.z + size.z) {}
    // From a size, with the minimum at the origin.
    explicit Box3D(const Vector3& size) : Box3D(0.0f, 0.0f, 0.0f, size.x, size.y, size.z) {}

    Vector3 Minimum() const { return {minX, minY, minZ}; }
    Vector3 Maximum() const { return {maxX, maxY, maxZ}; }
    // True when the box holds no point (a minimum above its maximum).
    bool IsEmpty() const { return minX > maxX || minY > maxY || minZ > maxZ; }
    void Translate(const Vector3& v);
    Box3D Translated(const Vector3& v) const;
    bool IsZero() const;
    Vector3 Size() const { return Maximum() - Minimum(); }
    Vector3 GetCenter() const { return Minimum() + (Maximum() - Minimum()) * 0.5f; }
    float SizeX() const { return maxX - minX; }
    float SizeZ() const { return maxZ - minZ; }
    void Extend(const Box3D& box);
    void ExtendPoint(const Vector3& p);
    // The box around the eight corners transformed as points; an empty box stays empty.
    Box3D Transform(const Matrix3D& m) const;
    // The same with the corners transformed as directions (rows 0-2 only).
    Box3D TransformRotation(const Matrix3D& m) const;
};

struct Sphere {
    Vector3 centre;
    float radius = 0.0f;

    Sphere() = default;
    Sphere(const Vector3& c, float r) : centre(c), radius(r) {}
    explicit Sphere(float r) : radius(r) {}
    void SetFromBox(const Box3D& box);
    // Touching spheres intersect.
    bool Intersects(const Sphere& other) const;
};

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float d = 0.0f;

    Plane() = default;
    Plane(float nx, float ny, float nz, float pd) : normal(nx, ny, nz), d(pd) {}
    // The normal as given (not normalised) through the point.
    Plane(const Vector3& n, const Vector3& point) : normal(n), d(-n.Dot(point)) {}
    void SetThroughPoint(const Vector3& p) { d = -normal.Dot(p); }
    // The unit normal of (b - a) x (c - a) through a; a degenerate triangle
    // gives a zero normal.
    static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c);
    // normal . p + d: a true distance only for a unit normal.
    static float Distance(const Plane& plane, const Vector3& p) { return plane.normal.Dot(p) + plane.d; }
    static Vector3 Project(const Plane& plane, const Vector3& p) {
        return p - plane.normal * Distance(plane, p);
    }
};

class Matrix3D {
public:
    float m[16];

    // The identity.
    Matrix3D();
    Matrix3D(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
             float m9, float m10, float m11, float m12, float m13, float m14, float m15);

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }

    void Set(const float values[16]);
    void CopyTo(float values[16]) const;
    void SetIdentity();
    static const Matrix3D& Identity();
    // Bit-for-bit the identity (-0.0 differs).
    bool IsIdentity() const;

    // this = b x a: b applied first, then a. Either may be this matrix.
    void SetProduct(const Matrix3D& a, const Matrix3D& b);
    static Matrix3D Product(const Matrix3D& a, const Matrix3D& b);
    // this = m x this: m applied before the old transform.
    void PreMultiply(const Matrix3D& other);
    Matrix3D PreMultiplied(const Matrix3D& other) const;
    void SetTranspose(const Matrix3D& other);
    // The inverse of `other`; false, and this unchanged, when it is singular.
    bool Invert(const Matrix3D& other);

    void SetTranslation(const Vector3& v);
    void Translate(const Vector3& v);
    Vector3& GetTranslation() { return *reinterpret_cast<Vector3*>(&m[12]); }
    const Vector3& GetTranslation() const { return *reinterpret_cast<const Vector3*>(&m[12]); }
    void SetTranslationMatrix(const Vector3& v);
    void SetTranslationMatrix(float x, float y, float z) { SetTranslationMatrix(Vector3(x, y, z)); }

    // Turns by +angle about the (normalised) axis.
    void SetRotation(const Vector3& axis, float angle);
    // p -> (p - centre) x R + centre + translation.
    void SetRotationAbout(const Vector3& axis, float angle, const Vector3& translation,
                          const Vector3& centre);
    // About z by z, then about x by x, then about y by y.
    void SetRotationEuler(float x, float y, float z);
    void SetRotationY(float angle);
    void GetEuler(float& x, float& y, float& z) const;
    // Turns rows 0-2 about the world axes (x, then y, then z).
    void Rotate(float x, float y, float z);
    void RotateX(float angle) { Rotate(angle, 0.0f, 0.0f); }
    void RotateZ(float angle) { Rotate(0.0f, 0.0f, angle); }

    // A right-handed projection (full angles in radians): depth -near to 0, -far to 1.
    void SetPerspective(float fovX, float fovY, float nearPlane, float farPlane);
    // A right-handed view with the camera looking along -z.
    void SetLookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    bool IsEqual(const Matrix3D& other, float tolerance = DefaultTolerance) const;
    bool IsEqualRotation(const Matrix3D& other, float tolerance = DefaultTolerance) const;
    bool operator!=(const Matrix3D& other) const { return !IsEqual(other); }
    bool IsLess(const Matrix3D& other, float tolerance) const;
};

static_assert(sizeof(Matrix3D) == 64 && sizeof(Vector3) == 12 && sizeof(Box3D) == 24 && sizeof(Plane) == 16);

void TransformPoint(Vector3& out, const Vector3& p, const Matrix3D& m);
void TransformVector(Vector3& out, const Vector3& v, const Matrix3D& m);
void TransformPoint(Vector3& p, const Matrix3D& m);
void TransformVector(Vector3& v, const Matrix3D& m);
// m = m x reference^-1; false and m unchanged when the reference is singular.
bool MakeRelative(const Matrix3D& reference, Matrix3D& m);
// Nine values row by row.
float Determinant3(float a, float b, float c, float d, float e, float f, float g, float h, float i);
float Determinant4(const float m[16]);

}  // namespace Orvo
