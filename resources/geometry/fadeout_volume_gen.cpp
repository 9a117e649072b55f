#include "resources/geometry/fadeout_volume_gen.h"

#include <algorithm>
#include <cmath>

#include "client/core/log/logger.h"
#include "engine/main/geometry_kinds.h"
#include "resources/geometry/fadeout_physics_holder.h"

namespace {

bool FinitePoint(const NiPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Turn of a → b → c seen from above: positive for a left turn.
float Turn(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

}  // namespace

FadeoutVolumeGen::FadeoutVolumeGen(const std::vector<NiPoint3>& points, float height, bool withPhysics)
    : SceneGeometryGen(1) {
    const std::vector<NiPoint3> hull = ComputeConvexHull(points);
    if (hull.size() < points.size()) {
        Logger::Get()->Log(3, u"Warning: FadeoutVolumeGen discarded %d border points to get a convex hull",
                           static_cast<int>(points.size() - hull.size()));
    }
    BuildPrism(hull, height);
    if (withPhysics) {
        m_physicsHolder = std::make_unique<FadeoutPhysicsHolder>();
        m_physicsHolder->Build(hull, height, kWallLayer);
    }
}

FadeoutVolumeGen::~FadeoutVolumeGen() {
    // The wall goes first; the base then takes the node out of the scene.
    m_physicsHolder.reset();
}

void FadeoutVolumeGen::AttachToParent(NiNode* parent) {
    SceneGeometryGen::AttachToParent(parent);
    if (m_physicsHolder)
        m_physicsHolder->SetTransform(m_spNode->GetWorldTranslate(), m_spNode->GetWorldRotate());
}

void FadeoutVolumeGen::Start() {
    SceneGeometryGen::Start();
    if (m_physicsHolder) m_physicsHolder->Enable();
}

void FadeoutVolumeGen::Stop() {
    SceneGeometryGen::Stop();
    if (m_physicsHolder) m_physicsHolder->Disable();
}

std::vector<NiPoint3> FadeoutVolumeGen::ComputeConvexHull(const std::vector<NiPoint3>& input) {
    if (input.size() < 3) return input;
    // A point without a place (NaN or infinite) would break the ordering the
    // sort relies on; it cannot lie on a hull either.
    std::vector<NiPoint3> work;
    work.reserve(input.size());
    for (const NiPoint3& p : input) {
        if (FinitePoint(p)) work.push_back(p);
    }
    if (work.size() < 3) return work;

    std::size_t pivotIndex = 0;
    for (std::size_t i = 1; i < work.size(); ++i) {
        const NiPoint3& p = work[i];
        const NiPoint3& best = work[pivotIndex];
        if (p.z < best.z || (p.z == best.z && (p.x < best.x || (p.x == best.x && p.y < best.y))))
            pivotIndex = i;
    }
    std::swap(work[0], work[pivotIndex]);
    const NiPoint3 pivot = work[0];

    // Counter-clockwise by angle from +x; points in the same direction from
    // the pivot nearer first, so that the scan keeps the farthest of them.
    std::sort(work.begin() + 1, work.end(), [&pivot](const NiPoint3& p1, const NiPoint3& p2) {
        const NiPoint3 d1 = p1 - pivot;
        const NiPoint3 d2 = p2 - pivot;
        const bool flat1 = d1.z == 0.0f;
        const bool flat2 = d2.z == 0.0f;
        if (flat1 && flat2) {
            if (d1.x == d2.x) return d1.y < d2.y;
            return d1.x < d2.x;
        }
        if (flat1 != flat2) return flat1;
        const float r1 = d1.x / d1.z;
        const float r2 = d2.x / d2.z;
        if (r1 == r2) {
            if (d1.z == d2.z) return p1.y < p2.y;
            return d1.z < d2.z;
        }
        return r1 > r2;
    });

    std::vector<NiPoint3> hull{work[0], work[1]};
    for (std::size_t i = 2; i < work.size(); ++i) {
        const NiPoint3& c = work[i];
        while (hull.size() >= 2 && Turn(hull[hull.size() - 2], hull.back(), c) <= 0.0f) hull.pop_back();
        hull.push_back(c);
    }
    // Points on the closing edge back to the pivot.
    while (hull.size() > 2 && Turn(hull[hull.size() - 2], hull.back(), hull[0]) <= 0.0f) hull.pop_back();
    return hull;
}

bool FadeoutVolumeGen::BuildPrism(const std::vector<NiPoint3>& hull, float height) {
    const std::size_t n = hull.size();
    const float h = std::fabs(height);
    if (n < 3 || !(h > 0.0f) || n > kMaxHullPoints) return false;

    std::vector<NiPoint3> vertices(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        vertices[2 * i] = NiPoint3(hull[i].x, hull[i].y - h, hull[i].z);
        vertices[2 * i + 1] = NiPoint3(hull[i].x, hull[i].y + h, hull[i].z);
    }
    std::vector<std::uint16_t> triangles;
    triangles.reserve(3 * (4 * n - 4));
    auto add = [&triangles](std::size_t a, std::size_t b, std::size_t c) {
        triangles.push_back(static_cast<std::uint16_t>(a));
        triangles.push_back(static_cast<std::uint16_t>(b));
        triangles.push_back(static_cast<std::uint16_t>(c));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        add(2 * i, 2 * i + 1, 2 * j);
        add(2 * j, 2 * i + 1, 2 * j + 1);
    }
    for (std::size_t i = 1; i + 1 < n; ++i) add(0, 2 * i, 2 * i + 2);
    for (std::size_t i = 1; i + 1 < n; ++i) add(1, 2 * (n - i) + 1, 2 * (n - i) - 1);

    NiTriShapePtr shape = new NiTriShape(new NiTriShapeData(
        static_cast<std::uint16_t>(vertices.size()), vertices.data(), nullptr, nullptr, nullptr, 0, 0,
        static_cast<std::uint16_t>(triangles.size() / 3), triangles.data()));
    for (std::uint16_t i = 0; i < m_spNode->GetArrayCount(); ++i) m_spNode->DetachChildAt(i);
    m_spNode->AttachChild(shape);
    Restart();
    return true;
}
