#pragma once
// The physics scene elements: rigid elements (one kit body each, made of the
// shapes of their primitive elements), primitive elements (placed geometries
// with a transform relative to their rigid element) and environment elements
// (scenery with a body of its own); the user-data records through which kit
// bodies and shapes lead back to them; and the shape builders.
#include <cstdint>
#include <memory>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Physics/physics_geometry.h"
#include "BKR/Source/Physics/physics_interfaces.h"
#include "BKR/Source/Physics/physics_support.h"
#include "platform/physics/kit_body.h"

namespace Orvo {

class BaseBrickPhysicsPrimitiveElement;
class HavokPhysicsPrimitiveElement;

// What a kit body's user data points at. Kinds: 1 rigid element, 2 test
// body, 3 move-together hinge body, 4 terrain, 5 environment.
class HavokRigidBodyUserData {
public:
    explicit HavokRigidBodyUserData(std::uint32_t kind) : m_kind(kind) {}
    virtual ~HavokRigidBodyUserData() = default;
    std::uint32_t m_kind;
};

// An exclusion group: shapes whose groups list each other do not collide.
// The list grows as needed; a group that goes away leaves the lists of the
// groups it lists.
class HavokShapeCollisionFilter {
public:
    HavokShapeCollisionFilter() = default;
    HavokShapeCollisionFilter(const HavokShapeCollisionFilter&) = delete;
    HavokShapeCollisionFilter& operator=(const HavokShapeCollisionFilter&) = delete;
    virtual ~HavokShapeCollisionFilter();

    bool Excludes(const HavokShapeCollisionFilter* other) const;
    void AddExclusion(HavokShapeCollisionFilter* other);
    // Removes one entry of other, when listed.
    void RemoveExclusion(HavokShapeCollisionFilter* other);
    std::size_t GetExclusionCount() const { return m_exclusions.Size(); }

private:
    BasicArray<HavokShapeCollisionFilter*> m_exclusions;
};

// What a kit shape's user data points at. Kinds: 0 brick shapes, 1 the
// environment system's, 2 the terrain system's; an environment element's
// shapes carry its category flags.
class HavokShapeUserData {
public:
    HavokShapeUserData(std::uint32_t kind, HavokShapeCollisionFilter* group) : m_kind(kind), m_group(group) {}
    virtual ~HavokShapeUserData() = default;
    std::uint32_t m_kind;
    bool m_enabled = true;
    HavokShapeCollisionFilter* m_group;
};

// One geometry placed into an element (counts its geometry's kit part).
class HavokPhysicsPlacedGeometry : public HavokShapeUserData {
public:
    HavokPhysicsPlacedGeometry(std::uint32_t kind, HavokShapeCollisionFilter* group,
                               HavokPhysicsGeometry* geometry, const Matrix3D& transform,
                               std::uint32_t flags);
    HavokPhysicsPlacedGeometry(const HavokPhysicsPlacedGeometry& other);
    HavokPhysicsPlacedGeometry& operator=(const HavokPhysicsPlacedGeometry&) = delete;
    ~HavokPhysicsPlacedGeometry() override;
    // Fills the interface record (geometry counted); false when the geometry
    // has no interface.
    bool GetRecord(PhysicsPlacedGeometry& out) const;

    Matrix3D m_transform;
    HavokPhysicsGeometry* m_geometry;
    std::uint32_t m_flags;
};

// A brick shape's placed geometry: it names its primitive and index.
class HavokPhysicsBrickPlacedGeometry : public HavokPhysicsPlacedGeometry {
public:
    HavokPhysicsBrickPlacedGeometry(HavokShapeCollisionFilter* group, HavokPhysicsGeometry* geometry,
                                    const Matrix3D& transform, std::uint32_t flags,
                                    const PhysicsGeometryIdentifier& id)
        : HavokPhysicsPlacedGeometry(0, group, geometry, transform, flags), m_id(id) {}
    PhysicsGeometryIdentifier m_id;
};

// The part of rigid and environment elements that the scene, connections
// and solvers work with.
class BaseBrickPhysicsSceneElement {
public:
    BaseBrickPhysicsSceneElement() = default;
    BaseBrickPhysicsSceneElement(const BaseBrickPhysicsSceneElement&) = delete;
    BaseBrickPhysicsSceneElement& operator=(const BaseBrickPhysicsSceneElement&) = delete;

    virtual PhysicsSceneElement* GetSceneElement() = 0;
    virtual PhysicsRigidElement* GetRigidElement() = 0;
    virtual PhysicsEnvironmentElement* GetEnvironmentElement() = 0;
    // The body's present transform (the recorded one when there is no body).
    // (The table's GetTransform and SetTransform; named apart from the
    // element interface's GetTransform, which copies the recorded one.)
    virtual void GetBodyTransform(Matrix3D& out) = 0;
    // Moves the body and records the transform.
    virtual void SetBodyTransform(const Matrix3D& transform) = 0;
    virtual bool IsActive() = 0;
    virtual physics::KitBody* PrepareNativeBody() = 0;
    virtual void MakeDynamic() = 0;
    virtual void MakeDynamicKeepQuality() = 0;
    virtual void MakeFixed() = 0;
    virtual void MakeKeyframed() = 0;
    virtual void EnableCollisions() = 0;
    virtual void DisableCollisions() = 0;
    virtual void DestroyBody() = 0;
    virtual ~BaseBrickPhysicsSceneElement() = default;

    std::int32_t m_visited = 0;
    BaseBrickPhysicsScene* m_scene = nullptr;
    PhysicsUserData m_userData = 0;
    PhysicsData m_data;
    BasicArray<BaseBrickPhysicsConnectionHelper*> m_connections;
    Matrix3D m_transform;
    std::uint32_t m_categoryFlags = 0;
};

// The kit part: the body. Operations on an element without a body do nothing
// and answer zero.
class HavokPhysicsSceneElement : public BaseBrickPhysicsSceneElement, public HavokRigidBodyUserData {
public:
    explicit HavokPhysicsSceneElement(std::uint32_t kind) : HavokRigidBodyUserData(kind) {}
    void GetBodyTransform(Matrix3D& out) override;
    void SetBodyTransform(const Matrix3D& transform) override;
    bool IsActive() override;
    physics::KitBody* PrepareNativeBody() override;
    void MakeDynamic() override;
    void MakeDynamicKeepQuality() override;
    void MakeFixed() override;
    void MakeKeyframed() override;
    void EnableCollisions() override;
    void DisableCollisions() override;
    void DestroyBody() override;

    physics::KitBody* GetBody() const { return m_body.get(); }
    // Creates the body from a description: it starts fixed, carries this
    // element's user data and enters the scene's world.
    bool CreateBody(const physics::KitBodyDesc& desc);

    // The public element operations, shared by rigid and environment elements.
    bool BodyIsDynamic() const;
    void BodyApplyLinearImpulse(const Vector3& impulse);
    void BodyApplyPointImpulse(const Vector3& impulse, const Vector3& point);
    void BodyGetLinearVelocity(Vector3& out) const;
    void BodySetLinearVelocity(const Vector3& velocity);
    void BodyGetAngularVelocity(Vector3& out) const;
    void BodySetAngularVelocity(const Vector3& velocity);
    void BodyGetPointVelocity(Vector3& out, const Vector3& point) const;

protected:
    std::unique_ptr<physics::KitBody> m_body;
};

// The kit part of an element interface, or null for elements of other
// implementations (through the private kit element id).
HavokPhysicsSceneElement* GetHavokSceneElement(PhysicsSceneElement* element);

class BaseBrickPhysicsRigidElement : public PhysicsRigidElement {
public:
    void AddPrimitiveElement(PhysicsPrimitiveElement* primitive, const Matrix3D& relative) override;
    void RemovePrimitiveElement(PhysicsPrimitiveElement* primitive) override;
    std::int32_t GetPrimitiveElementCount() override {
        return static_cast<std::int32_t>(m_primitives.Size());
    }
    PhysicsPrimitiveElement* GetPrimitiveElement(std::int32_t index) override;

    virtual BaseBrickPhysicsSceneElement* GetBaseSceneElement() = 0;
    virtual void OnPrimitiveAdded(BaseBrickPhysicsPrimitiveElement*) {}
    virtual void OnPrimitiveRemoved(BaseBrickPhysicsPrimitiveElement*) {}
    virtual void RebuildBody() = 0;
    virtual ~BaseBrickPhysicsRigidElement();

    // Joins the scene's rebuild list once per batch.
    void QueueRebuild();
    const BasicArray<BaseBrickPhysicsPrimitiveElement*>& GetPrimitives() const { return m_primitives; }

    bool m_dirty = false;

protected:
    PhysicsCount m_count;
    BasicArray<BaseBrickPhysicsPrimitiveElement*> m_primitives;
    // Primitives taken out whose shapes the body may still hold: kept until
    // the body is rebuilt or destroyed (their shapes point at their records).
    BasicArray<BaseBrickPhysicsPrimitiveElement*> m_retired;
    // Takes every primitive out (at the last release).
    void RemoveAllPrimitives();
    void ReleaseRetired();
};

class HavokPhysicsRigidElement : public BaseBrickPhysicsRigidElement, public HavokPhysicsSceneElement {
public:
    HavokPhysicsRigidElement();
    ~HavokPhysicsRigidElement() override;

    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;

    BaseBrickPhysicsScene* GetScene() override { return m_scene; }
    void GetTransform(Matrix3D& out) override { out = m_transform; }
    PhysicsData* GetPhysicsData() override { return &m_data; }
    bool IsDynamic() override { return BodyIsDynamic(); }
    void ApplyLinearImpulse(const Vector3& impulse) override { BodyApplyLinearImpulse(impulse); }
    void ApplyPointImpulse(const Vector3& impulse, const Vector3& point) override {
        BodyApplyPointImpulse(impulse, point);
    }
    void GetLinearVelocity(Vector3& out) override { BodyGetLinearVelocity(out); }
    void SetLinearVelocity(const Vector3& v) override { BodySetLinearVelocity(v); }
    void GetAngularVelocity(Vector3& out) override { BodyGetAngularVelocity(out); }
    void SetAngularVelocity(const Vector3& v) override { BodySetAngularVelocity(v); }
    void GetPointVelocity(Vector3& out, const Vector3& point) override { BodyGetPointVelocity(out, point); }
    PhysicsUserData GetUserData() override { return m_userData; }
    void SetUserData(PhysicsUserData value) override { m_userData = value; }

    BaseBrickPhysicsSceneElement* GetBaseSceneElement() override { return this; }
    void RebuildBody() override;
    void DestroyBody() override;

    PhysicsSceneElement* GetSceneElement() override { return this; }
    PhysicsRigidElement* GetRigidElement() override { return this; }
    PhysicsEnvironmentElement* GetEnvironmentElement() override { return nullptr; }

private:
    bool CreateRigidBody();
};

class BaseBrickPhysicsPrimitiveElement : public PhysicsPrimitiveElement {
public:
    explicit BaseBrickPhysicsPrimitiveElement(const PhysicsData* data);
    PhysicsRigidElement* GetRigidElement() override { return m_owner; }
    PhysicsData* GetPhysicsData() override { return &m_data; }
    PhysicsUserData GetUserData() override { return m_userData; }
    void SetUserData(PhysicsUserData value) override { m_userData = value; }
    virtual ~BaseBrickPhysicsPrimitiveElement() = default;

    BaseBrickPhysicsRigidElement* m_owner = nullptr;

protected:
    PhysicsCount m_count;
    PhysicsUserData m_userData = 0;
    PhysicsData m_data;
};

class HavokPhysicsPrimitiveElement : public BaseBrickPhysicsPrimitiveElement,
                                     public HavokShapeCollisionFilter {
public:
    HavokPhysicsPrimitiveElement(const PhysicsPlacedGeometry* records, std::uint32_t count,
                                 const PhysicsData* data);
    ~HavokPhysicsPrimitiveElement() override;

    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;

    Matrix3D* GetTransformPointer() override { return &m_relative; }
    void SetGeometryFlags(std::uint32_t index, std::uint32_t flags) override;
    std::uint32_t GetGeometryCount() override { return static_cast<std::uint32_t>(m_geometries.size()); }
    bool GetGeometry(std::uint32_t index, PhysicsPlacedGeometry& out) override;
    void AddCollisionExclusion(PhysicsPrimitiveElement* other) override;
    void RemoveCollisionExclusion(PhysicsPrimitiveElement* other) override;
    void SetTransform(const Matrix3D& transform) override { m_relative = transform; }

    const Matrix3D& GetRelativeTransform() const { return m_relative; }
    std::vector<std::unique_ptr<HavokPhysicsBrickPlacedGeometry>>& GetPlacedGeometries() {
        return m_geometries;
    }

private:
    Matrix3D m_relative;
    // Each record stays where it is: kit shapes point at it.
    std::vector<std::unique_ptr<HavokPhysicsBrickPlacedGeometry>> m_geometries;
};

// The kit part of a primitive interface; null for other implementations.
HavokPhysicsPrimitiveElement* GetHavokPrimitive(PhysicsPrimitiveElement* primitive);

class BaseBrickPhysicsEnvironmentElement : public PhysicsEnvironmentElement {
public:
    virtual BaseBrickPhysicsSceneElement* GetBaseSceneElement() = 0;
    // Builds and adds the body; false when it cannot.
    virtual bool BuildBody() = 0;
    virtual ~BaseBrickPhysicsEnvironmentElement() = default;

protected:
    PhysicsCount m_count;
};

class HavokPhysicsEnvironmentElement : public BaseBrickPhysicsEnvironmentElement,
                                       public HavokPhysicsSceneElement,
                                       public HavokShapeCollisionFilter {
public:
    HavokPhysicsEnvironmentElement(const PhysicsPlacedGeometry* records, std::uint32_t count,
                                   const PhysicsData* data);
    ~HavokPhysicsEnvironmentElement() override;

    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;

    BaseBrickPhysicsScene* GetScene() override { return m_scene; }
    void GetTransform(Matrix3D& out) override { out = m_transform; }
    PhysicsData* GetPhysicsData() override { return &m_data; }
    bool IsDynamic() override { return BodyIsDynamic(); }
    void ApplyLinearImpulse(const Vector3& impulse) override { BodyApplyLinearImpulse(impulse); }
    void ApplyPointImpulse(const Vector3& impulse, const Vector3& point) override {
        BodyApplyPointImpulse(impulse, point);
    }
    void GetLinearVelocity(Vector3& out) override { BodyGetLinearVelocity(out); }
    void SetLinearVelocity(const Vector3& v) override { BodySetLinearVelocity(v); }
    void GetAngularVelocity(Vector3& out) override { BodyGetAngularVelocity(out); }
    void SetAngularVelocity(const Vector3& v) override { BodySetAngularVelocity(v); }
    void GetPointVelocity(Vector3& out, const Vector3& point) override { BodyGetPointVelocity(out, point); }
    PhysicsUserData GetUserData() override { return m_userData; }
    void SetUserData(PhysicsUserData value) override { m_userData = value; }

    std::uint32_t GetCategoryFlags() override { return m_categoryFlags; }
    std::uint32_t GetGeometryCount() override { return static_cast<std::uint32_t>(m_geometries.size()); }
    bool GetGeometry(std::uint32_t index, PhysicsPlacedGeometry& out) override;

    BaseBrickPhysicsSceneElement* GetBaseSceneElement() override { return this; }
    bool BuildBody() override;

    PhysicsSceneElement* GetSceneElement() override { return this; }
    PhysicsRigidElement* GetRigidElement() override { return nullptr; }
    PhysicsEnvironmentElement* GetEnvironmentElement() override { return this; }

private:
    std::vector<std::unique_ptr<HavokPhysicsPlacedGeometry>> m_geometries;
};

// Shape builders. Placements: the element transform (when given) after the
// primitive's relative transform, or the relative transform alone (when
// useOwnTransform), or none.
void CollectPrimitiveShapes(HavokPhysicsPrimitiveElement* const* primitives, std::size_t count,
                            const Matrix3D* elementTransform, PhysicsShapeList& shapes, bool useOwnTransform,
                            bool exact);
// One primitive in its own frame; null when it has no enabled geometry.
std::shared_ptr<physics::KitShape> BuildPrimitiveShape(HavokPhysicsPrimitiveElement* primitive, bool exact);
// Every rigid element of a scene at its recorded transform; null when the
// scene gives no shape.
std::shared_ptr<physics::KitShape> BuildSceneShape(BaseBrickPhysicsScene* scene, bool exact);
// The mass properties of a shape for a mass: identity inertia when the
// derived tensor is zero within 0.001.
void ResolveVolumeMass(const physics::KitShape& shape, float mass, physics::KitBodyDesc& desc);

}  // namespace Orvo
