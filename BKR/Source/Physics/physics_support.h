#pragma once
// Small helpers of the physics classes: the interlocked count that starts at
// 1, QueryInterface's answers, and the conversions between the library's
// matrices and the physics layer's placements.
#include <atomic>
#include <cstdint>

#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Physics/physics_interfaces.h"
#include "platform/physics/kit_types.h"

namespace Orvo {

class PhysicsCount {
public:
    std::int32_t Add() { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    // The new count; the caller destroys the object at 0.
    std::int32_t Remove() { return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    std::int32_t Get() const { return m_count.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> m_count{1};
};

// Stores the interface, counts it and answers 0.
inline std::int32_t AnswerInterface(void** out, void* pointer, IUnknown* counted) {
    *out = pointer;
    counted->AddRef();
    return 0;
}

inline std::int32_t RefuseInterface(void** out) {
    if (out) *out = nullptr;
    return kPhysicsFailure;
}

// The placement `first` followed by `second` (row vectors: a point goes
// through first, then second).
inline Matrix3D Then(const Matrix3D& first, const Matrix3D& second) {
    return Matrix3D::Product(second, first);
}

physics::Transform ToKit(const Matrix3D& m);
Matrix3D FromKit(const physics::Transform& t);
physics::Vec3 ToKit(const Vector3& v);
Vector3 FromKit(const physics::Vec3& v);
bool IsFiniteMatrix(const Matrix3D& m);
bool IsFiniteVector(const Vector3& v);

}  // namespace Orvo
