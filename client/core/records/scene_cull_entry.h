#pragma once
// One cull group's distances in the lighting values: objects of the group are
// culled between cullMin and cullMax (chosen by the view range).
#include <cstdint>

struct SceneCullEntry {
    std::uint32_t cullGroupId = 0;
    float cullMin = 0.0f;
    float cullMax = 0.0f;
};
