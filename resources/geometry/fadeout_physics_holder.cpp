#include "resources/geometry/fadeout_physics_holder.h"

#include <cmath>

#include "client/core/interface/interface_manager.h"
#include "client/core/records/axis_aligned_box.h"
#include "client/core/requests/requests_9000.h"
#include "engine/main/ni_quaternion.h"
#include "platform/physics/pe_rigid_body_base.h"

namespace {

physics::Vec3 ToKit(const NiPoint3& p) { return physics::Vec3{p.x, p.y, p.z}; }

// Horizontal length of a vector whose y is 0.
float FlatLength(const NiPoint3& d) { return std::sqrt(d.x * d.x + d.z * d.z); }

}  // namespace

FadeoutPhysicsHolder::FadeoutPhysicsHolder() = default;

FadeoutPhysicsHolder::~FadeoutPhysicsHolder() = default;

std::shared_ptr<physics::KitShape> FadeoutPhysicsHolder::MakeEdgeSlab(const NiPoint3& centre,
                                                                      const NiPoint3& a, const NiPoint3& b,
                                                                      float bottom, float top, float t) {
    const float halfH = (top - bottom) / 2.0f;
    // Outward of the edge for a counter-clockwise hull (seen from above),
    // used for an end that lies at the centre, where "away from the centre"
    // has no direction.
    NiPoint3 edgeOut(b.z - a.z, 0.0f, a.x - b.x);
    const float edgeLength = FlatLength(edgeOut);
    edgeOut = edgeLength > 0.0f ? edgeOut / edgeLength : NiPoint3(1.0f, 0.0f, 0.0f);

    auto push = [&](const NiPoint3& point) {
        NiPoint3 d = point - centre;
        d.y = 0.0f;
        const float length = FlatLength(d);
        if (length > 0.0f) return d * (t / length + 1.0f);
        return edgeOut * t;
    };
    const NiPoint3 up(0.0f, 1.0f, 0.0f);
    const NiPoint3 pushA = push(a);
    const NiPoint3 pushB = push(b);
    const NiPoint3 p0 = a + up * halfH;
    const NiPoint3 p2 = b + up * halfH;
    const NiPoint3 p4 = b - up * halfH;
    const NiPoint3 p6 = a - up * halfH;
    const std::vector<physics::Vec3> points{ToKit(p0), ToKit(p0 + pushA), ToKit(p2), ToKit(p2 + pushB),
                                            ToKit(p4), ToKit(p4 + pushB), ToKit(p6), ToKit(p6 + pushA)};
    return physics::KitShape::MakeConvexVertices(points);
}

bool FadeoutPhysicsHolder::Build(const std::vector<NiPoint3>& hull, float height, std::uint32_t layer) {
    const std::size_t n = hull.size();
    const float h = std::fabs(height);
    if (n < 3 || !(h > 0.0f)) return false;

    AxisAlignedBox bounds(hull[0], hull[0]);
    for (const NiPoint3& point : hull) bounds.Extend(point);
    const float bottom = bounds.m_min.y - h;
    const float top = bounds.m_max.y + h;
    const NiPoint3 size = bounds.m_max - bounds.m_min;
    const NiPoint3 centre = bounds.m_min + size * 0.5f;
    const float t = size.Length();

    std::shared_ptr<physics::KitShape> wall = physics::KitShape::MakeCompound();
    for (std::size_t i = 0; i < n; ++i) {
        const NiPoint3& a = hull[i];
        const NiPoint3& b = hull[(i + 1) % n];
        wall->AddChild(MakeEdgeSlab(centre, a, b, bottom, top, t), physics::Vec3{});
    }
    const physics::Vec3 halfExtents{t + size.x / 2.0f, t / 2.0f, t + size.z / 2.0f};
    const NiPoint3 base = bounds.GetBaseCenter();
    wall->AddChild(physics::KitShape::MakeBox(halfExtents, kBoxConvexRadius),
                   physics::Vec3{base.x, bottom - t / 2.0f, base.z});
    wall->AddChild(physics::KitShape::MakeBox(halfExtents, kBoxConvexRadius),
                   physics::Vec3{base.x, top + t / 2.0f, base.z});

    PhysicsMessage9000 worldRequest;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_PHYSICS, &worldRequest);

    m_body = std::make_unique<PeRigidBodyBase>();
    m_body->SetOwner(worldRequest.m_world, 0);
    m_body->CreateFromShape(wall, physics::Vec3{}, layer, true, false, physics::Quat{});
    return true;
}

void FadeoutPhysicsHolder::Enable() {
    if (m_body) m_body->AddToWorld();
}

void FadeoutPhysicsHolder::Disable() {
    if (m_body) m_body->RemoveFromWorld();
}

void FadeoutPhysicsHolder::SetTransform(const NiPoint3& position, const NiMatrix3& rotation) {
    if (!m_body) return;
    NiQuaternion q;
    q.FromRotation(rotation);
    m_body->SetPosition(ToKit(position));
    m_body->SetRotation(physics::Quat{q.m_fW, q.m_fX, q.m_fY, q.m_fZ});
}
