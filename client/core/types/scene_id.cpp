#include "client/core/types/scene_id.h"

const ZatSceneID ZatSceneID::kDefault;

ZatSceneID::ZatSceneID(std::int32_t sceneIndex, std::uint32_t layer) {
    if (sceneIndex < 0 || sceneIndex > 255) return;  // stays (-1, 0)
    m_sceneIndex = sceneIndex;
    m_layer = layer < 256 ? layer : 0;
}
