#pragma once
// The physics scene: rigid and environment elements, change batches that
// rebuild bodies once, the active solver and its stepping protocol (the
// generic BaseBrickPhysicsScene), and the kit layer's HavokPhysicsScene with
// its world, filters, contact tracking, systems and queries.
#include <cstdint>
#include <memory>
#include <vector>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Physics/physics_elements.h"
#include "BKR/Source/Physics/physics_interfaces.h"
#include "BKR/Source/Physics/physics_solver_base.h"
#include "BKR/Source/Physics/physics_support.h"
#include "platform/physics/kit_body.h"
#include "platform/physics/kit_filter.h"
#include "platform/physics/kit_world.h"

namespace Orvo {

class BaseBrickPhysicsScene : public PhysicsScene {
public:
    explicit BaseBrickPhysicsScene(BrickPhysics* root);

    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override { return m_count.Add(); }
    std::int32_t Release() override;

    bool BeginUpdate() override;
    bool EndUpdate() override;
    void AddRigidElement(PhysicsRigidElement* element, const Matrix3D& transform) override;
    std::int32_t RemoveRigidElement(PhysicsRigidElement* element) override;
    std::int32_t GetRigidElementCount() override { return static_cast<std::int32_t>(m_rigidElements.Size()); }
    PhysicsRigidElement* GetRigidElement(std::int32_t index) override;
    void RestoreSnapshot(PhysicsSnapshot* snapshot) override;
    AnimatePhysicsSolver* StartAnimateSolver(PhysicsSceneElement* const* elements, std::uint32_t count,
                                             const Vector3* gravity) override;
    std::int32_t StepSolver(float timeStep) override;
    bool EndSolver(bool accept) override;
    PhysicsSolver* GetActiveSolver() override;
    void AddEnvironmentElement(PhysicsEnvironmentElement* element, const Matrix3D& transform,
                               std::uint32_t categoryMask) override;
    std::int32_t RemoveEnvironmentElement(PhysicsEnvironmentElement* element) override;
    std::uint32_t GetEnvironmentElementCount(std::uint32_t mask) override;
    PhysicsEnvironmentElement* GetEnvironmentElement(std::uint32_t index, std::uint32_t mask) override;
    bool UpdateSolverElements(PhysicsSceneElement* const* added, std::uint32_t addedCount,
                              PhysicsSceneElement* const* removed, std::uint32_t removedCount) override;
    void StepWorld(float timeStep) override;
    PhysicsSolver* CreateManualHingeSolver(BaseBrickPhysicsConnectionHelper* connection, bool movingSide,
                                           BasicArray<ActiveSceneElement>& records,
                                           BasicArray<BaseBrickPhysicsConnectionHelper*>& group) override;
    PhysicsSolver* CreateAnimateSolver(const BasicArray<BaseBrickPhysicsSceneElement*>& elements) override;
    virtual ~BaseBrickPhysicsScene();

    // Operations the other physics classes use.
    void AttachElement(BaseBrickPhysicsSceneElement* element, const Matrix3D& transform);
    void DetachElement(BaseBrickPhysicsSceneElement* element);
    void FlagChanged(BaseBrickPhysicsRigidElement* element);
    void FlagChanged(BaseBrickPhysicsConnectionHelper* helper);
    void RegisterConnectionHelper(BaseBrickPhysicsConnectionHelper* helper);
    void UnregisterConnectionHelper(BaseBrickPhysicsConnectionHelper* helper);
    bool IsBatchOpen() const { return m_changeDepth != 0; }
    bool SolverTakesConnection(BaseBrickPhysicsConnectionHelper* helper);
    // The new solver becomes the active one (counted), begins, and its
    // callback hears of it.
    void InstallSolver(BaseBrickPhysicsSimulationSolver* solver);
    void BeginQuietBatch() { ++m_changeDepth; }
    void EndQuietBatch() { CloseBatch(false); }
    // Each attached element := move followed by its recorded transform.
    void ApplyMove(BasicArray<TransformedElement>& elements, const Matrix3D& move);

    // The connections that move with C when its element M moves (C first,
    // then every connection of a loop through the group) and one record per
    // element of them, with every element hanging from a record attached to
    // it. Explicit stacks: chains of any length are safe.
    void CollectMovingGroup(BaseBrickPhysicsConnectionHelper* connection,
                            BaseBrickPhysicsSceneElement* moving,
                            BasicArray<BaseBrickPhysicsConnectionHelper*>& group,
                            BasicArray<ActiveSceneElement>& records);

    bool GetExactShapes() const { return m_exactShapes; }
    std::uint32_t GetSolverStepCount() const { return m_solverSteps; }
    const BasicArray<BaseBrickPhysicsRigidElement*>& GetRigidElements() const { return m_rigidElements; }
    const BasicArray<BaseBrickPhysicsConnectionHelper*>& GetConnectionHelpers() const {
        return m_connections;
    }
    std::uint32_t GetUpdateDepth() const { return m_updateDepth; }

protected:
    // The element's body leaves the world (the kit layer's part).
    void CloseBatch(bool notify);
    // Ends the solver, then empties the element lists (the last release).
    void ReleaseContent();

    PhysicsCount m_count;
    BrickPhysics* m_root;
    BasicArray<BaseBrickPhysicsRigidElement*> m_rigidElements;
    BasicArray<BaseBrickPhysicsSceneElement*> m_environmentElements;
    BasicArray<BaseBrickPhysicsConnectionHelper*> m_connections;
    RefPointer<BaseBrickPhysicsSimulationSolver> m_solver;
    std::uint32_t m_solverSteps = 0;
    bool m_exactShapes = false;
    std::uint32_t m_updateDepth = 0;
    std::uint32_t m_changeDepth = 0;
    BasicArray<BaseBrickPhysicsRigidElement*> m_changedElements;
    BasicArray<BaseBrickPhysicsConnectionHelper*> m_changedConnections;
};

class HavokPhysicsScene : public BaseBrickPhysicsScene {
public:
    // A contact between two entity bodies, followed while listening.
    struct TrackedContactPoint {
        physics::Vec3 position;
        physics::Vec3 normal;
        float distance = 0.0f;
    };

    // The world's filter in normal operation.
    class MyCollisionFilter : public physics::KitCollisionFilter {
    public:
        bool IsCollisionEnabled(const physics::KitObjectInfo& a,
                                const physics::KitObjectInfo& b) const override;
        bool IsShapeCollisionEnabled(const physics::KitShapeInfo& a,
                                     const physics::KitShapeInfo& b) const override;
        bool IsRayEnabled(const physics::KitObjectInfo& object) const override;
    };
    // The world's filter during terrain casts: only terrain bodies.
    class TerrainCollisionFilter : public physics::KitCollisionFilter {
    public:
        bool IsCollisionEnabled(const physics::KitObjectInfo& a,
                                const physics::KitObjectInfo& b) const override;
        bool IsShapeCollisionEnabled(const physics::KitShapeInfo& a,
                                     const physics::KitShapeInfo& b) const override;
        bool IsRayEnabled(const physics::KitObjectInfo& object) const override;
    };

    // A world made for the scene (owned), or one given (borrowed).
    HavokPhysicsScene(BrickPhysics* root, std::unique_ptr<physics::KitWorld> ownWorld,
                      physics::KitWorld* world);
    ~HavokPhysicsScene() override;
    std::int32_t Release() override;

    PhysicsNativeWorld* GetNativeWorld() override { return m_world; }
    PhysicsSceneDebugInfo* CreateDebugInfo() override;
    void SetExactShapes(bool exact) override;
    bool TestInsertPrimitiveElements(std::uint32_t count, PhysicsPrimitiveElement* const* primitives,
                                     const Matrix3D* const* transforms, PhysicsCollisionCallback* callback,
                                     PhysicsProgressCallback* progress) override;
    bool TestInsertScene(PhysicsScene* other, const Matrix3D& transform,
                         PhysicsCollisionCallback* callback) override;
    bool BeginHitTest(PhysicsScene* other) override;
    bool HitTest(const Matrix3D& transform, PhysicsCollisionCallback* callback) override;
    bool EndHitTest() override;
    bool CastToTerrain(const Matrix3D& from, const Vector3& to, float& distance, bool rayOnly) override;
    bool CastPrimitiveElement(PhysicsPrimitiveElement* primitive, const Vector3& to,
                              PhysicsCollisionCallback* callback) override;
    PhysicsSnapshot* CreateSnapshot(PhysicsRigidElement* const* elements, std::uint32_t count) override;
    MoveTogetherPhysicsSolver* StartMoveTogetherSolver(
        PhysicsRigidElement* a, const Vector3& axisA, const Vector3* referenceA, const Vector3& pointA,
        PhysicsRigidElement* b, const Vector3& axisB, const Vector3* referenceB, const Vector3& pointB,
        PhysicsCollisionCallback* collisionCallback, const PhysicsGeometryIdentifier* ignored,
        std::uint32_t ignoredCount, PhysicsSolverCallback* callback) override;
    AnchorPhysicsSolver* StartAnchorSolver(AnchorPhysicsSolverCallback* callback) override;
    void SetEnvironmentSystem(PhysicsSystem system) override;
    PhysicsSystem GetEnvironmentSystem() override { return m_environmentSystem; }
    void SetTerrainSystem(PhysicsSystem system) override;
    PhysicsSystem GetTerrainSystem() override { return m_terrainSystem; }
    void SetGravity(const Vector3& gravity) override;
    bool HasPenetrations(const BasicArray<ActiveSceneElement>& records) override;
    void ApplySnapshot(HavokPhysicsSnapshot* snapshot) override;
    HavokPhysicsSnapshot* CreateSnapshotOfActiveElements(
        const BasicArray<ActiveSceneElement>& records) override;
    void StepWorld(float timeStep) override;
    PhysicsSolver* CreateSimulationHingeSolver(BaseBrickPhysicsConnectionHelper* connection, bool movingSide,
                                               BasicArray<ActiveSceneElement>& records,
                                               BasicArray<BaseBrickPhysicsConnectionHelper*>& group) override;

    // Contact tracking: while listening, the contacts of entity bodies are
    // followed after every step.
    void SetListening(bool listening);
    bool IsListening() const { return m_listening; }
    float GetMaximumPenetration() const { return m_maximumPenetration; }
    const std::vector<TrackedContactPoint>& GetTrackedContacts() const { return m_tracked; }
    const std::shared_ptr<physics::KitShape>& GetMoveTogetherSphere() const { return m_moveTogetherSphere; }
    bool HasHitTestPhantom() const { return m_phantom != nullptr; }

private:
    // After every world step while listening.
    void OnPostSimulation();
    void PrepareSystem(const PhysicsSystem& system, HavokRigidBodyUserData* bodyData,
                       HavokShapeUserData* shapeData);
    void ReleaseSystem(PhysicsSystem& system);
    bool QueryBlocking(const physics::KitCollidable& object, PhysicsCollisionCallback* callback,
                       float threshold);

    std::unique_ptr<physics::KitWorld> m_ownWorld;
    physics::KitWorld* m_world;
    std::unique_ptr<physics::KitPhantom> m_phantom;
    // The scene the phantom was built from, held while the phantom lives
    // (its shapes point at that scene's primitives).
    PhysicsScene* m_hitTestScene = nullptr;
    HavokRigidBodyUserData m_testBodyData{2};
    PhysicsSystem m_terrainSystem;
    HavokShapeCollisionFilter m_terrainGroup;
    HavokShapeUserData m_terrainShapeData{2, &m_terrainGroup};
    HavokRigidBodyUserData m_terrainBodyData{4};
    PhysicsSystem m_environmentSystem;
    HavokShapeCollisionFilter m_environmentGroup;
    HavokShapeUserData m_environmentShapeData{1, &m_environmentGroup};
    HavokRigidBodyUserData m_environmentBodyData{5};
    bool m_listening = false;
    std::shared_ptr<physics::KitShape> m_moveTogetherSphere;
    std::vector<TrackedContactPoint> m_tracked;
    float m_maximumPenetration = 0.0f;
    MyCollisionFilter m_collisionFilter;
    TerrainCollisionFilter m_terrainFilter;
};

// Thresholds of the blocking-contact collector (contact distances).
inline constexpr float kInsertPenetrationThreshold = -0.0198f;
inline constexpr float kSolverPenetrationThreshold = -0.00495f;

}  // namespace Orvo
