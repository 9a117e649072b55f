#include "resources/front/resource_ids.h"

ZoneId MakeZoneId(std::int64_t value) {
    ZoneId zone;
    zone.Set(static_cast<std::uint64_t>(value));
    return zone;
}

SceneId MakeSceneId(std::int64_t number) {
    if (number < 0 || number > 255) return SceneId::kDefault;
    return SceneId(static_cast<std::int32_t>(number), 0);
}

std::uint32_t SceneNumber(const SceneId& scene) { return static_cast<std::uint32_t>(scene.m_sceneIndex); }
