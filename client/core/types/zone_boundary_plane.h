#pragma once
// A plane at the edge of a zone: crossing it sends the player to another zone
// and scene, at the given spawn position.
#include "client/core/types/scene_id.h"
#include "client/core/types/zone_id.h"
#include "engine/main/ni_plane.h"
#include "engine/main/ni_point3.h"

struct ZoneBoundaryPlane {
    ZatZoneID m_destinationZone;
    ZatSceneID m_destinationScene;  // (-1, 0): none
    NiPlane m_plane{NiPoint3(0.0f, 0.0f, 0.0f), 0.0f};
    NiPoint3 m_spawnPosition{0.0f, 0.0f, 0.0f};
};
