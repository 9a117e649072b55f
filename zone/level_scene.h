#pragma once
// One scene of a loaded zone. Scenes are counted engine objects: the zone's
// scene table holds a reference on each, and so may anyone who keeps a scene
// beyond a frame.
#include "client/core/types/scene_id.h"
#include "engine/main/ref_object.h"

class LevelScene : public NiRefObject {
public:
    explicit LevelScene(const ZatSceneID& sceneID) : m_sceneID(sceneID) {}
    ~LevelScene() override = default;
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    const ZatSceneID& GetSceneID() const { return m_sceneID; }

    ZatSceneID m_sceneID;
};
