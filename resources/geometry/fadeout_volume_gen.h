#pragma once
// The fade-out volume: a closed vertical prism around the convex hull of the
// border points of a property, a pet-taming area or a build area, and,
// optionally, the solid physics wall that goes with it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/main/ni_point3.h"
#include "resources/geometry/scene_geometry_gen.h"

class FadeoutPhysicsHolder;

class FadeoutVolumeGen : public SceneGeometryGen {
public:
    FadeoutVolumeGen(const std::vector<NiPoint3>& points, float height, bool withPhysics);
    ~FadeoutVolumeGen() override;

    void AttachToParent(NiNode* parent) override;
    void Start() override;
    void Stop() override;

    FadeoutPhysicsHolder* GetPhysicsHolder() const { return m_physicsHolder.get(); }

    // Graham scan in the x-z plane (points keep their y): counter-clockwise
    // seen from above, starting at the point of smallest z (then x, then y);
    // collinear points are dropped. Fewer than 3 points come back unchanged.
    static std::vector<NiPoint3> ComputeConvexHull(const std::vector<NiPoint3>& points);
    // Replaces the node's children by the prism from hull.y − |height| to
    // hull.y + |height|; false (nothing changed) below 3 points, for a zero
    // height, or for more points than 16-bit indices can reach.
    bool BuildPrism(const std::vector<NiPoint3>& hull, float height);

    static constexpr std::uint32_t kWallLayer = 4;
    // The prism's triangle count (4n − 4) must fit its 16-bit count.
    static constexpr std::size_t kMaxHullPoints = 16384;

private:
    std::unique_ptr<FadeoutPhysicsHolder> m_physicsHolder;
};
