#include "platform/physics/kit_shape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/kit_native.h"

namespace physics {

struct LeafMass {
    Transform placement;
    float volume = 0.0f;
    Vec3 unitInertia;  // principal inertia per unit mass, in the leaf's frame
};

namespace {

constexpr float kPi = 3.14159265f;
// Height fields larger than this are refused (64 MB of samples).
constexpr long long kMaxHeightSamples = 16LL * 1024 * 1024;

bool NonNegativeFinite(float v) { return std::isfinite(v) && v >= 0.0f; }

std::unique_ptr<btCollisionShape> MakeNativeBox(const Vec3& halfExtents, float convexRadius) {
    // Bullet keeps its margin inside the extents it is given: hand it the
    // outer surface, so that the margin lies outside the half extents.
    auto box = std::make_unique<btBoxShape>(
        btVector3(halfExtents.x + convexRadius, halfExtents.y + convexRadius, halfExtents.z + convexRadius));
    box->setMargin(convexRadius);
    return box;
}

std::unique_ptr<btCollisionShape> MakeNativeCylinder(float radius, float halfLength, float convexRadius) {
    auto cylinder = std::make_unique<btCylinderShapeZ>(
        btVector3(radius + convexRadius, radius + convexRadius, halfLength + convexRadius));
    cylinder->setMargin(convexRadius);
    return cylinder;
}

}  // namespace

KitShape::KitShape(ShapeType type, std::unique_ptr<btCollisionShape> native)
    : m_type(type), m_native(std::move(native)) {}

KitShape::~KitShape() = default;

std::shared_ptr<KitShape> KitShape::MakeBox(const Vec3& halfExtents, float convexRadius) {
    if (!IsFinite(halfExtents) || !NonNegativeFinite(convexRadius)) return nullptr;
    std::shared_ptr<KitShape> shape(new KitShape(ShapeType::kBox, MakeNativeBox(halfExtents, convexRadius)));
    shape->m_halfExtents = halfExtents;
    shape->m_convexRadius = convexRadius;
    return shape;
}

std::shared_ptr<KitShape> KitShape::MakeConvexVertices(const std::vector<Vec3>& points) {
    if (points.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points) {
        if (!IsFinite(p)) return nullptr;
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

std::shared_ptr<KitShape> KitShape::MakeSphere(float radius) {
    if (!NonNegativeFinite(radius)) return nullptr;
    std::shared_ptr<KitShape> shape(
        new KitShape(ShapeType::kSphere, std::make_unique<btSphereShape>(radius)));
    shape->m_radius = radius;
    return shape;
}

std::shared_ptr<KitShape> KitShape::MakeCapsule(float radius, float halfLength) {
    if (!NonNegativeFinite(radius) || !NonNegativeFinite(halfLength)) return nullptr;
    std::shared_ptr<KitShape> shape(
        new KitShape(ShapeType::kCapsule, std::make_unique<btCapsuleShapeZ>(radius, 2.0f * halfLength)));
    shape->m_radius = radius;
    shape->m_halfLength = halfLength;
    return shape;
}

std::shared_ptr<KitShape> KitShape::MakeCylinder(float radius, float halfLength, float convexRadius) {
    if (!NonNegativeFinite(radius) || !NonNegativeFinite(halfLength) || !NonNegativeFinite(convexRadius))
        return nullptr;
    std::shared_ptr<KitShape> shape(
        new KitShape(ShapeType::kCylinder, MakeNativeCylinder(radius, halfLength, convexRadius)));
    shape->m_radius = radius;
    shape->m_halfLength = halfLength;
    shape->m_halfExtents = Vec3{radius, radius, halfLength};
    shape->m_convexRadius = convexRadius;
    return shape;
}

std::shared_ptr<KitShape> KitShape::MakeHeightField(int xResolution, int zResolution, const Vec3& scale,
                                                    bool flipTriangles, const float* heights,
                                                    std::size_t heightCount) {
    if (xResolution < 2 || zResolution < 2 || !heights || !IsFinite(scale)) return nullptr;
    const long long samples = static_cast<long long>(xResolution) * zResolution;
    if (samples > kMaxHeightSamples || heightCount < static_cast<std::size_t>(samples)) return nullptr;
    // Bullet reads sample (x, z) at z * width + x and centres the field on
    // its bounds: reorder the samples and remember where our corner lies.
    std::vector<float> ordered(static_cast<std::size_t>(samples));
    float lowest = heights[0];
    float highest = heights[0];
    for (int x = 0; x < xResolution; ++x) {
        for (int z = 0; z < zResolution; ++z) {
            const float h = heights[static_cast<std::size_t>(x) * zResolution + z];
            if (!std::isfinite(h)) return nullptr;
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
            ordered[static_cast<std::size_t>(z) * xResolution + x] = h;
        }
    }
    auto native = std::make_unique<btHeightfieldTerrainShape>(xResolution, zResolution, ordered.data(),
                                                              lowest, highest, 1, flipTriangles);
    native->setLocalScaling(ToNative(scale));
    std::shared_ptr<KitShape> shape(new KitShape(ShapeType::kHeightField, std::move(native)));
    shape->m_heights = std::move(ordered);  // the vector's buffer does not move
    shape->m_nativeOffset =
        Vec3{0.5f * static_cast<float>(xResolution - 1) * scale.x, 0.5f * (lowest + highest) * scale.y,
             0.5f * static_cast<float>(zResolution - 1) * scale.z};
    return shape;
}

std::shared_ptr<KitShape> KitShape::MakePlaced(std::shared_ptr<KitShape> shape, const Transform& placement,
                                               void* userData) {
    if (!shape || !IsFinite(placement)) return nullptr;
    std::unique_ptr<btCollisionShape> native;
    switch (shape->m_type) {
        case ShapeType::kBox:
            native = MakeNativeBox(shape->m_halfExtents, shape->m_convexRadius);
            break;
        case ShapeType::kSphere:
            native = std::make_unique<btSphereShape>(shape->m_radius);
            break;
        case ShapeType::kCapsule:
            native = std::make_unique<btCapsuleShapeZ>(shape->m_radius, 2.0f * shape->m_halfLength);
            break;
        case ShapeType::kCylinder:
            native = MakeNativeCylinder(shape->m_radius, shape->m_halfLength, shape->m_convexRadius);
            break;
        case ShapeType::kConvexVertices: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vec3& p : shape->m_points) hull->addPoint(ToNative(p), false);
            hull->recalcLocalAabb();
            native = std::move(hull);
            break;
        }
        case ShapeType::kHeightField:
            break;  // placed as it is
        default:
            return nullptr;
    }
    std::shared_ptr<KitShape> placed(new KitShape(ShapeType::kPlaced, std::move(native)));
    placed->m_placement = placement;
    placed->m_placedShape = std::move(shape);
    placed->SetUserData(userData);
    return placed;
}

std::shared_ptr<KitShape> KitShape::MakeList(std::vector<std::shared_ptr<KitShape>> children) {
    std::shared_ptr<KitShape> list = MakeCompound();
    auto* compound = static_cast<btCompoundShape*>(list->m_native.get());
    for (std::shared_ptr<KitShape>& child : children) {
        if (!child) continue;
        btTransform transform;
        transform.setIdentity();
        btCollisionShape* native = child->GetNative();
        if (child->m_type == ShapeType::kPlaced) {
            Transform placement = child->m_placement;
            const KitShape* inner = child->m_placedShape.get();
            if (inner->m_type == ShapeType::kHeightField) {
                // Bullet's origin lies at the field's centre.
                Transform offset;
                offset.origin = inner->m_nativeOffset;
                placement = Compose(offset, placement);
            }
            transform = ToNative(placement);
        }
        compound->addChildShape(transform, native);
        list->m_children.push_back(Child{child, FromNative(transform.getOrigin()), Quat{}});
    }
    return list;
}

bool KitShape::AddChild(std::shared_ptr<KitShape> child, const Vec3& translation, const Quat& rotation) {
    if (m_type != ShapeType::kCompound || !child || child.get() == this) return false;
    btTransform transform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                          btVector3(translation.x, translation.y, translation.z));
    static_cast<btCompoundShape*>(m_native.get())->addChildShape(transform, child->GetNative());
    m_children.push_back(Child{std::move(child), translation, rotation});
    return true;
}

btCollisionShape* KitShape::GetNative() const {
    if (m_type == ShapeType::kPlaced && !m_native) return m_placedShape->GetNative();
    return m_native.get();
}

void* KitShape::GetUserData() const { return GetNativeUserData(GetNative()); }

void KitShape::SetUserData(void* userData) {
    btCollisionShape* native = GetNative();
    native->setUserPointer(userData);
    native->setUserIndex2(kShapeUserDataTag);
}

void KitShape::SetUserDataOfLeaves(void* userData) {
    if (m_type == ShapeType::kCompound) {
        for (Child& child : m_children) child.shape->SetUserDataOfLeaves(userData);
        return;
    }
    SetUserData(userData);
}

void* KitShape::GetNativeUserData(const btCollisionShape* shape) {
    if (!shape || shape->getUserIndex2() != kShapeUserDataTag) return nullptr;
    return shape->getUserPointer();
}

void KitShape::GetBounds(Vec3& min, Vec3& max) const {
    btVector3 lo;
    btVector3 hi;
    btTransform identity;
    identity.setIdentity();
    GetNative()->getAabb(identity, lo, hi);
    min = Vec3{lo.x(), lo.y(), lo.z()};
    max = Vec3{hi.x(), hi.y(), hi.z()};
}

void KitShape::AddLeafMass(const Transform& placement, std::vector<LeafMass>& out) const {
    LeafMass leaf;
    leaf.placement = placement;
    switch (m_type) {
        case ShapeType::kCompound: {
            const auto* compound = static_cast<const btCompoundShape*>(m_native.get());
            for (std::size_t i = 0; i < m_children.size(); ++i) {
                const Transform local = FromNative(compound->getChildTransform(static_cast<int>(i)));
                const KitShape& child = *m_children[i].shape;
                // A placed child's transform already stands in the compound.
                const KitShape& inner = child.m_type == ShapeType::kPlaced ? *child.m_placedShape : child;
                inner.AddLeafMass(Compose(local, placement), out);
            }
            return;
        }
        case ShapeType::kPlaced:
            m_placedShape->AddLeafMass(Compose(m_placement, placement), out);
            return;
        case ShapeType::kBox: {
            const Vec3 e{m_halfExtents.x + m_convexRadius, m_halfExtents.y + m_convexRadius,
                         m_halfExtents.z + m_convexRadius};
            leaf.volume = 8.0f * e.x * e.y * e.z;
            leaf.unitInertia = Vec3{(e.y * e.y + e.z * e.z) / 3.0f, (e.x * e.x + e.z * e.z) / 3.0f,
                                    (e.x * e.x + e.y * e.y) / 3.0f};
            break;
        }
        case ShapeType::kSphere: {
            const float r = m_radius;
            leaf.volume = 4.0f / 3.0f * kPi * r * r * r;
            leaf.unitInertia = Vec3{0.4f * r * r, 0.4f * r * r, 0.4f * r * r};
            break;
        }
        case ShapeType::kCapsule:
        case ShapeType::kCylinder: {
            // A capsule counts as the cylinder that spans its ends.
            const float r = m_radius + m_convexRadius;
            const float h = m_halfLength + (m_type == ShapeType::kCapsule ? m_radius : m_convexRadius);
            leaf.volume = kPi * r * r * 2.0f * h;
            const float side = (3.0f * r * r + 4.0f * h * h) / 12.0f;
            leaf.unitInertia = Vec3{side, side, 0.5f * r * r};
            break;
        }
        case ShapeType::kConvexVertices: {
            Vec3 lo;
            Vec3 hi;
            GetBounds(lo, hi);
            const Vec3 e{0.5f * (hi.x - lo.x), 0.5f * (hi.y - lo.y), 0.5f * (hi.z - lo.z)};
            leaf.volume = 8.0f * e.x * e.y * e.z;
            leaf.unitInertia = Vec3{(e.y * e.y + e.z * e.z) / 3.0f, (e.x * e.x + e.z * e.z) / 3.0f,
                                    (e.x * e.x + e.y * e.y) / 3.0f};
            Transform centre;
            centre.origin = Vec3{0.5f * (hi.x + lo.x), 0.5f * (hi.y + lo.y), 0.5f * (hi.z + lo.z)};
            leaf.placement = Compose(centre, placement);
            break;
        }
        case ShapeType::kHeightField:
            return;
    }
    if (leaf.volume > 0.0f && std::isfinite(leaf.volume)) out.push_back(leaf);
}

MassProperties KitShape::ComputeVolumeMassProperties(float mass) const {
    MassProperties result;
    std::vector<LeafMass> leaves;
    AddLeafMass(Transform{}, leaves);
    double total = 0.0;
    for (const LeafMass& leaf : leaves) total += leaf.volume;
    if (total <= 0.0 || !std::isfinite(mass)) return result;
    Vec3 com;
    for (const LeafMass& leaf : leaves) {
        const float share = static_cast<float>(leaf.volume / total);
        com.x += share * leaf.placement.origin.x;
        com.y += share * leaf.placement.origin.y;
        com.z += share * leaf.placement.origin.z;
    }
    for (const LeafMass& leaf : leaves) {
        const float m = mass * static_cast<float>(leaf.volume / total);
        const float d[3] = {m * leaf.unitInertia.x, m * leaf.unitInertia.y, m * leaf.unitInertia.z};
        // The leaf's tensor in the parent frame: A^T D A with A the rows.
        const Vec3* a = leaf.placement.rows;
        const float rows[3][3] = {
            {a[0].x, a[0].y, a[0].z}, {a[1].x, a[1].y, a[1].z}, {a[2].x, a[2].y, a[2].z}};
        const float off[3] = {leaf.placement.origin.x - com.x, leaf.placement.origin.y - com.y,
                              leaf.placement.origin.z - com.z};
        const float offSquared = off[0] * off[0] + off[1] * off[1] + off[2] * off[2];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                float v = 0.0f;
                for (int k = 0; k < 3; ++k) v += rows[k][i] * d[k] * rows[k][j];
                v += m * ((i == j ? offSquared : 0.0f) - off[i] * off[j]);
                result.inertia[i * 3 + j] += v;
            }
        }
    }
    result.centerOfMass = com;
    result.volume = static_cast<float>(total);
    return result;
}

}  // namespace physics
