#pragma once
// A pull on one body towards a target point, applied on every world step:
// the body's anchor point (in its own frame) is drawn towards the target
// (in the world) with an impulse of up to 30 x strength per step.
#include "BKR/Source/Foundation/math.h"
#include "platform/physics/kit_world.h"

namespace Orvo {

class HavokPhysicsSceneElement;

class PointGravitationAction : public physics::KitAction {
public:
    PointGravitationAction(HavokPhysicsSceneElement* element, const Vector3& target, const Vector3& anchor)
        : m_element(element), m_target(target), m_anchor(anchor) {}

    void Apply(float timeStep) override;

    HavokPhysicsSceneElement* m_element;
    Vector3 m_target;
    Vector3 m_anchor;
    float m_strength = 1.0f;
};

}  // namespace Orvo
