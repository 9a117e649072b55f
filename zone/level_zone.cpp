#include "zone/level_zone.h"

bool LevelZone::AddScene(LevelScene* scene) {
    if (scene == nullptr || scene->m_sceneID.m_sceneIndex < 0) return false;
    m_scenes[scene->m_sceneID.m_sceneIndex] = scene;
    return true;
}

LevelScene* LevelZone::GetScene(const ZatSceneID& sceneID) const {
    auto it = m_scenes.find(sceneID.m_sceneIndex);
    if (it == m_scenes.end()) return nullptr;
    return it->second;
}
