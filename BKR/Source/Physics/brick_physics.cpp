#include "BKR/Source/Physics/brick_physics.h"

#include "BKR/Source/Physics/physics_connections.h"

#include <cmath>
#include <memory>
#include <mutex>

#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_geometry.h"
#include "BKR/Source/Physics/physics_scene.h"

namespace Orvo {

namespace {

// The root and the started flag change under this lock.
std::mutex& RootLock() {
    static std::mutex lock;
    return lock;
}

HavokBrickPhysics* g_root = nullptr;
bool g_started = false;
// The per-thread registration (the kit's per-thread memory context).
thread_local bool t_threadRegistered = false;

bool ValidSize(float v) { return std::isfinite(v) && v >= 0.0f; }

}  // namespace

std::int32_t BaseBrickPhysics::QueryInterface(const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (id == IID_PhysicsBrickPhysics) return AnswerInterface(out, static_cast<BrickPhysics*>(this), this);
    return RefuseInterface(out);
}

BrickPhysics* CreateBrickPhysics(const char*, std::uint32_t) {
    std::lock_guard<std::mutex> guard(RootLock());
    if (!g_started) {
        // Bullet needs no start-up of its own; the visual-debugger server
        // has no counterpart and no port is opened.
        g_started = true;
        t_threadRegistered = true;
    }
    if (g_root) {
        g_root->AddRef();
        return g_root;
    }
    g_root = new HavokBrickPhysics();
    return g_root;
}

HavokBrickPhysics* HavokBrickPhysics::GetInstance() {
    std::lock_guard<std::mutex> guard(RootLock());
    return g_root;
}

bool HavokBrickPhysics::IsThreadInitialized() { return t_threadRegistered; }

std::int32_t HavokBrickPhysics::Release() {
    std::lock_guard<std::mutex> guard(RootLock());
    const std::int32_t count = m_count.Remove();
    if (count == 0) {
        if (g_root == this) g_root = nullptr;
        g_started = false;
        t_threadRegistered = false;
        delete this;
    }
    return count;
}

void HavokBrickPhysics::InitializeThread() {
    std::lock_guard<std::mutex> guard(RootLock());
    if (g_started) t_threadRegistered = true;
}

void HavokBrickPhysics::ShutdownThread() {
    std::lock_guard<std::mutex> guard(RootLock());
    if (g_started) t_threadRegistered = false;
}

physics::KitWorldSettings HavokBrickPhysics::SceneWorldSettings() {
    physics::KitWorldSettings settings;
    settings.gravity = physics::Vec3{0.0f, 0.0f, 0.0f};
    settings.broadPhaseQuerySize = 4096;
    settings.contactRestingVelocity = 0.0f;
    settings.boundsMin = physics::Vec3{-2000.0f, -2000.0f, -2000.0f};
    settings.boundsMax = physics::Vec3{2000.0f, 2000.0f, 2000.0f};
    settings.collisionTolerance = 0.2f;
    settings.contactPointGeneration = 0;
    settings.solverTau = 1.0f;
    settings.solverDamp = 1.0f;
    settings.solverIterations = 96;
    settings.simulationType = 2;
    return settings;
}

PhysicsScene* HavokBrickPhysics::CreateScene(PhysicsNativeWorld* world) {
    if (world) return new HavokPhysicsScene(this, nullptr, world);
    auto own = std::make_unique<physics::KitWorld>(SceneWorldSettings());
    physics::KitWorld* raw = own.get();
    return new HavokPhysicsScene(this, std::move(own), raw);
}

PhysicsRigidElement* HavokBrickPhysics::CreateRigidElement() { return new HavokPhysicsRigidElement(); }

PhysicsPrimitiveElement* HavokBrickPhysics::CreatePrimitiveElement(const PhysicsPlacedGeometry* records,
                                                                   std::uint32_t count,
                                                                   const PhysicsData* data) {
    return new HavokPhysicsPrimitiveElement(records, count, data);
}

PhysicsEnvironmentElement* HavokBrickPhysics::CreateEnvironmentElement(const PhysicsPlacedGeometry* records,
                                                                       std::uint32_t count,
                                                                       const PhysicsData* data) {
    return new HavokPhysicsEnvironmentElement(records, count, data);
}

PhysicsGeometryBox* HavokBrickPhysics::CreateGeometryBox(const Vector3& halfExtents) {
    if (!ValidSize(halfExtents.x) || !ValidSize(halfExtents.y) || !ValidSize(halfExtents.z)) return nullptr;
    return new HavokPhysicsGeometryBox(halfExtents);
}

PhysicsGeometryCylinder* HavokBrickPhysics::CreateGeometryCylinder(float radius, float halfLength) {
    if (!ValidSize(radius) || !ValidSize(halfLength)) return nullptr;
    return new HavokPhysicsGeometryCylinder(radius, halfLength);
}

PhysicsGeometrySphere* HavokBrickPhysics::CreateGeometrySphere(float radius) {
    if (!ValidSize(radius)) return nullptr;
    return new HavokPhysicsGeometrySphere(radius);
}

PhysicsGeometryCapsule* HavokBrickPhysics::CreateGeometryCapsule(float radius, float halfLength) {
    if (!ValidSize(radius) || !ValidSize(halfLength)) return nullptr;
    return new HavokPhysicsGeometryCapsule(radius, halfLength);
}

PhysicsGeometryConfigable* HavokBrickPhysics::CreateGeometryConfigable() {
    return new HavokPhysicsGeometryConfigable();
}

PhysicsGeometrySampledHeightField* HavokBrickPhysics::CreateGeometrySampledHeightField(
    const std::int32_t (&resolution)[2], const Vector3& scale, bool flipTriangles, const float* heights) {
    return HavokPhysicsGeometrySampledHeightField::Create(resolution[0], resolution[1], scale, flipTriangles,
                                                          heights);
}

// A connection needs two rigid elements of this layer, both in one scene.
PhysicsFreeConnection* HavokBrickPhysics::CreateFreeConnection(PhysicsRigidElement* a,
                                                               PhysicsRigidElement* b) {
    BaseBrickPhysicsSceneElement* first = GetConnectionSceneElement(a);
    BaseBrickPhysicsSceneElement* second = GetConnectionSceneElement(b);
    if (!first || !second || first == second || !first->m_scene) return nullptr;
    return new HavokPhysicsFreeConnection(first, second);
}

PhysicsHingeConnection* HavokBrickPhysics::CreateHingeConnection(
    PhysicsRigidElement* a, const Vector3& axisA, const Vector3& referenceA, const Vector3& pivotA,
    PhysicsRigidElement* b, const Vector3& axisB, const Vector3& referenceB, const Vector3& pivotB) {
    BaseBrickPhysicsSceneElement* first = GetConnectionSceneElement(a);
    BaseBrickPhysicsSceneElement* second = GetConnectionSceneElement(b);
    if (!first || !second || first == second || !first->m_scene) return nullptr;
    auto* connection =
        new HavokPhysicsHingeConnection(first, axisA, referenceA, pivotA, second, axisB, referenceB, pivotB);
    connection->RebuildOrFlag();
    return connection;
}

PhysicsBallConnection* HavokBrickPhysics::CreateBallConnection(
    PhysicsRigidElement* a, const Vector3& axisA, const Vector3& referenceA, const Vector3& pivotA,
    PhysicsRigidElement* b, const Vector3& axisB, const Vector3& referenceB, const Vector3& pivotB) {
    BaseBrickPhysicsSceneElement* first = GetConnectionSceneElement(a);
    BaseBrickPhysicsSceneElement* second = GetConnectionSceneElement(b);
    if (!first || !second || first == second || !first->m_scene) return nullptr;
    auto* connection =
        new HavokPhysicsBallConnection(first, axisA, referenceA, pivotA, second, axisB, referenceB, pivotB);
    connection->RebuildOrFlag();
    return connection;
}

}  // namespace Orvo
