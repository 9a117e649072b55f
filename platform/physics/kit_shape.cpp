#include "platform/physics/kit_shape.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace physics {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

KitShape::KitShape(ShapeType type, std::unique_ptr<btCollisionShape> native)
    : m_type(type), m_native(std::move(native)) {}

KitShape::~KitShape() = default;

std::shared_ptr<KitShape> KitShape::MakeBox(const Vec3& halfExtents, float convexRadius) {
    if (!Finite(halfExtents) || !std::isfinite(convexRadius) || convexRadius < 0.0f) return nullptr;
    // Bullet keeps its margin inside the extents it is given: hand it the
    // outer surface, so that the margin lies outside the half extents.
    auto box = std::make_unique<btBoxShape>(
        btVector3(halfExtents.x + convexRadius, halfExtents.y + convexRadius, halfExtents.z + convexRadius));
    box->setMargin(convexRadius);
    std::shared_ptr<KitShape> shape(new KitShape(ShapeType::kBox, std::move(box)));
    shape->m_halfExtents = halfExtents;
    shape->m_convexRadius = convexRadius;
    return shape;
}

std::shared_ptr<KitShape> KitShape::MakeConvexVertices(const std::vector<Vec3>& points) {
    if (points.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points) {
        if (!Finite(p)) return nullptr;
        hull->addPoint(btVector3(p.x, p.y, p.z), false);
    }
    hull->recalcLocalAabb();
    std::shared_ptr<KitShape> shape(new KitShape(ShapeType::kConvexVertices, std::move(hull)));
    shape->m_points = points;
    return shape;
}

std::shared_ptr<KitShape> KitShape::MakeCompound() {
    return std::shared_ptr<KitShape>(new KitShape(ShapeType::kCompound, std::make_unique<btCompoundShape>()));
}

bool KitShape::AddChild(std::shared_ptr<KitShape> child, const Vec3& translation, const Quat& rotation) {
    if (m_type != ShapeType::kCompound || !child || child.get() == this) return false;
    btTransform transform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                          btVector3(translation.x, translation.y, translation.z));
    static_cast<btCompoundShape*>(m_native.get())->addChildShape(transform, child->GetNative());
    m_children.push_back(Child{std::move(child), translation, rotation});
    return true;
}

void KitShape::GetBounds(Vec3& min, Vec3& max) const {
    btVector3 lo;
    btVector3 hi;
    btTransform identity;
    identity.setIdentity();
    m_native->getAabb(identity, lo, hi);
    min = Vec3{lo.x(), lo.y(), lo.z()};
    max = Vec3{hi.x(), hi.y(), hi.z()};
}

}  // namespace physics
