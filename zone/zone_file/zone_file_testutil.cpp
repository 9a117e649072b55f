#include "zone/zone_file/zone_file_testutil.h"

#include <algorithm>
#include <cstring>

namespace zone_file_writer {
namespace {

class Writer {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void F32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    void Vector3(const NiPoint3& point) {
        F32(point.x);
        F32(point.y);
        F32(point.z);
    }
    void SceneId(const ZatSceneID& id) {
        U32(static_cast<std::uint32_t>(id.m_sceneIndex));
        U32(id.m_layer);
    }
    void ShortString(const std::string& text) {
        const std::size_t size = std::min<std::size_t>(text.size(), 255);
        U8(static_cast<std::uint8_t>(size));
        m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
    }
    void Filler(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0xAB); }
    void Bytes(const std::vector<std::uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }

    std::vector<std::uint8_t> m_bytes;
};

}  // namespace
}  // namespace zone_file_writer

std::vector<std::uint8_t> WriteZoneFileImage(const ZoneFileImage& image) {
    zone_file_writer::Writer out;
    const std::uint32_t version = std::max<std::uint32_t>(image.version, 20);
    out.U32(image.version);
    if (version >= 36) out.U32(image.revisionWord);
    out.U32(image.worldId);
    if (version >= 38) {
        out.Vector3(image.spawnPosition);
        out.F32(image.spawnRotation.m_fW);
        out.F32(image.spawnRotation.m_fX);
        out.F32(image.spawnRotation.m_fY);
        out.F32(image.spawnRotation.m_fZ);
    }
    const auto sceneCount = static_cast<std::uint32_t>(image.scenes.size());
    if (version < 37) {
        out.U8(static_cast<std::uint8_t>(sceneCount));
    } else {
        out.U32(sceneCount);
    }
    for (const ZoneSceneRecord& scene : image.scenes) {
        if (version < 30) {
            out.U32(static_cast<std::uint32_t>(scene.m_sceneId.m_sceneIndex));
        } else if (version < 33) {
            out.ShortString(scene.m_fileName);
        } else {
            out.ShortString(scene.m_fileName);
            out.SceneId(scene.m_sceneId);
            out.ShortString(scene.m_sceneName);
            out.Filler(version == 33 ? 19 : 3);
        }
    }
    out.U8(static_cast<std::uint8_t>(image.boundaries.size()));
    for (const ZoneBoundary& boundary : image.boundaries) {
        out.Vector3(boundary.m_normal);
        out.Vector3(boundary.m_point);
        out.U32(static_cast<std::uint32_t>(boundary.m_destinationZone.mapID) |
                static_cast<std::uint32_t>(boundary.m_destinationZone.instanceID) << 16);
        out.U32(static_cast<std::uint32_t>(boundary.m_destinationScene.m_sceneIndex));
        out.Vector3(boundary.m_spawnPosition);
    }
    out.ShortString(image.terrainFileName);
    if (version >= 31) {
        out.ShortString(image.zoneText1);
        out.ShortString(image.zoneText2);
    }
    if (version >= 32) {
        out.U32(static_cast<std::uint32_t>(image.transitions.size()));
        const std::size_t points = (version >= 34 && version <= 38) ? 5 : 2;
        for (const ZoneTransition& transition : image.transitions) {
            if (version < 40) {
                out.ShortString("transition");
                out.F32(2.5f);
            }
            for (std::size_t k = 0; k < points; ++k) {
                out.SceneId(k < transition.m_sceneIds.size() ? transition.m_sceneIds[k] : ZatSceneID());
                out.Vector3(k < transition.m_points.size() ? transition.m_points[k]
                                                           : NiPoint3(0.0f, 0.0f, 0.0f));
            }
        }
    }
    if (version >= 35) {
        out.U32(static_cast<std::uint32_t>(image.pathData.size()));
        out.Bytes(image.pathData);
    }
    return out.m_bytes;
}

std::vector<std::vector<std::uint8_t>> SampleZoneFiles() {
    std::vector<std::vector<std::uint8_t>> files;
    for (std::uint32_t version : {5u, 30u, 31u, 33u, 34u, 36u, 37u, 38u, 40u, 41u}) {
        ZoneFileImage image;
        image.version = version;
        image.revisionWord = 7;
        image.worldId = 1100;
        image.spawnPosition = NiPoint3(1.0f, 2.0f, 3.0f);
        image.spawnRotation = NiQuaternion(0.5f, 0.5f, 0.5f, 0.5f);
        for (std::uint32_t n = 0; n < 3; ++n) {
            image.scenes.push_back(MakeSceneRecord(static_cast<std::int32_t>(n), n == 2 ? 1 : 0,
                                                   "scene_" + std::to_string(n) + ".lvl",
                                                   "Scene " + std::to_string(n)));
        }
        ZoneBoundary boundary;
        boundary.m_normal = NiPoint3(0.0f, 0.0f, 1.0f);
        boundary.m_point = NiPoint3(0.0f, 0.0f, 50.0f);
        boundary.m_destinationZone = ZatZoneID(1200, 0, 0);
        boundary.m_destinationScene = ZatSceneID(1, 0);
        image.boundaries.push_back(boundary);
        image.terrainFileName = "zone.raw";
        image.zoneText1 = "first";
        image.zoneText2 = "second";
        ZoneTransition transition;
        transition.m_sceneIds = {ZatSceneID(1, 0), ZatSceneID(1, 0), ZatSceneID(1, 0), ZatSceneID(1, 0),
                                 ZatSceneID(2, 0)};
        transition.m_points = {NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(2.0f, 0.0f, 0.0f),
                               NiPoint3(3.0f, 0.0f, 0.0f), NiPoint3(4.0f, 0.0f, 0.0f),
                               NiPoint3(5.0f, 0.0f, 0.0f)};
        image.transitions.push_back(transition);
        image.pathData = {1, 2, 3, 4, 5};
        files.push_back(WriteZoneFileImage(image));
    }
    return files;
}

ZoneSceneRecord MakeSceneRecord(std::int32_t number, std::uint32_t layer, const std::string& file,
                                const std::string& name) {
    ZoneSceneRecord record;
    record.m_sceneId.m_sceneIndex = number;
    record.m_sceneId.m_layer = layer;
    record.m_fileName = file;
    record.m_sceneName = name;
    return record;
}
