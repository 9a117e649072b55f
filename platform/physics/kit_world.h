#pragma once
// The physics layer's world, over a Bullet dynamics world: bodies come and go,
// the world steps, and queries (rays, closest points, linear casts) run
// against it. Each world has its own collision filter, contact walk and
// actions; nothing of it is process-wide. One thread at a time.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/physics/kit_filter.h"
#include "platform/physics/kit_types.h"

class btRigidBody;

namespace physics {

class KitCollidable;
class KitBody;
class KitConstraint;

// The kit's world description as far as this layer keeps it. Gravity and the
// solver iterations drive Bullet; the bounds, tolerance and the other numbers
// are kept for whoever reads them (Bullet's broadphase is unbounded).
struct KitWorldSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 10;
    float solverTau = 0.6f;
    float solverDamp = 1.0f;
    float collisionTolerance = 0.1f;
    float contactRestingVelocity = 1.0f;
    int broadPhaseQuerySize = 1024;
    Vec3 boundsMin{-1000.0f, -1000.0f, -1000.0f};
    Vec3 boundsMax{1000.0f, 1000.0f, 1000.0f};
    int contactPointGeneration = 0;
    int simulationType = 2;  // continuous; every step runs on the caller's thread
};

// One contact point of a query or of the world's contact walk: the two
// objects (the queried one first), their leaf shapes' user data, the
// distance (negative when penetrating), a point and the normal pointing from
// b towards a.
struct KitContactPoint {
    const KitCollidable* collidableA = nullptr;
    const KitCollidable* collidableB = nullptr;
    KitObjectInfo objectA;
    KitObjectInfo objectB;
    void* shapeA = nullptr;
    void* shapeB = nullptr;
    float distance = 0.0f;
    Vec3 position;
    Vec3 normal;
};

// Receives the points of a query; a collector that has seen enough sets
// done, and no further point reaches it.
class KitPointCollector {
public:
    virtual ~KitPointCollector() = default;
    virtual void AddPoint(const KitContactPoint& point) = 0;
    bool done = false;
};

struct KitRayHit {
    float fraction = 1.0f;
    const KitCollidable* collidable = nullptr;
    KitObjectInfo object;
    void* shape = nullptr;
};

// Runs on every step, before the solver (the kit's unary action).
class KitAction {
public:
    virtual ~KitAction() = default;
    virtual void Apply(float timeStep) = 0;
};

class KitWorld {
public:
    KitWorld();
    explicit KitWorld(const KitWorldSettings& settings);
    ~KitWorld();
    KitWorld(const KitWorld&) = delete;
    KitWorld& operator=(const KitWorld&) = delete;

    const KitWorldSettings& GetSettings() const;
    void SetGravity(const Vec3& gravity);
    Vec3 GetGravity() const;

    // Collision layer n (0 to 31) is filter group bit n; every layer meets every other.
    void AddBody(btRigidBody* body, std::uint32_t layer);
    void RemoveBody(btRigidBody* body);
    // After a body in the world has moved.
    void BodyMoved(btRigidBody* body);
    int GetBodyCount() const;

    // The nearest hit on the segment from → to; false when nothing is hit.
    bool CastRay(const Vec3& from, const Vec3& to, Vec3* hitPoint) const;

    // The world's filter (not owned; null lets everything collide). Changing
    // it re-runs no filtering; UpdateFiltering does that for one object.
    void SetCollisionFilter(const KitCollisionFilter* filter);
    const KitCollisionFilter* GetCollisionFilter() const;

    // Bodies of this layer. Adding one already in a world is refused.
    bool AddObject(KitCollidable& object);
    void RemoveObject(KitCollidable& object);
    void ObjectMoved(KitCollidable& object);
    // Drops the object's cached pairs so that the filter judges them again.
    void UpdateFiltering(KitCollidable& object);
    bool Contains(const KitCollidable& object) const;

    // One step of the given length (refused when not a positive finite number).
    void Step(float timeStep);
    // Finds the contacts of every pair without moving anything.
    void Collide();
    // Every contact point of the world's pairs as the last step or collision
    // pass left them.
    void ForEachContact(const std::function<void(const KitContactPoint&)>& visit) const;

    // Penetrations (distance below 0) of the object against the world; the
    // object need not be in the world, and is never reported against itself.
    void GetClosestPoints(const KitCollidable& object, KitPointCollector& collector) const;
    // Casts the object's convex leaves from its placement to the point `to`
    // (its origin's destination); each hit reaches the collector with the
    // hit fraction as its distance.
    void LinearCast(const KitCollidable& object, const Vec3& to, float allowedPenetration,
                    KitPointCollector& collector) const;
    // The nearest hit the world's filter allows; false when none.
    bool CastRay(const Vec3& from, const Vec3& to, KitRayHit& hit) const;

    // Constraints join only when both bodies are in this world; a body that
    // leaves takes its constraints out with it.
    bool AddConstraint(KitConstraint& constraint);
    void RemoveConstraint(KitConstraint& constraint);
    int GetConstraintCount() const;

    void AddAction(KitAction* action);
    void RemoveAction(KitAction* action);

private:
    void DropConstraintsOf(const btRigidBody* body);
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace physics
