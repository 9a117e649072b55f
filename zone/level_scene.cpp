#include "zone/level_scene.h"

#include <utility>

#include "client/core/util/path_text.h"
#include "client/core/util/text_convert.h"

namespace level_scene_detail {
namespace {

std::uint64_t LevelKeyOf(const ZatSceneID& sceneID) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(sceneID.m_sceneIndex)) |
           static_cast<std::uint64_t>(sceneID.m_layer) << 32;
}

}  // namespace
}  // namespace level_scene_detail

LevelScene::LevelScene(const ZatSceneID& sceneID, const std::string& levelFileName,
                       const std::string& sceneName)
    : m_sceneID(sceneID) {
    AddLayer(sceneID, levelFileName, sceneName);
}

bool LevelScene::AddLayer(const ZatSceneID& sceneID, const std::string& levelFileName,
                          const std::string& sceneName) {
    if (m_layers.count(sceneID.m_layer) != 0) return false;
    LevelSceneLayer layer;
    layer.m_levelKey = level_scene_detail::LevelKeyOf(sceneID);
    layer.m_names[LevelSceneLayer::kLevelFileName] = WidenAsciiString(levelFileName);
    layer.m_names[LevelSceneLayer::kLayerName] = WidenAsciiString(sceneName);
    m_layers.emplace(sceneID.m_layer, std::move(layer));
    return true;
}

bool LevelScene::SetLayerName(const ZatSceneID& sceneID, std::uint32_t kind, const std::string& text) {
    if (kind > LevelSceneLayer::kThirdName) return false;
    const auto found = m_layers.find(sceneID.m_layer);
    if (found == m_layers.end()) return false;
    found->second.m_names[kind] = WidenAsciiString(text);
    return true;
}

const LevelSceneLayer* LevelScene::GetLayer(std::uint32_t layerId) const {
    const auto found = m_layers.find(layerId);
    return found == m_layers.end() ? nullptr : &found->second;
}

void LevelScene::AddSceneTransition(const std::array<NiPoint3, 4>& corners, const ZatZoneID& zoneId,
                                    const ZatSceneID& destination) {
    m_sceneTransitions.push_back(LevelSceneTransition{corners, zoneId, destination});
}

std::string LevelScene::GetLevelFileName() const {
    const LevelSceneLayer* layer = GetLayer(m_sceneID.m_layer);
    return layer ? NarrowWideString(layer->m_names[LevelSceneLayer::kLevelFileName]) : std::string();
}

std::string LevelScene::GetSoundFileName() const {
    return StripPath(GetLevelFileName(), false, true) + ".aud";
}
