#pragma once
// What the physics scene needs of its solvers and connections: the stepped
// simulation callback, the solver base with the hooks the scene calls while a
// solver is active, the records of moved elements, and the connection
// helper's part that the scene's change batches rebuild.
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Physics/physics_interfaces.h"

namespace Orvo {

class BaseBrickPhysicsRigidElement;

// A connection between two rigid elements as the scene sees it: flagged
// while it waits in a change batch, then rebuilt.
class BaseBrickPhysicsConnectionHelper {
public:
    virtual ~BaseBrickPhysicsConnectionHelper() = default;
    // Builds the kit constraint again.
    virtual void Rebuild() = 0;
    bool m_changed = false;
};

// Everything a scene or a solver steps.
class BaseBrickPhysicsSimulationCallback {
public:
    explicit BaseBrickPhysicsSimulationCallback(BaseBrickPhysicsScene* scene) : m_scene(scene) {}
    virtual void Begin() {}
    virtual void End(bool& /*accept*/) {}
    // 0 go on, 1 finished and succeeded, 2 finished and failed.
    virtual std::int32_t Step(float timeStep) = 0;
    virtual ~BaseBrickPhysicsSimulationCallback() = default;

    BaseBrickPhysicsScene* m_scene;
};

// The base of every solver: counted through Object (AddRef and Release answer
// -1), holding its client callback.
class BaseBrickPhysicsSimulationSolver : public BaseBrickPhysicsSimulationCallback,
                                         public virtual Object,
                                         public PhysicsSolver {
public:
    BaseBrickPhysicsSimulationSolver(BaseBrickPhysicsScene* scene, PhysicsSolverCallback* callback);
    ~BaseBrickPhysicsSimulationSolver() override;

    std::int32_t QueryInterface(const Uuid& id, void** out) override;
    std::int32_t AddRef() override;
    std::int32_t Release() override;
    BaseBrickPhysicsScene* GetScene() override { return m_scene; }
    PhysicsSolverCallback* GetCallback() override { return m_callback; }

    virtual void OnBeginUpdate() {}
    virtual void OnEndUpdate(BasicArray<BaseBrickPhysicsRigidElement*>& /*elements*/,
                             BasicArray<BaseBrickPhysicsConnectionHelper*>& /*connections*/) {}
    virtual void OnElementAdded(PhysicsRigidElement* /*element*/, const Matrix3D& /*transform*/) {}
    virtual void OnElementRemoved(PhysicsRigidElement* /*element*/) {}
    virtual void OnEnvironmentElementAdded(PhysicsEnvironmentElement* /*element*/,
                                           const Matrix3D& /*transform*/, std::uint32_t /*mask*/) {}
    virtual void OnEnvironmentElementRemoved(PhysicsEnvironmentElement* /*element*/) {}
    virtual void CaptureState() {}
    virtual bool AddConnectionHelper(BaseBrickPhysicsConnectionHelper* /*helper*/) { return false; }
    virtual bool UpdateElements(PhysicsSceneElement* const* /*added*/, std::uint32_t /*addedCount*/,
                                PhysicsSceneElement* const* /*removed*/, std::uint32_t /*removedCount*/) {
        return false;
    }
    virtual PhysicsSolver* FindConnectionManipulator(BaseBrickPhysicsConnectionHelper* /*helper*/,
                                                     bool /*movingSide*/, bool /*simulate*/) {
        return nullptr;
    }

protected:
    PhysicsSolverCallback* m_callback;
};

// An element with a saved transform.
struct TransformedElement {
    TransformedElement() = default;
    // The identity, or with capture the element's recorded placement.
    TransformedElement(BaseBrickPhysicsSceneElement* element, bool capture);
    BaseBrickPhysicsSceneElement* element = nullptr;
    Matrix3D transform;
};

// A moved element, the elements carried along with it, and the damping the
// move-together solver keeps while it runs.
struct ActiveSceneElement {
    BaseBrickPhysicsSceneElement* element = nullptr;
    Matrix3D transform;
    BasicArray<TransformedElement> attached;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
};

}  // namespace Orvo
