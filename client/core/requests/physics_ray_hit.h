#pragma once
// One hit of an all-hits ray cast (request 9016), as the physics world
// reports it: the same answers as the closest-hit cast (9015) gives.
#include <cstdint>

#include "engine/main/ni_point3.h"

struct PhysicsRayHit {
    NiPoint3 m_hitPoint{};
    NiPoint3 m_hitNormal{};
    float m_answerValue = 0.0f;
    std::uint32_t m_answerWord = 0;
    std::uint64_t m_hitObjectId = 0;  // 0 for none
};
