#pragma once
// The physics root: one object per process that starts the physics layer,
// registers threads and creates scenes, elements and geometries.
#include <cstdint>

#include "BKR/Source/Physics/physics_interfaces.h"
#include "BKR/Source/Physics/physics_support.h"
#include "platform/physics/kit_world.h"

namespace Orvo {

class BaseBrickPhysics : public BrickPhysics {
public:
    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    virtual ~BaseBrickPhysics() = default;

protected:
    PhysicsCount m_count;
};

class HavokBrickPhysics : public BaseBrickPhysics {
public:
    // The world description of scenes made without a world.
    static physics::KitWorldSettings SceneWorldSettings();
    // Whether the calling thread is registered (InitializeThread, or the
    // thread that started the physics).
    static bool IsThreadInitialized();
    // The one root, or null (for tests).
    static HavokBrickPhysics* GetInstance();

    std::int32_t Release() override;
    void InitializeThread() override;
    void ShutdownThread() override;
    PhysicsScene* CreateScene(PhysicsNativeWorld* world) override;
    PhysicsRigidElement* CreateRigidElement() override;
    PhysicsPrimitiveElement* CreatePrimitiveElement(const PhysicsPlacedGeometry* records, std::uint32_t count,
                                                    const PhysicsData* data) override;
    PhysicsEnvironmentElement* CreateEnvironmentElement(const PhysicsPlacedGeometry* records,
                                                        std::uint32_t count,
                                                        const PhysicsData* data) override;
    PhysicsGeometryBox* CreateGeometryBox(const Vector3& halfExtents) override;
    PhysicsGeometryCylinder* CreateGeometryCylinder(float radius, float halfLength) override;
    PhysicsGeometryTube* CreateGeometryTube(float, float, float) override { return nullptr; }
    PhysicsGeometrySphere* CreateGeometrySphere(float radius) override;
    PhysicsGeometryCapsule* CreateGeometryCapsule(float radius, float halfLength) override;
    PhysicsGeometryConfigable* CreateGeometryConfigable() override;
    PhysicsGeometrySampledHeightField* CreateGeometrySampledHeightField(const std::int32_t (&resolution)[2],
                                                                        const Vector3& scale,
                                                                        bool flipTriangles,
                                                                        const float* heights) override;
    PhysicsGeometry* CreateGeometryOther(std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                         std::uintptr_t) override {
        return nullptr;
    }
    PhysicsConnection* CreateConnectionOther(PhysicsRigidElement*, const Vector3&, const Vector3&,
                                             const Vector3&, PhysicsRigidElement*, const Vector3&,
                                             const Vector3&, const Vector3&) override {
        return nullptr;
    }
    PhysicsFreeConnection* CreateFreeConnection(PhysicsRigidElement* a, PhysicsRigidElement* b) override;
    PhysicsHingeConnection* CreateHingeConnection(PhysicsRigidElement* a, const Vector3& axisA,
                                                  const Vector3& referenceA, const Vector3& pivotA,
                                                  PhysicsRigidElement* b, const Vector3& axisB,
                                                  const Vector3& referenceB, const Vector3& pivotB) override;
    PhysicsConnection* CreateConnectionOfType(std::int32_t, PhysicsRigidElement*, const Vector3&,
                                              const Vector3&, const Vector3&, PhysicsRigidElement*,
                                              const Vector3&, const Vector3&, const Vector3&) override {
        return nullptr;
    }
    PhysicsBallConnection* CreateBallConnection(PhysicsRigidElement* a, const Vector3& axisA,
                                                const Vector3& referenceA, const Vector3& pivotA,
                                                PhysicsRigidElement* b, const Vector3& axisB,
                                                const Vector3& referenceB, const Vector3& pivotB) override;

private:
    friend BrickPhysics* CreateBrickPhysics(const char*, std::uint32_t);
    HavokBrickPhysics() = default;
};

}  // namespace Orvo
