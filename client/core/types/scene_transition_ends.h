#pragma once
// The two ends of a path between two scenes of a zone: the position and the
// scene of its first and of its last point.
#include "client/core/types/scene_id.h"
#include "engine/main/ni_point3.h"

struct SceneTransitionEnds {
    NiPoint3 m_firstPosition{0.0f, 0.0f, 0.0f};
    NiPoint3 m_lastPosition{0.0f, 0.0f, 0.0f};
    ZatSceneID m_firstScene;
    ZatSceneID m_lastScene;
};
