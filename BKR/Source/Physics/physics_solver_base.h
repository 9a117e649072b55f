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
class BaseBrickPhysicsSceneElement;

// The tolerances every CheckConstraint is judged by: squared pivot distances,
// absolute axis cosines, and the torn answers tolerated in a row. Results:
// 0 holds, 1 not yet, 2 torn.
struct ConstraintTolerances {
    float nearDistance = 0.0009f;
    float farDistance = 0.0625f;
    float nearCosine = 0.9999f;
    float farCosine = 0.9848f;
    std::uint32_t patience = 0;
};

// The part common to every connection between two elements (and to the
// spring helpers and the move-together hinge): the two sides' frames, the
// registrations with the scene and both elements, and the change flag the
// scene's batches use.
class BaseBrickPhysicsConnectionHelper {
public:
    // Registers with the first element's scene and both elements (neither
    // counted). Frames are (axis, reference, pivot) per side.
    BaseBrickPhysicsConnectionHelper(BaseBrickPhysicsSceneElement* first, const Vector3& axisA,
                                     const Vector3& referenceA, const Vector3& pivotA,
                                     BaseBrickPhysicsSceneElement* second, const Vector3& axisB,
                                     const Vector3& referenceB, const Vector3& pivotB);
    BaseBrickPhysicsConnectionHelper(const BaseBrickPhysicsConnectionHelper&) = delete;
    BaseBrickPhysicsConnectionHelper& operator=(const BaseBrickPhysicsConnectionHelper&) = delete;

    // 1 free, 2 hinge, 3 ball.
    virtual std::int32_t GetType() = 0;
    virtual BaseBrickPhysicsConnectionHelper* GetConstraintOwner() { return nullptr; }
    virtual bool HasConstraint() { return false; }
    virtual bool HasSprings() { return false; }
    virtual std::int32_t CheckConstraint(const ConstraintTolerances& /*tolerances*/) { return 0; }
    // Builds the kit constraints again.
    virtual bool Rebuild() { return true; }
    virtual void RemoveConstraint() {}
    virtual void ApplyMotor() {}
    virtual void ReleaseSolverControl() { m_solverControlled = false; }
    virtual ~BaseBrickPhysicsConnectionHelper();

    // Takes the constraints down and leaves both elements and the scene.
    void Detach();
    // The cached answer, else asks the scene's active solver.
    bool IsSolverControlled();
    bool IsInBatch() const;
    // Enters the scene's changed list once.
    void FlagChanged();
    // Leaves both elements' lists; then joins the given ones.
    void Rebind(BaseBrickPhysicsSceneElement* first, BaseBrickPhysicsSceneElement* second);
    // Rebuilds at once, or flags the change when the scene's batch is open.
    void RebuildOrFlag();

    // The shared checks: distances (ball) and distances with axes (hinge).
    std::int32_t CheckPivots(const ConstraintTolerances& tolerances);
    std::int32_t CheckPivotsAndAxes(const ConstraintTolerances& tolerances);

    std::int32_t m_visited = 0;
    std::uint32_t m_tornCount = 0;
    BaseBrickPhysicsSceneElement* m_first = nullptr;
    BaseBrickPhysicsSceneElement* m_second = nullptr;
    BaseBrickPhysicsScene* m_scene = nullptr;
    Vector3 m_axisA;
    Vector3 m_axisB;
    Vector3 m_pivotA;
    Vector3 m_pivotB;
    Vector3 m_referenceA;
    Vector3 m_referenceB;
    bool m_changed = false;
    bool m_solverControlled = false;

private:
    std::int32_t CountTorn(const ConstraintTolerances& tolerances);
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

// Every record's element, then each of its attached elements, takes its
// body's present transform as its recorded placement.
void RefreshActiveElementPlacements(BasicArray<ActiveSceneElement>& records);
// False as soon as a record's element or an attached one is still active.
bool AreActiveElementsAtRest(const BasicArray<ActiveSceneElement>& records);

}  // namespace Orvo
