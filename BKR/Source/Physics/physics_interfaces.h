#pragma once
// The brick library's physics interfaces: a family of counted interfaces
// rooted in IUnknown, each with its own 16-byte id, whose operations are
// declared in their fixed slot order (the scene, the connectivity, the kit and
// the guide call them). The brick scene sees physics only through these.
#include <cstdint>
#include <memory>

#include "BKR/Source/Bricks/uuid_version.h"
#include "BKR/Source/Connectivity/connection_types.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"

namespace physics {
class KitWorld;
class KitBodySet;
}  // namespace physics

namespace Orvo {

// QueryInterface's failure code; 0 is success.
inline constexpr std::int32_t kPhysicsFailure = static_cast<std::int32_t>(0x80004005u);

// The native world of a physics scene, and the body sets of its terrain and
// scenery: those of the physics layer, shared with the game's physics.
using PhysicsNativeWorld = physics::KitWorld;
using PhysicsSystem = std::shared_ptr<physics::KitBodySet>;
// Caller's values kept by elements: wide enough for a pointer.
using PhysicsUserData = std::uintptr_t;

class PhysicsGeometry;
class PhysicsPrimitiveElement;
class PhysicsRigidElement;
class PhysicsEnvironmentElement;
class PhysicsSceneElement;
class PhysicsScene;
class PhysicsConnection;
class PhysicsFreeConnection;
class PhysicsHingeConnection;
class PhysicsBallConnection;
class PhysicsSolver;
class PhysicsSolverCallback;
class PhysicsSnapshot;
class PhysicsSceneDebugInfo;
class AnchorPhysicsSolver;
class AnchorPhysicsSolverCallback;
class MoveTogetherPhysicsSolver;
class AnimatePhysicsSolver;
class ConnectionManipulatorPhysicsSolver;
class BaseBrickPhysicsScene;
class BaseBrickPhysicsSceneElement;
class BaseBrickPhysicsConnectionHelper;
class HavokPhysicsSnapshot;
struct ActiveSceneElement;

// Interface ids.
extern const Uuid IID_PhysicsBrickPhysics;
extern const Uuid IID_PhysicsScene;
extern const Uuid IID_PhysicsSceneElement;
extern const Uuid IID_PhysicsRigidElement;
extern const Uuid IID_PhysicsEnvironmentElement;
extern const Uuid IID_PhysicsPrimitiveElement;
extern const Uuid IID_PhysicsGeometry;
extern const Uuid IID_PhysicsGeometryBox;
extern const Uuid IID_PhysicsGeometrySphere;
extern const Uuid IID_PhysicsGeometryCapsule;
extern const Uuid IID_PhysicsGeometryCylinder;
extern const Uuid IID_PhysicsGeometryConfigable;
extern const Uuid IID_PhysicsGeometrySampledHeightField;
extern const Uuid IID_PhysicsGeometryTube;
extern const Uuid IID_HavokPhysicsGeometry;
extern const Uuid IID_PhysicsConnection;
extern const Uuid IID_PhysicsFreeConnection;
extern const Uuid IID_PhysicsHingeConnection;
extern const Uuid IID_PhysicsBallConnection;
extern const Uuid IID_PhysicsSlidingConnection;
extern const Uuid IID_PhysicsSnapshot;
extern const Uuid IID_PhysicsSceneDebugInfo;
extern const Uuid IID_PhysicsSolver;
extern const Uuid IID_AnchorPhysicsSolver;
extern const Uuid IID_AnchorPhysicsSolverAnchor;
extern const Uuid IID_MoveTogetherPhysicsSolver;
extern const Uuid IID_AnimatePhysicsSolver;
extern const Uuid IID_ConnectionManipulatorPhysicsSolver;
extern const Uuid IID_PhysicsSolverCallback;
// The component-object IUnknown id, 00000000-0000-0000-C000-000000000046.
extern const Uuid IID_ComUnknown;
// The private kit element id: recognised by identity (pass this object).
extern const Uuid IID_HavokPhysicsSceneElement;

class IUnknown {
public:
    // 0 with the interface stored and counted, or kPhysicsFailure with null stored.
    virtual std::int32_t QueryInterface(const Uuid& id, void** out) = 0;
    virtual std::int32_t AddRef() = 0;
    virtual std::int32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// Inertia tensor (upper 3x3 used), centre of mass, mass (negative: derive the
// centre and tensor from the shapes' volume, with the absolute value as the
// mass) and one word carried along.
struct PhysicsData {
    Matrix3D inertia;
    Vector3 centerOfMass;
    float mass = 1.0f;
    std::uint32_t extra = 0;
};

// A geometry placed into an element: flags 0 leave it out of a primitive's
// body; for a configurable geometry the flags name the configuration.
struct PhysicsPlacedGeometry {
    PhysicsGeometry* geometry = nullptr;
    Matrix3D transform;
    std::uint32_t flags = 0;
};

// One brick shape: its primitive element and the geometry's index in it.
struct PhysicsGeometryIdentifier {
    PhysicsPrimitiveElement* primitive = nullptr;
    std::uint32_t index = 0;
};

// Judges a contact between two brick shapes: 0 blocks; any other value is
// harmless (1 a connection's, 2 not judged).
class PhysicsCollisionCallback {
public:
    virtual std::int32_t OnContact(const PhysicsGeometryIdentifier& a,
                                   const PhysicsGeometryIdentifier& b) = 0;

protected:
    ~PhysicsCollisionCallback() = default;
};

class PhysicsProgressCallback {
public:
    // false ends the insertion test.
    virtual bool OnProgress(std::uint32_t index, std::uint32_t count) = 0;

protected:
    ~PhysicsProgressCallback() = default;
};

class PhysicsGeometry : public IUnknown {
public:
    // 0 sphere, 1 box, 2 capsule, 3 cylinder, 4 tube, 5 configable, 7 sampled height field.
    virtual std::int32_t GetType() = 0;
};

class PhysicsGeometryBox : public PhysicsGeometry {
public:
    virtual void GetHalfExtents(Vector3& out) = 0;
};

class PhysicsGeometrySphere : public PhysicsGeometry {
public:
    virtual float GetRadius() = 0;
};

class PhysicsGeometryCapsule : public PhysicsGeometry {
public:
    virtual float GetRadius() = 0;
    virtual float GetHalfLength() = 0;
};

class PhysicsGeometryCylinder : public PhysicsGeometry {
public:
    virtual float GetRadius() = 0;
    virtual float GetHalfLength() = 0;
};

class PhysicsGeometryTube : public PhysicsGeometry {
public:
    virtual float GetOuterRadius() = 0;
    virtual float GetInnerRadius() = 0;
    virtual float GetHalfLength() = 0;
};

class PhysicsGeometryConfigable : public PhysicsGeometry {
public:
    // A geometry and its placement inside the compound.
    struct CompoundRecord {
        PhysicsGeometry* geometry = nullptr;
        Matrix3D transform;
    };
    virtual bool SetConfiguration(std::uint32_t number, const CompoundRecord* records,
                                  std::uint32_t count) = 0;
    virtual std::uint32_t GetConfigurationCount() = 0;
    virtual std::uint32_t GetGeometryCount(std::uint32_t number) = 0;
    virtual bool GetGeometry(std::uint32_t number, std::uint32_t index, CompoundRecord& out) = 0;
};

class PhysicsGeometrySampledHeightField : public PhysicsGeometry {
public:
    virtual void GetResolution(std::int32_t& x, std::int32_t& z) = 0;
    virtual void GetScale(Vector3& out) = 0;
    virtual bool GetTriangleFlip() = 0;
    virtual float GetHeight(const std::int32_t& x, const std::int32_t& z) = 0;
};

class PhysicsSceneElement : public IUnknown {
public:
    virtual BaseBrickPhysicsScene* GetScene() = 0;
    virtual void GetTransform(Matrix3D& out) = 0;
    virtual PhysicsData* GetPhysicsData() = 0;
    virtual bool IsDynamic() = 0;
    virtual void ApplyLinearImpulse(const Vector3& impulse) = 0;
    virtual void ApplyPointImpulse(const Vector3& impulse, const Vector3& point) = 0;
    virtual void GetLinearVelocity(Vector3& out) = 0;
    virtual void SetLinearVelocity(const Vector3& velocity) = 0;
    virtual void GetAngularVelocity(Vector3& out) = 0;
    virtual void SetAngularVelocity(const Vector3& velocity) = 0;
    virtual void GetPointVelocity(Vector3& out, const Vector3& point) = 0;
    virtual PhysicsUserData GetUserData() = 0;
    virtual void SetUserData(PhysicsUserData value) = 0;
};

class PhysicsRigidElement : public PhysicsSceneElement {
public:
    virtual void AddPrimitiveElement(PhysicsPrimitiveElement* primitive, const Matrix3D& relative) = 0;
    virtual void RemovePrimitiveElement(PhysicsPrimitiveElement* primitive) = 0;
    virtual std::int32_t GetPrimitiveElementCount() = 0;
    // Counted; null for an index out of range.
    virtual PhysicsPrimitiveElement* GetPrimitiveElement(std::int32_t index) = 0;
};

class PhysicsEnvironmentElement : public PhysicsSceneElement {
public:
    virtual std::uint32_t GetCategoryFlags() = 0;
    virtual std::uint32_t GetGeometryCount() = 0;
    virtual bool GetGeometry(std::uint32_t index, PhysicsPlacedGeometry& out) = 0;
};

class PhysicsPrimitiveElement : public IUnknown {
public:
    virtual PhysicsRigidElement* GetRigidElement() = 0;
    virtual Matrix3D* GetTransformPointer() = 0;
    virtual void SetGeometryFlags(std::uint32_t index, std::uint32_t flags) = 0;
    virtual std::uint32_t GetGeometryCount() = 0;
    virtual bool GetGeometry(std::uint32_t index, PhysicsPlacedGeometry& out) = 0;
    virtual PhysicsData* GetPhysicsData() = 0;
    virtual PhysicsUserData GetUserData() = 0;
    virtual void SetUserData(PhysicsUserData value) = 0;
    virtual void AddCollisionExclusion(PhysicsPrimitiveElement* other) = 0;
    virtual void RemoveCollisionExclusion(PhysicsPrimitiveElement* other) = 0;
    virtual void SetTransform(const Matrix3D& transform) = 0;
};

// Connections (free, hinge, ball) are built over these interfaces.
class PhysicsConnection : public IUnknown {
public:
    // 1 free, 2 hinge, 3 ball.
    virtual std::int32_t GetType() = 0;
    virtual PhysicsRigidElement* GetElement(bool firstSide) = 0;
    virtual void GetFrame(bool firstSide, bool inWorld, Vector3* axis, Vector3* reference,
                          Vector3* pivot) = 0;
    virtual void SetFrames(PhysicsRigidElement* a, const Vector3& axisA, const Vector3& referenceA,
                           const Vector3& pivotA, PhysicsRigidElement* b, const Vector3& axisB,
                           const Vector3& referenceB, const Vector3& pivotB) = 0;
    virtual std::uint32_t AddAttributes(const ConnectionAttributes& attributes) = 0;
    virtual void RemoveAttributes(std::uint32_t handle) = 0;
};

class PhysicsFreeConnection : public PhysicsConnection {};

class PhysicsHingeConnection : public PhysicsConnection {
public:
    virtual bool SetAngle(bool firstSide, float angle) = 0;
    virtual bool Rotate(bool firstSide, float delta) = 0;
    virtual float GetAngle() = 0;
    virtual bool SetPositionMotor(float target, float tau, float maximumForce) = 0;
    virtual bool SetVelocityMotor(float velocity, float maximumForce) = 0;
    virtual bool SetFriction(float a, float b, float maximumTorque) = 0;
};

class PhysicsBallConnection : public PhysicsConnection {
public:
    // The kit class answers false and does nothing.
    virtual bool SetLimits(float a, float b, float c, float d) = 0;
    virtual bool Rotate(bool firstSide, float angle, const Vector3& axis) = 0;
    virtual void GetAngles(float& a, float& b, float& c) = 0;
};

class PhysicsSolver : public IUnknown {
public:
    virtual BaseBrickPhysicsScene* GetScene() = 0;
    virtual PhysicsSolverCallback* GetCallback() = 0;
};

class PhysicsSolverCallback : public IUnknown {
public:
    virtual void OnSolverStarted(PhysicsSolver* solver) = 0;
    virtual void OnSolverEnding(bool& accept) = 0;
    virtual void OnSolverEnded(bool& accept) = 0;
    virtual void OnSolverStep(float timeStep) = 0;
};

class AnchorPhysicsSolver : public PhysicsSolver {};
class MoveTogetherPhysicsSolver : public PhysicsSolver {};

class AnimatePhysicsSolver : public PhysicsSolver {
public:
    virtual void SetGravity(const Vector3& gravity) = 0;
};

class ConnectionManipulatorPhysicsSolver : public PhysicsSolver {
public:
    virtual std::int32_t GetMovedRigidElementCount() = 0;
    virtual PhysicsRigidElement* GetMovedRigidElement(std::int32_t index) = 0;
};

class PhysicsSnapshot : public IUnknown {
public:
    virtual void Capture() = 0;
    virtual std::int32_t GetCount() = 0;
    virtual PhysicsRigidElement* GetElement(std::int32_t index) = 0;
    virtual void Clear() = 0;
};

class PhysicsSceneDebugInfo : public IUnknown {
public:
    struct Point {
        Vector3 position;
        Color color;
    };
    struct Line {
        Vector3 start;
        Vector3 end;
        Color color;
    };
    struct Triangle {
        Vector3 vertices[3];
        Vector3 normals[3];
        Color color;
    };
    virtual std::uint32_t GetPointCount() = 0;
    virtual const Point* GetPoints() = 0;
    virtual std::uint32_t GetLineCount() = 0;
    virtual const Line* GetLines() = 0;
    virtual std::uint32_t GetTriangleCount() = 0;
    virtual const Triangle* GetTriangles() = 0;
};

class PhysicsScene : public IUnknown {
public:
    virtual PhysicsNativeWorld* GetNativeWorld() = 0;
    virtual PhysicsSceneDebugInfo* CreateDebugInfo() = 0;
    virtual void SetExactShapes(bool exact) = 0;
    virtual bool BeginUpdate() = 0;
    virtual bool EndUpdate() = 0;
    virtual void AddRigidElement(PhysicsRigidElement* element, const Matrix3D& transform) = 0;
    virtual std::int32_t RemoveRigidElement(PhysicsRigidElement* element) = 0;
    virtual std::int32_t GetRigidElementCount() = 0;
    virtual PhysicsRigidElement* GetRigidElement(std::int32_t index) = 0;
    virtual bool TestInsertPrimitiveElements(std::uint32_t count, PhysicsPrimitiveElement* const* primitives,
                                             const Matrix3D* const* transforms,
                                             PhysicsCollisionCallback* callback,
                                             PhysicsProgressCallback* progress) = 0;
    virtual bool TestInsertScene(PhysicsScene* other, const Matrix3D& transform,
                                 PhysicsCollisionCallback* callback) = 0;
    virtual bool BeginHitTest(PhysicsScene* other) = 0;
    virtual bool HitTest(const Matrix3D& transform, PhysicsCollisionCallback* callback) = 0;
    virtual bool EndHitTest() = 0;
    virtual bool CastToTerrain(const Matrix3D& from, const Vector3& to, float& distance, bool rayOnly) = 0;
    virtual bool CastPrimitiveElement(PhysicsPrimitiveElement* primitive, const Vector3& to,
                                      PhysicsCollisionCallback* callback) = 0;
    virtual PhysicsSnapshot* CreateSnapshot(PhysicsRigidElement* const* elements, std::uint32_t count) = 0;
    virtual void RestoreSnapshot(PhysicsSnapshot* snapshot) = 0;
    virtual MoveTogetherPhysicsSolver* StartMoveTogetherSolver(
        PhysicsRigidElement* a, const Vector3& axisA, const Vector3* referenceA, const Vector3& pointA,
        PhysicsRigidElement* b, const Vector3& axisB, const Vector3* referenceB, const Vector3& pointB,
        PhysicsCollisionCallback* collisionCallback, const PhysicsGeometryIdentifier* ignored,
        std::uint32_t ignoredCount, PhysicsSolverCallback* callback) = 0;
    virtual AnchorPhysicsSolver* StartAnchorSolver(AnchorPhysicsSolverCallback* callback) = 0;
    virtual AnimatePhysicsSolver* StartAnimateSolver(PhysicsSceneElement* const* elements,
                                                     std::uint32_t count, const Vector3* gravity) = 0;
    virtual std::int32_t StepSolver(float timeStep) = 0;
    virtual bool EndSolver(bool accept) = 0;
    virtual PhysicsSolver* GetActiveSolver() = 0;
    virtual void AddEnvironmentElement(PhysicsEnvironmentElement* element, const Matrix3D& transform,
                                       std::uint32_t categoryMask) = 0;
    virtual std::int32_t RemoveEnvironmentElement(PhysicsEnvironmentElement* element) = 0;
    virtual std::uint32_t GetEnvironmentElementCount(std::uint32_t mask) = 0;
    virtual PhysicsEnvironmentElement* GetEnvironmentElement(std::uint32_t index, std::uint32_t mask) = 0;
    virtual bool UpdateSolverElements(PhysicsSceneElement* const* added, std::uint32_t addedCount,
                                      PhysicsSceneElement* const* removed, std::uint32_t removedCount) = 0;
    virtual void SetEnvironmentSystem(PhysicsSystem system) = 0;
    virtual PhysicsSystem GetEnvironmentSystem() = 0;
    virtual void SetTerrainSystem(PhysicsSystem system) = 0;
    virtual PhysicsSystem GetTerrainSystem() = 0;
    virtual void SetGravity(const Vector3& gravity) = 0;
    virtual bool HasPenetrations(const BasicArray<ActiveSceneElement>& records) = 0;
    virtual void ApplySnapshot(HavokPhysicsSnapshot* snapshot) = 0;
    virtual HavokPhysicsSnapshot* CreateSnapshotOfActiveElements(
        const BasicArray<ActiveSceneElement>& records) = 0;
    virtual void StepWorld(float timeStep) = 0;
    virtual PhysicsSolver* CreateManualHingeSolver(BaseBrickPhysicsConnectionHelper* connection,
                                                   bool movingSide, BasicArray<ActiveSceneElement>& records,
                                                   BasicArray<BaseBrickPhysicsConnectionHelper*>& group) = 0;
    virtual PhysicsSolver* CreateSimulationHingeSolver(
        BaseBrickPhysicsConnectionHelper* connection, bool movingSide,
        BasicArray<ActiveSceneElement>& records, BasicArray<BaseBrickPhysicsConnectionHelper*>& group) = 0;
    virtual PhysicsSolver* CreateAnimateSolver(const BasicArray<BaseBrickPhysicsSceneElement*>& elements) = 0;
};

class BrickPhysics : public IUnknown {
public:
    virtual void InitializeThread() = 0;
    virtual void ShutdownThread() = 0;
    // A null world makes a new one; a given world is used as it is (the
    // caller keeps it alive while the scene lives).
    virtual PhysicsScene* CreateScene(PhysicsNativeWorld* world) = 0;
    virtual PhysicsRigidElement* CreateRigidElement() = 0;
    virtual PhysicsPrimitiveElement* CreatePrimitiveElement(const PhysicsPlacedGeometry* records,
                                                            std::uint32_t count, const PhysicsData* data) = 0;
    virtual PhysicsEnvironmentElement* CreateEnvironmentElement(const PhysicsPlacedGeometry* records,
                                                                std::uint32_t count,
                                                                const PhysicsData* data) = 0;
    virtual PhysicsGeometryBox* CreateGeometryBox(const Vector3& halfExtents) = 0;
    virtual PhysicsGeometryCylinder* CreateGeometryCylinder(float radius, float halfLength) = 0;
    virtual PhysicsGeometryTube* CreateGeometryTube(float outerRadius, float innerRadius,
                                                    float halfLength) = 0;
    virtual PhysicsGeometrySphere* CreateGeometrySphere(float radius) = 0;
    virtual PhysicsGeometryCapsule* CreateGeometryCapsule(float radius, float halfLength) = 0;
    virtual PhysicsGeometryConfigable* CreateGeometryConfigable() = 0;
    virtual PhysicsGeometrySampledHeightField* CreateGeometrySampledHeightField(
        const std::int32_t (&resolution)[2], const Vector3& scale, bool flipTriangles,
        const float* heights) = 0;
    virtual PhysicsGeometry* CreateGeometryOther(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c,
                                                 std::uintptr_t d) = 0;
    virtual PhysicsConnection* CreateConnectionOther(PhysicsRigidElement* a, const Vector3& axisA,
                                                     const Vector3& referenceA, const Vector3& pivotA,
                                                     PhysicsRigidElement* b, const Vector3& axisB,
                                                     const Vector3& referenceB, const Vector3& pivotB) = 0;
    virtual PhysicsFreeConnection* CreateFreeConnection(PhysicsRigidElement* a, PhysicsRigidElement* b) = 0;
    virtual PhysicsHingeConnection* CreateHingeConnection(PhysicsRigidElement* a, const Vector3& axisA,
                                                          const Vector3& referenceA, const Vector3& pivotA,
                                                          PhysicsRigidElement* b, const Vector3& axisB,
                                                          const Vector3& referenceB,
                                                          const Vector3& pivotB) = 0;
    virtual PhysicsConnection* CreateConnectionOfType(std::int32_t type, PhysicsRigidElement* a,
                                                      const Vector3& axisA, const Vector3& referenceA,
                                                      const Vector3& pivotA, PhysicsRigidElement* b,
                                                      const Vector3& axisB, const Vector3& referenceB,
                                                      const Vector3& pivotB) = 0;
    virtual PhysicsBallConnection* CreateBallConnection(PhysicsRigidElement* a, const Vector3& axisA,
                                                        const Vector3& referenceA, const Vector3& pivotA,
                                                        PhysicsRigidElement* b, const Vector3& axisB,
                                                        const Vector3& referenceB, const Vector3& pivotB) = 0;
};

// The process's physics root, or null when the physics cannot start. The
// settings text is not read by this backend.
BrickPhysics* CreateBrickPhysics(const char* settings = nullptr, std::uint32_t length = 0);

}  // namespace Orvo
