#include "BKR/Source/Physics/physics_debug_info.h"

namespace Orvo {

std::int32_t SimplePhysicsSceneDebugInfo::QueryInterface(const Uuid& id, void** out) {
    if (!out) return kPhysicsFailure;
    if (id == IID_PhysicsSceneDebugInfo || id == IID_ComUnknown)
        return AnswerInterface(out, static_cast<PhysicsSceneDebugInfo*>(this), this);
    return RefuseInterface(out);
}

std::int32_t SimplePhysicsSceneDebugInfo::Release() {
    const std::int32_t count = m_count.Remove();
    if (count == 0) delete this;
    return count;
}

}  // namespace Orvo
