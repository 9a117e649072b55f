#pragma once
// What a zone file (".zuz") holds, as ReadZoneFile fills it: the zone's scenes
// with their level files, its boundary planes, terrain file, texts, the
// transitions between scenes, its path data and its spawn point.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/core/types/scene_id.h"
#include "client/core/types/zone_id.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

// One layer of one scene: its level file (relative to the zone file's folder)
// and its name.
struct ZoneSceneRecord {
    ZatSceneID m_sceneId;  // (-1, 0) until read
    std::string m_fileName;
    std::string m_sceneName;
};

// A plane (normal and a point on it) that sends the player to another zone.
struct ZoneBoundary {
    NiPoint3 m_normal{0.0f, 0.0f, 0.0f};
    NiPoint3 m_point{0.0f, 0.0f, 0.0f};
    NiPoint3 m_spawnPosition{0.0f, 0.0f, 0.0f};
    ZatZoneID m_destinationZone;
    ZatSceneID m_destinationScene;
};

// A path between scenes; entry k of both vectors belongs together.
struct ZoneTransition {
    std::uint32_t m_pointCount = 0;
    std::vector<ZatSceneID> m_sceneIds;
    std::vector<NiPoint3> m_points;
};

struct ZoneFileData {
    std::uint32_t m_version = 0;           // as stored
    std::uint32_t m_effectiveVersion = 0;  // max(version, 20); the version gates test this
    std::uint32_t m_revisionWord = 0;      // from version 36
    std::uint32_t m_worldId = 0;
    std::uint32_t m_sceneCount = 0;
    std::uint8_t m_boundaryCount = 0;
    // scene number -> layer id -> record
    std::map<std::uint32_t, std::map<std::uint32_t, ZoneSceneRecord>> m_scenes;
    std::vector<ZoneBoundary> m_boundaries;
    std::string m_terrainFileName;  // relative to the zone file's folder
    std::string m_zoneText1;        // from version 31
    std::string m_zoneText2;
    std::uint32_t m_transitionCount = 0;  // from version 32
    std::vector<ZoneTransition> m_transitions;
    std::uint32_t m_pathDataSize = 0;  // from version 35
    std::vector<std::uint8_t> m_pathData;
    NiPoint3 m_spawnPosition{0.0f, 0.0f, 0.0f};  // from version 38
    NiQuaternion m_spawnRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
