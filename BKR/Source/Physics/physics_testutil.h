#pragma once
// Helpers of the physics tests: a started root, counted pointers for the
// physics interfaces, and bricks made of boxes.
#include <cstdint>
#include <utility>

#include "BKR/Source/Physics/physics_interfaces.h"

namespace Orvo::physics_test {

// Holds one reference of a physics interface and releases it.
template <class T>
class Held {
public:
    Held() = default;
    explicit Held(T* object) : m_object(object) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Held(Held&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~Held() {
        if (m_object) m_object->Release();
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

// A translation matrix.
Matrix3D At(float x, float y, float z);

// A primitive of one box geometry (half extents) at the origin, flags 1.
PhysicsPrimitiveElement* MakeBoxPrimitive(BrickPhysics* root, const Vector3& halfExtents);

// A rigid element holding one box primitive, added to the scene at the
// transform inside one update; the scene holds the element.
PhysicsRigidElement* AddBoxBrick(BrickPhysics* root, PhysicsScene* scene, const Vector3& halfExtents,
                                 const Matrix3D& transform, PhysicsPrimitiveElement** primitiveOut = nullptr);

// A collision callback that answers a fixed verdict and counts its calls.
class FixedVerdict : public PhysicsCollisionCallback {
public:
    explicit FixedVerdict(std::int32_t verdict) : m_verdict(verdict) {}
    std::int32_t OnContact(const PhysicsGeometryIdentifier& a, const PhysicsGeometryIdentifier& b) override {
        ++calls;
        lastA = a;
        lastB = b;
        return m_verdict;
    }
    int calls = 0;
    PhysicsGeometryIdentifier lastA;
    PhysicsGeometryIdentifier lastB;

private:
    std::int32_t m_verdict;
};

}  // namespace Orvo::physics_test
