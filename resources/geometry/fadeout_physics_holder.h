#pragma once
// The solid, invisible wall that goes with a fade-out volume: one thick
// convex slab outside every hull edge, a floor slab below and a ceiling slab
// above, in one fixed body. The holder owns the body; the volume's start,
// stop and attachment drive it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point3.h"
#include "platform/physics/kit_shape.h"

class PeRigidBodyBase;

class FadeoutPhysicsHolder {
public:
    FadeoutPhysicsHolder();
    virtual ~FadeoutPhysicsHolder();
    FadeoutPhysicsHolder(const FadeoutPhysicsHolder&) = delete;
    FadeoutPhysicsHolder& operator=(const FadeoutPhysicsHolder&) = delete;

    // Builds the wall's shapes and a new body (not yet in the world) owned by
    // the physics interface's world. False for fewer than 3 points or a zero
    // height: nothing is built and a body made before stays.
    bool Build(const std::vector<NiPoint3>& hull, float height, std::uint32_t layer);
    void Enable();
    void Disable();
    void SetTransform(const NiPoint3& position, const NiMatrix3& rotation);

    PeRigidBodyBase* GetBody() const { return m_body.get(); }

    // The slab outside the edge a → b of a hull whose bounds centre is centre:
    // its inner face on the edge from bottom to top, pushed t further out.
    static std::shared_ptr<physics::KitShape> MakeEdgeSlab(const NiPoint3& centre, const NiPoint3& a,
                                                           const NiPoint3& b, float bottom, float top,
                                                           float t);

    static constexpr float kBoxConvexRadius = 0.05f;

private:
    std::unique_ptr<PeRigidBodyBase> m_body;
};
