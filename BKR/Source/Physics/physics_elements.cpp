#include "BKR/Source/Physics/physics_elements.h"

#include <algorithm>
#include <cmath>

#include "BKR/Source/Physics/physics_scene.h"

namespace Orvo {

namespace {

bool IsZeroTensor(const float (&inertia)[9]) {
    for (float v : inertia)
        if (std::fabs(v) > 0.001f) return false;
    return true;
}

void CopyTensor(const Matrix3D& m, float (&out)[9]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r * 3 + c] = m.m[r * 4 + c];
}

}  // namespace

// ---- exclusion groups and placed geometries

HavokShapeCollisionFilter::~HavokShapeCollisionFilter() {
    // Leave every group that lists this one.
    for (HavokShapeCollisionFilter* other : m_exclusions) {
        if (other == this) continue;
        auto& list = other->m_exclusions;
        for (std::size_t i = list.Size(); i-- > 0;)
            if (list[i] == this) list.EraseUnordered(list.begin() + i);
    }
}

bool HavokShapeCollisionFilter::Excludes(const HavokShapeCollisionFilter* other) const {
    return std::find(m_exclusions.begin(), m_exclusions.end(), other) != m_exclusions.end();
}

void HavokShapeCollisionFilter::AddExclusion(HavokShapeCollisionFilter* other) {
    m_exclusions.PushBack(other);
}

void HavokShapeCollisionFilter::RemoveExclusion(HavokShapeCollisionFilter* other) {
    auto* found = std::find(m_exclusions.begin(), m_exclusions.end(), other);
    if (found != m_exclusions.end()) m_exclusions.EraseUnordered(found);
}

HavokPhysicsPlacedGeometry::HavokPhysicsPlacedGeometry(std::uint32_t kind, HavokShapeCollisionFilter* group,
                                                       HavokPhysicsGeometry* geometry,
                                                       const Matrix3D& transform, std::uint32_t flags)
    : HavokShapeUserData(kind, group), m_transform(transform), m_geometry(geometry), m_flags(flags) {}

HavokPhysicsPlacedGeometry::HavokPhysicsPlacedGeometry(const HavokPhysicsPlacedGeometry& other)
    : HavokShapeUserData(other),
      m_transform(other.m_transform),
      m_geometry(other.m_geometry),
      m_flags(other.m_flags) {
    if (m_geometry) m_geometry->AddRef();
}

HavokPhysicsPlacedGeometry::~HavokPhysicsPlacedGeometry() {
    if (m_geometry) m_geometry->Release();
}

bool HavokPhysicsPlacedGeometry::GetRecord(PhysicsPlacedGeometry& out) const {
    void* geometry = nullptr;
    if (!m_geometry || m_geometry->QueryInterface(IID_PhysicsGeometry, &geometry) != 0) return false;
    out.geometry = static_cast<PhysicsGeometry*>(geometry);
    out.transform = m_transform;
    out.flags = m_flags;
    return true;
}

// ---- the kit part of scene elements

HavokPhysicsSceneElement* GetHavokSceneElement(PhysicsSceneElement* element) {
    if (!element) return nullptr;
    void* part = nullptr;
    element->QueryInterface(IID_HavokPhysicsSceneElement, &part);
    return static_cast<HavokPhysicsSceneElement*>(part);
}

void HavokPhysicsSceneElement::GetBodyTransform(Matrix3D& out) {
    out = m_body ? FromKit(m_body->GetTransform()) : m_transform;
}

void HavokPhysicsSceneElement::SetBodyTransform(const Matrix3D& transform) {
    if (!IsFiniteMatrix(transform)) return;
    if (m_body) m_body->SetTransform(ToKit(transform));
    m_transform = transform;
}

bool HavokPhysicsSceneElement::IsActive() { return m_body && m_body->IsActive(); }

physics::KitBody* HavokPhysicsSceneElement::PrepareNativeBody() {
    if (m_body) m_body->SetDamping(0.0f, 0.0f);
    return m_body.get();
}

void HavokPhysicsSceneElement::MakeDynamic() {
    if (!m_body) return;
    m_body->SetMotionType(physics::MotionType::kBoxInertia);
    m_body->Activate();
    m_body->SetQuality(4);
}

void HavokPhysicsSceneElement::MakeDynamicKeepQuality() {
    if (!m_body) return;
    m_body->SetMotionType(physics::MotionType::kBoxInertia);
    m_body->Activate();
}

void HavokPhysicsSceneElement::MakeFixed() {
    if (!m_body) return;
    m_body->SetQuality(2);
    m_body->SetLinearVelocity(physics::Vec3{});
    m_body->SetAngularVelocity(physics::Vec3{});
    m_body->SetMotionType(physics::MotionType::kFixed);
}

void HavokPhysicsSceneElement::MakeKeyframed() {
    if (m_body) m_body->SetMotionType(physics::MotionType::kKeyframed);
}

void HavokPhysicsSceneElement::EnableCollisions() {
    if (!m_body) return;
    m_body->SetFilterInfo(0);
    if (physics::KitWorld* world = m_body->GetWorld()) world->UpdateFiltering(*m_body);
}

void HavokPhysicsSceneElement::DisableCollisions() {
    if (!m_body) return;
    m_body->SetFilterInfo(1);
    if (physics::KitWorld* world = m_body->GetWorld()) world->UpdateFiltering(*m_body);
}

void HavokPhysicsSceneElement::DestroyBody() { m_body.reset(); }

bool HavokPhysicsSceneElement::CreateBody(const physics::KitBodyDesc& desc) {
    auto* scene = dynamic_cast<HavokPhysicsScene*>(m_scene);
    if (!scene) return false;
    std::unique_ptr<physics::KitBody> body = physics::KitBody::Create(desc);
    if (!body) return false;
    body->SetMotionType(physics::MotionType::kFixed);
    body->SetUserData(static_cast<HavokRigidBodyUserData*>(this));
    m_body = std::move(body);
    scene->GetNativeWorld()->AddObject(*m_body);
    return true;
}

bool HavokPhysicsSceneElement::BodyIsDynamic() const {
    if (!m_body) return false;
    const physics::MotionType motion = m_body->GetMotionType();
    return motion == physics::MotionType::kSphereInertia || motion == physics::MotionType::kBoxInertia ||
           motion == physics::MotionType::kThinBoxInertia;
}

void HavokPhysicsSceneElement::BodyApplyLinearImpulse(const Vector3& impulse) {
    if (!m_body) return;
    m_body->Activate();
    m_body->ApplyLinearImpulse(ToKit(impulse));
}

void HavokPhysicsSceneElement::BodyApplyPointImpulse(const Vector3& impulse, const Vector3& point) {
    if (!m_body) return;
    m_body->Activate();
    m_body->ApplyPointImpulse(ToKit(impulse), ToKit(point));
}

void HavokPhysicsSceneElement::BodyGetLinearVelocity(Vector3& out) const {
    out = m_body ? FromKit(m_body->GetLinearVelocity()) : Vector3();
}

void HavokPhysicsSceneElement::BodySetLinearVelocity(const Vector3& velocity) {
    if (!m_body) return;
    m_body->Activate();
    m_body->SetLinearVelocity(ToKit(velocity));
}

void HavokPhysicsSceneElement::BodyGetAngularVelocity(Vector3& out) const {
    out = m_body ? FromKit(m_body->GetAngularVelocity()) : Vector3();
}

void HavokPhysicsSceneElement::BodySetAngularVelocity(const Vector3& velocity) {
    if (!m_body) return;
    m_body->Activate();
    m_body->SetAngularVelocity(ToKit(velocity));
}

void HavokPhysicsSceneElement::BodyGetPointVelocity(Vector3& out, const Vector3& point) const {
    if (!m_body) {
        out = Vector3();
        return;
    }
    const Vector3 linear = FromKit(m_body->GetLinearVelocity());
    const Vector3 angular = FromKit(m_body->GetAngularVelocity());
    out = linear + angular.Cross(point - FromKit(m_body->GetCenterOfMassWorld()));
}

// ---- rigid elements

BaseBrickPhysicsRigidElement::~BaseBrickPhysicsRigidElement() = default;

void BaseBrickPhysicsRigidElement::QueueRebuild() {
    BaseBrickPhysicsScene* scene = GetBaseSceneElement()->m_scene;
    if (m_dirty || !scene) return;
    scene->FlagChanged(this);
}

void BaseBrickPhysicsRigidElement::AddPrimitiveElement(PhysicsPrimitiveElement* primitive,
                                                       const Matrix3D& relative) {
    auto* base = dynamic_cast<BaseBrickPhysicsPrimitiveElement*>(primitive);
    if (!base) return;
    primitive->AddRef();
    m_primitives.PushBack(base);
    primitive->SetTransform(relative);
    base->m_owner = this;
    OnPrimitiveAdded(base);
    QueueRebuild();
}

void BaseBrickPhysicsRigidElement::RemovePrimitiveElement(PhysicsPrimitiveElement* primitive) {
    auto* found = std::find(m_primitives.begin(), m_primitives.end(),
                            dynamic_cast<BaseBrickPhysicsPrimitiveElement*>(primitive));
    if (!primitive || found == m_primitives.end()) return;
    BaseBrickPhysicsPrimitiveElement* base = *found;
    OnPrimitiveRemoved(base);
    base->m_owner = nullptr;
    m_primitives.EraseUnordered(found);
    m_retired.PushBack(base);
    QueueRebuild();
}

PhysicsPrimitiveElement* BaseBrickPhysicsRigidElement::GetPrimitiveElement(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_primitives.Size()) return nullptr;
    m_primitives[static_cast<std::size_t>(index)]->AddRef();
    return m_primitives[static_cast<std::size_t>(index)];
}

void BaseBrickPhysicsRigidElement::RemoveAllPrimitives() {
    while (!m_primitives.IsEmpty()) {
        BaseBrickPhysicsPrimitiveElement* base = m_primitives.Back();
        OnPrimitiveRemoved(base);
        base->m_owner = nullptr;
        m_primitives.EraseUnordered(m_primitives.end() - 1);
        base->Release();
    }
    ReleaseRetired();
}

void BaseBrickPhysicsRigidElement::ReleaseRetired() {
    BasicArray<BaseBrickPhysicsPrimitiveElement*> retired;
    std::swap(retired, m_retired);
    for (BaseBrickPhysicsPrimitiveElement* primitive : retired) primitive->Release();
}

HavokPhysicsRigidElement::HavokPhysicsRigidElement() : HavokPhysicsSceneElement(1) {}

HavokPhysicsRigidElement::~HavokPhysicsRigidElement() = default;

std::int32_t HavokPhysicsRigidElement::QueryInterface(const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (&id == &IID_HavokPhysicsSceneElement) {
        *out = static_cast<HavokPhysicsSceneElement*>(this);
        return 0;
    }
    if (id == IID_PhysicsRigidElement)
        return AnswerInterface(out, static_cast<PhysicsRigidElement*>(this), this);
    if (id == IID_PhysicsSceneElement)
        return AnswerInterface(out, static_cast<PhysicsSceneElement*>(this), this);
    return RefuseInterface(out);
}

std::int32_t HavokPhysicsRigidElement::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) {
        RemoveAllPrimitives();
        delete this;
    }
    return count;
}

void HavokPhysicsRigidElement::DestroyBody() {
    HavokPhysicsSceneElement::DestroyBody();
    ReleaseRetired();
}

void HavokPhysicsRigidElement::RebuildBody() {
    m_dirty = false;
    if (m_primitives.IsEmpty()) {
        DestroyBody();
        return;
    }
    if (!m_body) {
        CreateRigidBody();
        ReleaseRetired();
        return;
    }
    const bool exact = m_scene && m_scene->GetExactShapes();
    PhysicsShapeList shapes;
    BasicArray<HavokPhysicsPrimitiveElement*> primitives;
    for (BaseBrickPhysicsPrimitiveElement* p : m_primitives)
        if (HavokPhysicsPrimitiveElement* kit = GetHavokPrimitive(p)) primitives.PushBack(kit);
    CollectPrimitiveShapes(primitives.Data(), primitives.Size(), nullptr, shapes, true, exact);
    m_body->SetShape(physics::KitShape::MakeList(std::move(shapes)));
    ReleaseRetired();
}

bool HavokPhysicsRigidElement::CreateRigidBody() {
    const bool exact = m_scene && m_scene->GetExactShapes();
    PhysicsShapeList shapes;
    BasicArray<HavokPhysicsPrimitiveElement*> primitives;
    for (BaseBrickPhysicsPrimitiveElement* p : m_primitives)
        if (HavokPhysicsPrimitiveElement* kit = GetHavokPrimitive(p)) primitives.PushBack(kit);
    CollectPrimitiveShapes(primitives.Data(), primitives.Size(), nullptr, shapes, true, exact);
    physics::KitBodyDesc desc;
    desc.shape = physics::KitShape::MakeList(std::move(shapes));
    desc.filterInfo = 0;
    desc.transform = ToKit(m_transform);
    desc.linearDamping = 0.1f;
    desc.angularDamping = 0.05f;
    desc.friction = 0.0f;
    desc.restitution = 0.4f;
    desc.motion = physics::MotionType::kBoxInertia;
    desc.quality = 2;
    ResolveVolumeMass(*desc.shape, 1.0f, desc);
    return CreateBody(desc);
}

void ResolveVolumeMass(const physics::KitShape& shape, float mass, physics::KitBodyDesc& desc) {
    const physics::MassProperties properties = shape.ComputeVolumeMassProperties(mass);
    desc.mass = mass;
    desc.centerOfMass = properties.centerOfMass;
    if (IsZeroTensor(properties.inertia)) {
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::copy(identity, identity + 9, desc.inertia);
    } else {
        std::copy(properties.inertia, properties.inertia + 9, desc.inertia);
    }
}

// ---- primitive elements

BaseBrickPhysicsPrimitiveElement::BaseBrickPhysicsPrimitiveElement(const PhysicsData* data) {
    if (data) m_data = *data;
}

HavokPhysicsPrimitiveElement* GetHavokPrimitive(PhysicsPrimitiveElement* primitive) {
    return dynamic_cast<HavokPhysicsPrimitiveElement*>(primitive);
}

HavokPhysicsPrimitiveElement::HavokPhysicsPrimitiveElement(const PhysicsPlacedGeometry* records,
                                                           std::uint32_t count, const PhysicsData* data)
    : BaseBrickPhysicsPrimitiveElement(data) {
    if (!records) count = 0;
    m_geometries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        m_geometries.push_back(std::make_unique<HavokPhysicsBrickPlacedGeometry>(
            this, GetHavokGeometry(records[i].geometry), records[i].transform, records[i].flags,
            PhysicsGeometryIdentifier{this, i}));
    }
}

HavokPhysicsPrimitiveElement::~HavokPhysicsPrimitiveElement() = default;

std::int32_t HavokPhysicsPrimitiveElement::QueryInterface(const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (id == IID_PhysicsPrimitiveElement)
        return AnswerInterface(out, static_cast<PhysicsPrimitiveElement*>(this), this);
    return RefuseInterface(out);
}

std::int32_t HavokPhysicsPrimitiveElement::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

void HavokPhysicsPrimitiveElement::SetGeometryFlags(std::uint32_t index, std::uint32_t flags) {
    if (index >= m_geometries.size() || m_geometries[index]->m_flags == flags) return;
    m_geometries[index]->m_flags = flags;
    if (m_owner) m_owner->QueueRebuild();
}

bool HavokPhysicsPrimitiveElement::GetGeometry(std::uint32_t index, PhysicsPlacedGeometry& out) {
    if (index >= m_geometries.size()) return false;
    return m_geometries[index]->GetRecord(out);
}

void HavokPhysicsPrimitiveElement::AddCollisionExclusion(PhysicsPrimitiveElement* other) {
    HavokPhysicsPrimitiveElement* kit = GetHavokPrimitive(other);
    if (!kit) return;
    AddExclusion(kit);
    kit->AddExclusion(this);
}

void HavokPhysicsPrimitiveElement::RemoveCollisionExclusion(PhysicsPrimitiveElement* other) {
    HavokPhysicsPrimitiveElement* kit = GetHavokPrimitive(other);
    if (!kit) return;
    RemoveExclusion(kit);
    kit->RemoveExclusion(this);
}

// ---- environment elements

HavokPhysicsEnvironmentElement::HavokPhysicsEnvironmentElement(const PhysicsPlacedGeometry* records,
                                                               std::uint32_t count, const PhysicsData* data)
    : HavokPhysicsSceneElement(5) {
    m_categoryFlags = 1;
    if (data) m_data = *data;
    if (!records) count = 0;
    m_geometries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        m_geometries.push_back(std::make_unique<HavokPhysicsPlacedGeometry>(
            0, this, GetHavokGeometry(records[i].geometry), records[i].transform, records[i].flags));
    }
}

HavokPhysicsEnvironmentElement::~HavokPhysicsEnvironmentElement() = default;

std::int32_t HavokPhysicsEnvironmentElement::QueryInterface(const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (&id == &IID_HavokPhysicsSceneElement) {
        *out = static_cast<HavokPhysicsSceneElement*>(this);
        return 0;
    }
    if (id == IID_PhysicsEnvironmentElement)
        return AnswerInterface(out, static_cast<PhysicsEnvironmentElement*>(this), this);
    if (id == IID_PhysicsSceneElement)
        return AnswerInterface(out, static_cast<PhysicsSceneElement*>(this), this);
    return RefuseInterface(out);
}

std::int32_t HavokPhysicsEnvironmentElement::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

bool HavokPhysicsEnvironmentElement::GetGeometry(std::uint32_t index, PhysicsPlacedGeometry& out) {
    if (index >= m_geometries.size()) return false;
    return m_geometries[index]->GetRecord(out);
}

bool HavokPhysicsEnvironmentElement::BuildBody() {
    m_kind = (m_categoryFlags & 2u) != 0 ? 4u : 5u;
    PhysicsShapeList shapes;
    for (auto& placed : m_geometries) {
        placed->m_kind = m_categoryFlags;
        if (placed->m_geometry)
            placed->m_geometry->AppendShapes(placed->m_transform, placed->m_flags, shapes, placed.get(),
                                             false);
    }
    std::shared_ptr<physics::KitShape> shape = physics::KitShape::MakeList(std::move(shapes));
    physics::KitBodyDesc desc;
    desc.shape = shape;
    if (!std::isfinite(m_data.mass)) return false;
    if (m_data.mass < 0.0f) {
        ResolveVolumeMass(*shape, std::fabs(m_data.mass), desc);
        m_data.mass = desc.mass;
        m_data.centerOfMass = FromKit(desc.centerOfMass);
        Matrix3D inertia;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) inertia.m[r * 4 + c] = desc.inertia[r * 3 + c];
        m_data.inertia = inertia;
    } else {
        desc.mass = m_data.mass;
        desc.centerOfMass = ToKit(m_data.centerOfMass);
        CopyTensor(m_data.inertia, desc.inertia);
    }
    desc.transform = ToKit(m_transform);
    desc.friction = 0.25f;
    desc.restitution = 0.2f;
    desc.linearDamping = 0.05f;
    if (std::fabs(m_data.mass) < 0.00001f) {
        desc.motion = physics::MotionType::kFixed;
        desc.quality = 0;
    } else {
        desc.motion = physics::MotionType::kBoxInertia;
        desc.quality = 4;
    }
    return CreateBody(desc);
}

// ---- shape builders

void CollectPrimitiveShapes(HavokPhysicsPrimitiveElement* const* primitives, std::size_t count,
                            const Matrix3D* elementTransform, PhysicsShapeList& shapes, bool useOwnTransform,
                            bool exact) {
    for (std::size_t i = 0; i < count; ++i) {
        HavokPhysicsPrimitiveElement* primitive = primitives[i];
        if (!primitive) continue;
        Matrix3D placement;
        bool placed = false;
        if (elementTransform) {
            placement = Then(primitive->GetRelativeTransform(), *elementTransform);
            placed = true;
        } else if (useOwnTransform) {
            placement = primitive->GetRelativeTransform();
            placed = true;
        }
        for (auto& geometry : primitive->GetPlacedGeometries()) {
            if (geometry->m_flags == 0 || !geometry->m_geometry) continue;
            const Matrix3D transform =
                placed ? Then(geometry->m_transform, placement) : geometry->m_transform;
            geometry->m_geometry->AppendShapes(transform, geometry->m_flags, shapes, geometry.get(), exact);
        }
    }
}

std::shared_ptr<physics::KitShape> BuildPrimitiveShape(HavokPhysicsPrimitiveElement* primitive, bool exact) {
    PhysicsShapeList shapes;
    CollectPrimitiveShapes(&primitive, 1, nullptr, shapes, false, exact);
    if (shapes.empty()) return nullptr;
    return physics::KitShape::MakeList(std::move(shapes));
}

std::shared_ptr<physics::KitShape> BuildSceneShape(BaseBrickPhysicsScene* scene, bool exact) {
    if (!scene) return nullptr;
    PhysicsShapeList shapes;
    for (BaseBrickPhysicsRigidElement* element : scene->GetRigidElements()) {
        const Matrix3D transform = element->GetBaseSceneElement()->m_transform;
        for (BaseBrickPhysicsPrimitiveElement* p : element->GetPrimitives()) {
            HavokPhysicsPrimitiveElement* primitive = GetHavokPrimitive(p);
            CollectPrimitiveShapes(&primitive, 1, &transform, shapes, false, exact);
        }
    }
    if (shapes.empty()) return nullptr;
    return physics::KitShape::MakeList(std::move(shapes));
}

}  // namespace Orvo
