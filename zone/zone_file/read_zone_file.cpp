#include "zone/zone_file/read_zone_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "client/core/util/byte_cursor.h"
#include "resources/front/memory_stream_readers.h"

namespace zone_file_reader {
namespace {

// The shared byte cursor with the zone file's compound values.
class Cursor : public ByteCursor {
public:
    using ByteCursor::ByteCursor;

    NiPoint3 Vector3() {
        const float x = F32();
        const float y = F32();
        const float z = F32();
        return NiPoint3(x, y, z);
    }

    NiQuaternion Quaternion() {
        const float w = F32();
        const float x = F32();
        const float y = F32();
        const float z = F32();
        return NiQuaternion(w, x, y, z);
    }

    // Stored as two words, taken as they stand (no clamping).
    ZatSceneID SceneId() {
        ZatSceneID id;
        id.m_sceneIndex = static_cast<std::int32_t>(U32());
        id.m_layer = U32();
        return id;
    }

    // u8 length, then that many bytes of narrow text.
    std::string ShortString() {
        std::string text;
        Succeeded(!m_failed && MemoryStreamReadShortString(text, m_bytes, m_end));
        return text;
    }

    // Copies `count` bytes, or nothing when they are not all there.
    std::vector<std::uint8_t> Bytes(std::size_t count) {
        const std::uint8_t* at = Take(count);
        if (!at) return {};
        return std::vector<std::uint8_t>(at, at + count);
    }

private:
    void Succeeded(bool read) {
        if (!read) Fail();
    }
};

// A scene id made from a scene number: above 255 it is the invalid id.
ZatSceneID SceneIdFromNumber(std::uint32_t number) {
    return ZatSceneID(static_cast<std::int32_t>(number), 0);
}

void StoreScene(ZoneFileData& data, ZoneSceneRecord record) {
    const auto sceneNumber = static_cast<std::uint32_t>(record.m_sceneId.m_sceneIndex);
    const std::uint32_t layer = record.m_sceneId.m_layer;
    data.m_scenes[sceneNumber][layer] = std::move(record);  // a later entry replaces an earlier one
}

void ReadScenes(Cursor& cursor, ZoneFileData& data) {
    const std::uint32_t version = data.m_effectiveVersion;
    for (std::uint32_t index = 0; index < data.m_sceneCount && !cursor.Failed(); ++index) {
        ZoneSceneRecord record;
        if (version < 30) {
            record.m_sceneId = SceneIdFromNumber(cursor.U32());
        } else if (version < 33) {
            record.m_fileName = cursor.ShortString();
            record.m_sceneId = SceneIdFromNumber(index);
        } else {
            record.m_fileName = cursor.ShortString();
            record.m_sceneId = cursor.SceneId();
            record.m_sceneName = cursor.ShortString();
            cursor.Skip(version == 33 ? 16 + 3 : 3);
        }
        if (!cursor.Failed()) StoreScene(data, std::move(record));
    }
}

void ReadBoundaries(Cursor& cursor, ZoneFileData& data) {
    for (std::uint32_t index = 0; index < data.m_boundaryCount && !cursor.Failed(); ++index) {
        ZoneBoundary boundary;
        boundary.m_normal = cursor.Vector3();
        boundary.m_point = cursor.Vector3();
        boundary.m_destinationZone.Set(cursor.U32());  // map and instance; clone 0
        // Stored as a scene number (layer 0), like the oldest scene entries.
        boundary.m_destinationScene = SceneIdFromNumber(cursor.U32());
        boundary.m_spawnPosition = cursor.Vector3();
        if (!cursor.Failed()) data.m_boundaries.push_back(boundary);
    }
}

void ReadTransitions(Cursor& cursor, ZoneFileData& data) {
    const std::uint32_t version = data.m_effectiveVersion;
    const std::uint32_t points = (version >= 34 && version <= 38) ? 5 : 2;
    for (std::uint32_t index = 0; index < data.m_transitionCount && !cursor.Failed(); ++index) {
        if (version < 40) {
            cursor.ShortString();  // name, not used
            cursor.F32();          // value, not used
        }
        ZoneTransition transition;
        transition.m_pointCount = points;
        for (std::uint32_t point = 0; point < points; ++point) {
            transition.m_sceneIds.push_back(cursor.SceneId());
            transition.m_points.push_back(cursor.Vector3());
        }
        if (!cursor.Failed()) data.m_transitions.push_back(std::move(transition));
    }
}

}  // namespace
}  // namespace zone_file_reader

bool ReadZoneFile(ZoneFileData& data, const std::uint8_t* bytes, std::size_t length) {
    using namespace zone_file_reader;
    Cursor cursor(bytes, length);

    // Each step stores its values only when they were read whole, so a cut
    // file leaves the later fields at their defaults.
    const std::uint32_t version = cursor.U32();
    if (cursor.Failed()) return false;
    data.m_version = version;
    data.m_effectiveVersion = std::max<std::uint32_t>(version, 20);
    const std::uint32_t effective = data.m_effectiveVersion;

    if (effective >= 36) {
        const std::uint32_t revision = cursor.U32();
        if (cursor.Failed()) return false;
        data.m_revisionWord = revision;
    }
    const std::uint32_t worldId = cursor.U32();
    if (cursor.Failed()) return false;
    data.m_worldId = worldId;
    if (effective >= 38) {
        const NiPoint3 position = cursor.Vector3();
        const NiQuaternion rotation = cursor.Quaternion();
        if (cursor.Failed()) return false;
        data.m_spawnPosition = position;
        data.m_spawnRotation = rotation;
    }

    const std::uint32_t sceneCount = effective < 37 ? cursor.U8() : cursor.U32();
    if (cursor.Failed()) return false;
    data.m_sceneCount = sceneCount;
    ReadScenes(cursor, data);

    const std::uint8_t boundaryCount = cursor.U8();
    if (cursor.Failed()) return false;
    data.m_boundaryCount = boundaryCount;
    ReadBoundaries(cursor, data);

    std::string terrain = cursor.ShortString();
    if (cursor.Failed()) return false;
    data.m_terrainFileName = std::move(terrain);
    if (effective >= 31) {
        std::string text1 = cursor.ShortString();
        std::string text2 = cursor.ShortString();
        if (cursor.Failed()) return false;
        data.m_zoneText1 = std::move(text1);
        data.m_zoneText2 = std::move(text2);
    }
    if (effective >= 32) {
        const std::uint32_t transitionCount = cursor.U32();
        if (cursor.Failed()) return false;
        data.m_transitionCount = transitionCount;
        ReadTransitions(cursor, data);
    }
    if (effective >= 35) {
        const std::uint32_t pathDataSize = cursor.U32();
        if (cursor.Failed()) return false;
        data.m_pathDataSize = pathDataSize;
        data.m_pathData = cursor.Bytes(pathDataSize);
    }
    return !cursor.Failed();
}
