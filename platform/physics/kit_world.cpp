#include "platform/physics/kit_world.h"

#include <btBulletDynamicsCommon.h>

namespace physics {

struct KitWorld::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

KitWorld::KitWorld() : m_parts(std::make_unique<Parts>()) {
    m_parts->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

KitWorld::~KitWorld() {
    // Bodies still in the world belong to their owners: only let go of them.
    btDiscreteDynamicsWorld& world = m_parts->world;
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
}

void KitWorld::AddBody(btRigidBody* body, std::uint32_t layer) {
    const int group = layer < 31 ? (1 << layer) : 0;
    m_parts->world.addRigidBody(body, group, -1);
}

void KitWorld::RemoveBody(btRigidBody* body) { m_parts->world.removeRigidBody(body); }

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

}  // namespace physics
