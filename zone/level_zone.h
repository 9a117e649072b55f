#pragma once
// The loaded zone: the owner of its scenes. The scene table is ordered and
// looked up by scene index alone (the layer of a scene id does not take part).
#include <cstdint>
#include <map>

#include "client/core/types/scene_id.h"
#include "engine/main/ref_ptr.h"
#include "zone/level_scene.h"

class LevelZone {
public:
    LevelZone() = default;
    virtual ~LevelZone() = default;
    LevelZone(const LevelZone&) = delete;
    LevelZone& operator=(const LevelZone&) = delete;

    // Enters the scene under its scene index, replacing an earlier entry of
    // that index. Null, and a scene whose id is not valid, are refused (false).
    bool AddScene(LevelScene* scene);

    // The scene stored under the id's scene index, or null when there is none
    // (an invalid id, -1, finds nothing).
    LevelScene* GetScene(const ZatSceneID& sceneID) const;

    std::map<std::int32_t, NiRefPtr<LevelScene>> m_scenes;
};
