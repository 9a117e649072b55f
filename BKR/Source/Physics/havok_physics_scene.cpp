#include <algorithm>
#include <cmath>

#include "BKR/Source/Physics/physics_debug_info.h"
#include "BKR/Source/Physics/physics_scene.h"

namespace Orvo {

namespace {

// The shortest step the world takes.
constexpr float kMinimumWorldStep = 0.0001f;

const HavokRigidBodyUserData* BodyData(const physics::KitObjectInfo& info) {
    return static_cast<const HavokRigidBodyUserData*>(info.userData);
}

bool IsTerrainBody(const physics::KitObjectInfo& info) {
    const HavokRigidBodyUserData* data = BodyData(info);
    return info.isEntity && data && data->m_kind == 4;
}

}  // namespace

// ---- filters

bool HavokPhysicsScene::MyCollisionFilter::IsCollisionEnabled(const physics::KitObjectInfo& a,
                                                              const physics::KitObjectInfo& b) const {
    return a.filterInfo != 1 && b.filterInfo != 1;
}

bool HavokPhysicsScene::MyCollisionFilter::IsShapeCollisionEnabled(const physics::KitShapeInfo& a,
                                                                   const physics::KitShapeInfo& b) const {
    // A body's own shape (not in a compound) meets every child.
    if (!a.hasParent || !b.hasParent) return true;
    // Shapes without our data are enabled and ungrouped.
    const auto* dataA = static_cast<const HavokShapeUserData*>(a.userData);
    const auto* dataB = static_cast<const HavokShapeUserData*>(b.userData);
    const bool enabledA = !dataA || dataA->m_enabled;
    const bool enabledB = !dataB || dataB->m_enabled;
    if (!enabledA || !enabledB) return false;
    if (dataA && dataB && dataA->m_group && dataB->m_group && dataA->m_group->Excludes(dataB->m_group))
        return false;
    return true;
}

bool HavokPhysicsScene::MyCollisionFilter::IsRayEnabled(const physics::KitObjectInfo&) const { return true; }

bool HavokPhysicsScene::TerrainCollisionFilter::IsCollisionEnabled(const physics::KitObjectInfo& a,
                                                                   const physics::KitObjectInfo& b) const {
    if (a.filterInfo == 1 || b.filterInfo == 1) return false;
    if (b.isEntity) return IsTerrainBody(b);
    if (a.isEntity) return IsTerrainBody(a);
    return false;
}

bool HavokPhysicsScene::TerrainCollisionFilter::IsShapeCollisionEnabled(const physics::KitShapeInfo&,
                                                                        const physics::KitShapeInfo&) const {
    return true;
}

bool HavokPhysicsScene::TerrainCollisionFilter::IsRayEnabled(const physics::KitObjectInfo& object) const {
    return object.filterInfo != 1 && IsTerrainBody(object);
}

// ---- construction and release

HavokPhysicsScene::HavokPhysicsScene(BrickPhysics* root, std::unique_ptr<physics::KitWorld> ownWorld,
                                     physics::KitWorld* world)
    : BaseBrickPhysicsScene(root),
      m_ownWorld(std::move(ownWorld)),
      m_world(m_ownWorld ? m_ownWorld.get() : world) {
    m_world->SetCollisionFilter(&m_collisionFilter);
    m_moveTogetherSphere = physics::KitShape::MakeSphere(0.03f);
}

HavokPhysicsScene::~HavokPhysicsScene() {
    SetListening(false);
    EndHitTest();
    ReleaseSystem(m_terrainSystem);
    ReleaseSystem(m_environmentSystem);
    if (m_world->GetCollisionFilter() == &m_collisionFilter ||
        m_world->GetCollisionFilter() == &m_terrainFilter)
        m_world->SetCollisionFilter(nullptr);
}

std::int32_t HavokPhysicsScene::Release() { return BaseBrickPhysicsScene::Release(); }

// ---- shapes, gravity, stepping

void HavokPhysicsScene::SetExactShapes(bool exact) {
    if (exact == m_exactShapes) return;
    m_exactShapes = exact;
    BeginUpdate();
    for (BaseBrickPhysicsRigidElement* element : m_rigidElements) FlagChanged(element);
    EndUpdate();
    m_world->Collide();
}

void HavokPhysicsScene::SetGravity(const Vector3& gravity) { m_world->SetGravity(ToKit(gravity)); }

void HavokPhysicsScene::StepWorld(float timeStep) {
    // A step at or below the minimum, or not a number, is the minimum.
    if (!(timeStep > kMinimumWorldStep) || !std::isfinite(timeStep)) timeStep = kMinimumWorldStep;
    m_world->Step(timeStep);
    if (m_listening) OnPostSimulation();
    BaseBrickPhysicsScene::StepWorld(timeStep);
}

// ---- contact tracking

void HavokPhysicsScene::SetListening(bool listening) {
    if (listening == m_listening) return;
    m_listening = listening;
    if (!listening) {
        m_tracked.clear();
        m_maximumPenetration = 0.0f;
    }
}

void HavokPhysicsScene::OnPostSimulation() {
    m_tracked.clear();
    m_maximumPenetration = 0.0f;
    m_world->ForEachContact([this](const physics::KitContactPoint& point) {
        // Only contacts of two entity bodies whose collisions are on.
        if (!point.objectA.isEntity || !point.objectB.isEntity) return;
        if (point.objectA.filterInfo != 0 || point.objectB.filterInfo != 0) return;
        m_tracked.push_back(TrackedContactPoint{point.position, point.normal, point.distance});
        if (point.distance < 0.0f) m_maximumPenetration = std::max(m_maximumPenetration, -point.distance);
    });
}

PhysicsSceneDebugInfo* HavokPhysicsScene::CreateDebugInfo() {
    auto* info = new SimplePhysicsSceneDebugInfo();
    const bool quiet = !m_solver;
    if (quiet) {
        SetListening(true);
        for (BaseBrickPhysicsRigidElement* element : m_rigidElements)
            element->GetBaseSceneElement()->MakeDynamicKeepQuality();
        m_world->Collide();
        OnPostSimulation();
    }
    for (const TrackedContactPoint& contact : m_tracked) {
        if (!(contact.distance < 0.0f)) continue;
        const Vector3 normal = FromKit(contact.normal);
        const Vector3 start = FromKit(contact.position) + normal * contact.distance;
        info->m_lines.PushBack(
            PhysicsSceneDebugInfo::Line{start, start + normal, Color(1.0f, 0.0f, 0.0f, 1.0f)});
    }
    if (quiet) {
        for (BaseBrickPhysicsRigidElement* element : m_rigidElements)
            element->GetBaseSceneElement()->MakeFixed();
        SetListening(false);
    }
    return info;
}

// ---- physics systems

void HavokPhysicsScene::PrepareSystem(const PhysicsSystem& system, HavokRigidBodyUserData* bodyData,
                                      HavokShapeUserData* shapeData) {
    for (const std::shared_ptr<physics::KitBody>& body : system->GetBodies()) {
        if (!body) continue;
        body->SetFilterInfo(0);
        body->SetUserData(bodyData);
        if (const auto& shape = body->GetShape()) shape->SetUserDataOfLeaves(shapeData);
        m_world->AddObject(*body);
    }
}

void HavokPhysicsScene::ReleaseSystem(PhysicsSystem& system) {
    if (!system) return;
    for (const std::shared_ptr<physics::KitBody>& body : system->GetBodies())
        if (body) m_world->RemoveObject(*body);
    system.reset();
}

void HavokPhysicsScene::SetTerrainSystem(PhysicsSystem system) {
    if (system == m_terrainSystem) return;
    ReleaseSystem(m_terrainSystem);
    if (system) PrepareSystem(system, &m_terrainBodyData, &m_terrainShapeData);
    m_terrainSystem = std::move(system);
}

void HavokPhysicsScene::SetEnvironmentSystem(PhysicsSystem system) {
    if (system == m_environmentSystem) return;
    ReleaseSystem(m_environmentSystem);
    if (system) PrepareSystem(system, &m_environmentBodyData, &m_environmentShapeData);
    m_environmentSystem = std::move(system);
}

// ---- solvers, snapshots and settling belong to the solver classes

PhysicsSnapshot* HavokPhysicsScene::CreateSnapshot(PhysicsRigidElement* const*, std::uint32_t) {
    return nullptr;
}

void HavokPhysicsScene::ApplySnapshot(HavokPhysicsSnapshot*) {}

HavokPhysicsSnapshot* HavokPhysicsScene::CreateSnapshotOfActiveElements(
    const BasicArray<ActiveSceneElement>&) {
    return nullptr;
}

MoveTogetherPhysicsSolver* HavokPhysicsScene::StartMoveTogetherSolver(
    PhysicsRigidElement*, const Vector3&, const Vector3*, const Vector3&, PhysicsRigidElement*,
    const Vector3&, const Vector3*, const Vector3&, PhysicsCollisionCallback*,
    const PhysicsGeometryIdentifier*, std::uint32_t, PhysicsSolverCallback*) {
    EndSolver(false);
    return nullptr;
}

AnchorPhysicsSolver* HavokPhysicsScene::StartAnchorSolver(AnchorPhysicsSolverCallback*) {
    EndSolver(false);
    return nullptr;
}

PhysicsSolver* HavokPhysicsScene::CreateSimulationHingeSolver(
    BaseBrickPhysicsConnectionHelper*, bool, BasicArray<ActiveSceneElement>&,
    BasicArray<BaseBrickPhysicsConnectionHelper*>&) {
    return nullptr;
}

}  // namespace Orvo
