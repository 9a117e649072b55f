#pragma once
// Objects of a physics-layer world: rigid bodies with motion types and mass
// properties, and phantoms (shapes placed for queries only). Each carries a
// filter info word (the world's filter reads it) and a user-data word.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/kit_filter.h"
#include "platform/physics/kit_shape.h"
#include "platform/physics/kit_types.h"

class btCollisionObject;
class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace physics {

class KitWorld;

// The kit's motion-type numbers.
enum class MotionType : std::uint8_t {
    kSphereInertia = 2,
    kBoxInertia = 3,
    kKeyframed = 4,
    kFixed = 5,
    kThinBoxInertia = 6,
};

class KitCollidable {
public:
    virtual ~KitCollidable();
    KitCollidable(const KitCollidable&) = delete;
    KitCollidable& operator=(const KitCollidable&) = delete;

    std::uint32_t GetFilterInfo() const { return m_filterInfo; }
    // Takes effect for new pairs; a world refreshes an object's pairs with
    // KitWorld::UpdateFiltering.
    void SetFilterInfo(std::uint32_t info) { m_filterInfo = info; }
    void* GetUserData() const { return m_userData; }
    void SetUserData(void* userData) { m_userData = userData; }
    virtual bool IsEntity() const = 0;

    const std::shared_ptr<KitShape>& GetShape() const { return m_shape; }
    KitWorld* GetWorld() const { return m_world; }
    Transform GetTransform() const;
    virtual void SetTransform(const Transform& transform);

    btCollisionObject* GetNativeObject() const { return m_object; }
    // The collidable whose native object this is; null for objects made
    // without this layer.
    static KitCollidable* FromNative(const btCollisionObject* object);
    KitObjectInfo GetInfo() const;
    static KitObjectInfo InfoOf(const btCollisionObject* object);

protected:
    KitCollidable() = default;
    void Attach(btCollisionObject* object);
    // The shape as the native object holds it (around the centre of mass).
    btCollisionShape* MakeNativeShape();

    std::shared_ptr<KitShape> m_shape;
    std::unique_ptr<btCompoundShape> m_offsetShape;  // places the shape around the centre of mass
    Vec3 m_centerOfMass;
    btCollisionObject* m_object = nullptr;
    KitWorld* m_world = nullptr;
    std::uint32_t m_filterInfo = 0;
    void* m_userData = nullptr;

    friend class KitWorld;
};

// Everything a new body needs. Inertia is a row-major 3x3 tensor about the
// centre of mass (its diagonal is used).
struct KitBodyDesc {
    std::shared_ptr<KitShape> shape;
    Transform transform;
    float mass = 1.0f;
    Vec3 centerOfMass;
    float inertia[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float friction = 0.5f;
    float restitution = 0.4f;
    MotionType motion = MotionType::kBoxInertia;
    int quality = 0;
    std::uint32_t filterInfo = 0;
};

class KitBody : public KitCollidable {
public:
    // Null without a shape or with non-finite values.
    static std::unique_ptr<KitBody> Create(const KitBodyDesc& desc);
    ~KitBody() override;

    bool IsEntity() const override { return true; }
    void SetTransform(const Transform& transform) override;

    MotionType GetMotionType() const { return m_motion; }
    void SetMotionType(MotionType motion);
    int GetQuality() const { return m_quality; }
    void SetQuality(int quality) { m_quality = quality; }
    float GetMass() const { return m_mass; }
    Vec3 GetCenterOfMassLocal() const { return m_centerOfMass; }
    Vec3 GetCenterOfMassWorld() const;
    // Replaces the shape; mass properties stay.
    void SetShape(std::shared_ptr<KitShape> shape);

    void Activate();
    bool IsActive() const;
    Vec3 GetLinearVelocity() const;
    Vec3 GetAngularVelocity() const;
    void SetLinearVelocity(const Vec3& v);
    void SetAngularVelocity(const Vec3& v);
    void ApplyLinearImpulse(const Vec3& impulse);
    void ApplyPointImpulse(const Vec3& impulse, const Vec3& worldPoint);
    void SetDamping(float linear, float angular);

    btRigidBody* GetNativeBody() const { return m_body.get(); }

private:
    KitBody() = default;
    void ApplyMotion();

    std::unique_ptr<btRigidBody> m_body;
    MotionType m_motion = MotionType::kBoxInertia;
    int m_quality = 0;
    float m_mass = 1.0f;
    Vec3 m_inertia{1.0f, 1.0f, 1.0f};
};

// A shape placed for queries: it never takes part in the simulation.
class KitPhantom : public KitCollidable {
public:
    static std::unique_ptr<KitPhantom> Create(std::shared_ptr<KitShape> shape, const Transform& transform);
    ~KitPhantom() override;
    bool IsEntity() const override { return false; }

private:
    KitPhantom() = default;
    std::unique_ptr<btCollisionObject> m_native;
};

// A set of bodies handed around as one (terrain or scenery): the kit's
// physics system.
class KitBodySet {
public:
    void Add(std::shared_ptr<KitBody> body) { m_bodies.push_back(std::move(body)); }
    const std::vector<std::shared_ptr<KitBody>>& GetBodies() const { return m_bodies; }

private:
    std::vector<std::shared_ptr<KitBody>> m_bodies;
};

}  // namespace physics
