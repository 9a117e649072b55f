#include "platform/physics/kit_world.h"

#include "platform/physics/kit_constraint.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btEmptyCollisionAlgorithm.h>
#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/kit_body.h"
#include "platform/physics/kit_native.h"

namespace physics {

namespace {

// A leaf shape takes part in shape filtering when it is a child of a
// compound; the triangles of a height field are judged with their field.
bool IsCompoundChild(const btCollisionObjectWrapper* wrap) {
    return wrap->m_parent && wrap->m_parent->getCollisionShape()->isCompound();
}

// The user data of a wrapped shape or of the nearest shape above it that has one.
void* ShapeUserData(const btCollisionObjectWrapper* wrap) {
    for (; wrap; wrap = wrap->m_parent) {
        if (void* data = KitShape::GetNativeUserData(wrap->getCollisionShape())) return data;
    }
    return nullptr;
}

class ClosestPointsCallback : public btCollisionWorld::ContactResultCallback {
public:
    ClosestPointsCallback(const KitCollidable& object, const KitCollisionFilter* filter,
                          KitPointCollector& collector)
        : m_object(object), m_filter(filter), m_collector(collector) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == m_object.GetNativeObject()) return false;
        return !m_filter || m_filter->IsCollisionEnabled(m_object.GetInfo(), KitCollidable::InfoOf(other));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        if (m_collector.done) return 0;
        const bool swapped = wrap0->getCollisionObject() != m_object.GetNativeObject();
        const btCollisionObjectWrapper* mine = swapped ? wrap1 : wrap0;
        const btCollisionObjectWrapper* other = swapped ? wrap0 : wrap1;
        KitContactPoint point;
        point.collidableA = &m_object;
        point.collidableB = KitCollidable::FromNative(other->getCollisionObject());
        point.objectA = m_object.GetInfo();
        point.objectB = KitCollidable::InfoOf(other->getCollisionObject());
        point.shapeA = ShapeUserData(mine);
        point.shapeB = ShapeUserData(other);
        point.distance = cp.getDistance();
        point.position = FromNative(cp.getPositionWorldOnB());
        const btVector3 normal = swapped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
        point.normal = FromNative(normal);
        m_collector.AddPoint(point);
        return 0;
    }

private:
    const KitCollidable& m_object;
    const KitCollisionFilter* m_filter;
    KitPointCollector& m_collector;
};

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const KitCollidable& object, void* castShape, const KitCollisionFilter* filter,
                  KitPointCollector& collector)
        : m_object(object), m_castShape(castShape), m_filter(filter), m_collector(collector) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == m_object.GetNativeObject()) return false;
        return !m_filter || m_filter->IsCollisionEnabled(m_object.GetInfo(), KitCollidable::InfoOf(other));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        if (m_collector.done) return 1;
        const btCollisionObject* other = result.m_hitCollisionObject;
        KitContactPoint point;
        point.collidableA = &m_object;
        point.collidableB = KitCollidable::FromNative(other);
        point.objectA = m_object.GetInfo();
        point.objectB = KitCollidable::InfoOf(other);
        point.shapeA = m_castShape;
        point.shapeB = HitShapeData(other, result.m_localShapeInfo);
        point.distance = result.m_hitFraction;
        point.position = FromNative(result.m_hitPointLocal);
        point.normal = FromNative(result.m_hitNormalLocal);
        m_collector.AddPoint(point);
        return 1;  // keep every hit, not only the nearest
    }

private:
    static void* HitShapeData(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            const int index = info ? info->m_triangleIndex : -1;
            if (index >= 0 && index < compound->getNumChildShapes() &&
                compound->getChildShape(index)->isConvex())
                return KitShape::GetNativeUserData(compound->getChildShape(index));
            // A triangle of a field in the compound: the field's data.
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                if (child->isConcave()) return KitShape::GetNativeUserData(child);
            }
            return nullptr;
        }
        return KitShape::GetNativeUserData(shape);
    }

    const KitCollidable& m_object;
    void* m_castShape;
    const KitCollisionFilter* m_filter;
    KitPointCollector& m_collector;
};

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit RayCallback(const KitCollisionFilter* filter) : m_filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !m_filter || m_filter->IsRayEnabled(KitCollidable::InfoOf(other));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        const btCollisionShape* shape = result.m_collisionObject->getCollisionShape();
        m_shape = KitShape::GetNativeUserData(shape);
        if (shape->isCompound() && result.m_localShapeInfo) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            const int index = result.m_localShapeInfo->m_triangleIndex;
            if (index >= 0 && index < compound->getNumChildShapes())
                m_shape = KitShape::GetNativeUserData(compound->getChildShape(index));
        }
        return result.m_hitFraction;
    }

    void* m_shape = nullptr;

private:
    const KitCollisionFilter* m_filter;
};

void CollectConvexLeaves(const btCollisionShape* shape, const btTransform& placement,
                         std::vector<std::pair<const btConvexShape*, btTransform>>& out) {
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            CollectConvexLeaves(compound->getChildShape(i), placement * compound->getChildTransform(i), out);
    } else if (shape->isConvex()) {
        out.emplace_back(static_cast<const btConvexShape*>(shape), placement);
    }
}

}  // namespace

// The dispatcher asks the world's filter about objects and about the leaf
// shapes of compounds (a refused pair gets an algorithm that finds nothing).
class KitFilteringDispatcher : public btCollisionDispatcher {
public:
    explicit KitFilteringDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {}

    const KitCollisionFilter* filter = nullptr;
    // Queries test every pair the filter allows, fixed and sleeping ones too.
    bool querying = false;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!querying && !btCollisionDispatcher::needsCollision(a, b)) return false;
        return !filter || filter->IsCollisionEnabled(KitCollidable::InfoOf(a), KitCollidable::InfoOf(b));
    }

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* manifold,
                                        ebtDispatcherQueryType type) override {
        if (filter && !a->getCollisionShape()->isCompound() && !b->getCollisionShape()->isCompound()) {
            const bool childA = IsCompoundChild(a);
            const bool childB = IsCompoundChild(b);
            const bool judged = (childA || !a->m_parent) && (childB || !b->m_parent) && (childA || childB);
            if (judged && !filter->IsShapeCollisionEnabled(KitShapeInfo{ShapeUserData(a), childA},
                                                           KitShapeInfo{ShapeUserData(b), childB})) {
                btCollisionAlgorithmConstructionInfo info;
                info.m_dispatcher1 = this;
                info.m_manifold = manifold;
                void* memory = allocateCollisionAlgorithm(sizeof(btEmptyAlgorithm));
                return new (memory) btEmptyAlgorithm(info);
            }
        }
        return btCollisionDispatcher::findAlgorithm(a, b, manifold, type);
    }
};

class KitActionBridge : public btActionInterface {
public:
    explicit KitActionBridge(KitAction* action) : action(action) {}
    void updateAction(btCollisionWorld*, btScalar timeStep) override { action->Apply(timeStep); }
    void debugDraw(btIDebugDraw*) override {}
    KitAction* action;
};

struct KitWorld::Parts {
    explicit Parts(const KitWorldSettings& s) : settings(s) {}
    KitWorldSettings settings;
    btDefaultCollisionConfiguration configuration;
    KitFilteringDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<KitActionBridge>> actions;
};

KitWorld::KitWorld() : m_parts(std::make_unique<Parts>(KitWorldSettings{})) {
    m_parts->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

KitWorld::KitWorld(const KitWorldSettings& settings) : m_parts(std::make_unique<Parts>(settings)) {
    SetGravity(settings.gravity);
    m_parts->world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
}

KitWorld::~KitWorld() {
    for (int i = m_parts->world.getNumConstraints() - 1; i >= 0; --i) {
        btTypedConstraint* native = m_parts->world.getConstraint(i);
        m_parts->world.removeConstraint(native);
        if (auto* owner = static_cast<KitConstraint*>(native->getUserConstraintPtr())) {
            owner->m_inWorld = false;
            owner->m_world = nullptr;
        }
    }
    for (auto& action : m_parts->actions) m_parts->world.removeAction(action.get());
    // Bodies still in the world belong to their owners: only let go of them.
    btDiscreteDynamicsWorld& world = m_parts->world;
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = world.getCollisionObjectArray()[i];
        if (KitCollidable* collidable = KitCollidable::FromNative(object)) collidable->m_world = nullptr;
        world.removeCollisionObject(object);
    }
}

const KitWorldSettings& KitWorld::GetSettings() const { return m_parts->settings; }

void KitWorld::SetGravity(const Vec3& gravity) {
    if (!IsFinite(gravity)) return;
    m_parts->settings.gravity = gravity;
    m_parts->world.setGravity(ToNative(gravity));
}

Vec3 KitWorld::GetGravity() const { return FromNative(m_parts->world.getGravity()); }

void KitWorld::AddBody(btRigidBody* body, std::uint32_t layer) {
    const int group = layer < 31 ? (1 << layer) : 0;
    m_parts->world.addRigidBody(body, group, -1);
}

void KitWorld::RemoveBody(btRigidBody* body) {
    DropConstraintsOf(body);
    m_parts->world.removeRigidBody(body);
}

void KitWorld::DropConstraintsOf(const btRigidBody* body) {
    btDiscreteDynamicsWorld& world = m_parts->world;
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) {
        btTypedConstraint* native = world.getConstraint(i);
        if (&native->getRigidBodyA() != body && &native->getRigidBodyB() != body) continue;
        world.removeConstraint(native);
        if (auto* owner = static_cast<KitConstraint*>(native->getUserConstraintPtr())) {
            owner->m_inWorld = false;
            owner->m_world = nullptr;
        }
    }
}

bool KitWorld::AddConstraint(KitConstraint& constraint) {
    if (constraint.m_inWorld || !constraint.m_native) return false;
    btTypedConstraint* native = constraint.m_native.get();
    if (!native->getRigidBodyA().isInWorld() || !native->getRigidBodyB().isInWorld()) return false;
    native->setUserConstraintPtr(&constraint);
    m_parts->world.addConstraint(native, true);
    constraint.m_inWorld = true;
    constraint.m_world = this;
    return true;
}

void KitWorld::RemoveConstraint(KitConstraint& constraint) {
    if (!constraint.m_inWorld) return;
    m_parts->world.removeConstraint(constraint.m_native.get());
    constraint.m_inWorld = false;
    constraint.m_world = nullptr;
}

int KitWorld::GetConstraintCount() const { return m_parts->world.getNumConstraints(); }

void KitWorld::BodyMoved(btRigidBody* body) { m_parts->world.updateSingleAabb(body); }

int KitWorld::GetBodyCount() const { return m_parts->world.getNumCollisionObjects(); }

bool KitWorld::CastRay(const Vec3& from, const Vec3& to, Vec3* hitPoint) const {
    const btVector3 start(from.x, from.y, from.z);
    const btVector3 end(to.x, to.y, to.z);
    btCollisionWorld::ClosestRayResultCallback result(start, end);
    m_parts->world.rayTest(start, end, result);
    if (!result.hasHit()) return false;
    if (hitPoint)
        *hitPoint = Vec3{result.m_hitPointWorld.x(), result.m_hitPointWorld.y(), result.m_hitPointWorld.z()};
    return true;
}

void KitWorld::SetCollisionFilter(const KitCollisionFilter* filter) { m_parts->dispatcher.filter = filter; }

const KitCollisionFilter* KitWorld::GetCollisionFilter() const { return m_parts->dispatcher.filter; }

bool KitWorld::AddObject(KitCollidable& object) {
    if (object.m_world) return false;
    if (auto* body = btRigidBody::upcast(object.GetNativeObject())) {
        m_parts->world.addRigidBody(body);
    } else {
        m_parts->world.addCollisionObject(object.GetNativeObject(), btBroadphaseProxy::SensorTrigger,
                                          btBroadphaseProxy::AllFilter);
    }
    object.m_world = this;
    return true;
}

void KitWorld::RemoveObject(KitCollidable& object) {
    if (object.m_world != this) return;
    if (auto* body = btRigidBody::upcast(object.GetNativeObject())) {
        DropConstraintsOf(body);
        m_parts->world.removeRigidBody(body);
    } else {
        m_parts->world.removeCollisionObject(object.GetNativeObject());
    }
    object.m_world = nullptr;
}

void KitWorld::ObjectMoved(KitCollidable& object) {
    if (object.m_world == this) m_parts->world.updateSingleAabb(object.GetNativeObject());
}

void KitWorld::UpdateFiltering(KitCollidable& object) {
    if (object.m_world != this) return;
    btBroadphaseProxy* proxy = object.GetNativeObject()->getBroadphaseHandle();
    if (proxy)
        m_parts->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &m_parts->dispatcher);
}

bool KitWorld::Contains(const KitCollidable& object) const { return object.m_world == this; }

void KitWorld::Step(float timeStep) {
    if (!(timeStep > 0.0f) || !std::isfinite(timeStep)) return;
    m_parts->world.stepSimulation(timeStep, 0, timeStep);
}

void KitWorld::Collide() { m_parts->world.performDiscreteCollisionDetection(); }

void KitWorld::ForEachContact(const std::function<void(const KitContactPoint&)>& visit) const {
    btDispatcher& dispatcher = m_parts->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& cp = manifold->getContactPoint(j);
            KitContactPoint point;
            point.collidableA = KitCollidable::FromNative(a);
            point.collidableB = KitCollidable::FromNative(b);
            point.objectA = KitCollidable::InfoOf(a);
            point.objectB = KitCollidable::InfoOf(b);
            point.distance = cp.getDistance();
            point.position = FromNative(cp.getPositionWorldOnB());
            point.normal = FromNative(cp.m_normalWorldOnB);
            visit(point);
        }
    }
}

void KitWorld::GetClosestPoints(const KitCollidable& object, KitPointCollector& collector) const {
    ClosestPointsCallback callback(object, m_parts->dispatcher.filter, collector);
    m_parts->dispatcher.querying = true;
    m_parts->world.contactTest(object.GetNativeObject(), callback);
    m_parts->dispatcher.querying = false;
}

void KitWorld::LinearCast(const KitCollidable& object, const Vec3& to, float allowedPenetration,
                          KitPointCollector& collector) const {
    if (!IsFinite(to)) return;
    const btCollisionObject* native = object.GetNativeObject();
    const btTransform& start = native->getWorldTransform();
    const btVector3 move = ToNative(to) - start.getOrigin();
    std::vector<std::pair<const btConvexShape*, btTransform>> leaves;
    CollectConvexLeaves(native->getCollisionShape(), start, leaves);
    m_parts->dispatcher.querying = true;
    for (const auto& [shape, from] : leaves) {
        if (collector.done) break;
        btTransform end = from;
        end.setOrigin(from.getOrigin() + move);
        SweepCallback callback(object, KitShape::GetNativeUserData(shape), m_parts->dispatcher.filter,
                               collector);
        m_parts->world.convexSweepTest(shape, from, end, callback, allowedPenetration);
    }
    m_parts->dispatcher.querying = false;
}

bool KitWorld::CastRay(const Vec3& from, const Vec3& to, KitRayHit& hit) const {
    if (!IsFinite(from) || !IsFinite(to)) return false;
    RayCallback callback(m_parts->dispatcher.filter);
    m_parts->world.rayTest(ToNative(from), ToNative(to), callback);
    if (!callback.hasHit()) return false;
    hit.fraction = callback.m_closestHitFraction;
    hit.collidable = KitCollidable::FromNative(callback.m_collisionObject);
    hit.object = KitCollidable::InfoOf(callback.m_collisionObject);
    hit.shape = callback.m_shape;
    return true;
}

void KitWorld::AddAction(KitAction* action) {
    if (!action) return;
    for (auto& bridge : m_parts->actions)
        if (bridge->action == action) return;
    m_parts->actions.push_back(std::make_unique<KitActionBridge>(action));
    m_parts->world.addAction(m_parts->actions.back().get());
}

void KitWorld::RemoveAction(KitAction* action) {
    auto& actions = m_parts->actions;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if ((*it)->action != action) continue;
        m_parts->world.removeAction(it->get());
        actions.erase(it);
        return;
    }
}

}  // namespace physics
