#include "components/moving_platform/moving_platform_component.h"

bool MovingPlatformComponent::CreateSubcomponent(std::int32_t kind, PlatformSubcomponent*& out) {
    if (out != nullptr) return false;
    switch (kind) {
        case PlatformMover::kSubHandlerId:
            if (!AddSubHandler(m_mover)) return false;
            out = m_mover;
            return true;
        case PlatformSimpleMover::kSubHandlerId:
            if (!AddSubHandler(m_simpleMover)) return false;
            out = m_simpleMover;
            return true;
        case PlatformRotater::kSubHandlerId:
            if (!AddSubHandler(m_rotater)) return false;
            out = m_rotater;
            return true;
        default:
            return false;
    }
}
