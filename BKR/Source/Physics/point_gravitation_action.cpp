#include "BKR/Source/Physics/point_gravitation_action.h"

#include <algorithm>
#include <cmath>

#include "BKR/Source/Physics/physics_elements.h"

namespace Orvo {

void PointGravitationAction::Apply(float) {
    physics::KitBody* body = m_element ? m_element->GetBody() : nullptr;
    if (!body) return;
    Vector3 point;
    TransformPoint(point, m_anchor, FromKit(body->GetTransform()));
    const Vector3 pull = m_target - point;
    const float length = pull.Length();
    if (!(length > 0.00001f) || !std::isfinite(length)) return;
    const Vector3 impulse = pull / length * (std::min(length, 3.0f) * 10.0f * m_strength);
    body->Activate();
    body->ApplyLinearImpulse(ToKit(impulse));
}

}  // namespace Orvo
