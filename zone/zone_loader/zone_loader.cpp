#include "zone/zone_loader/zone_loader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/manifest_file.h"
#include "client/core/util/path_text.h"
#include "client/core/util/text_convert.h"
#include "zone/level_scene.h"
#include "zone/zone_file/read_zone_file.h"
#include "zone/zone_file/zone_file_data.h"
#include "zone/zone_loader/zone_file_names.h"

namespace zone_loader_detail {
namespace {

constexpr std::uint32_t kGlobalSceneNumber = 0;
constexpr std::uint32_t kInvalidSceneNumber = 0xFFFFFFFF;

long long ZoneIdAsNumber(const ZatZoneID& zoneId) {
    return static_cast<long long>(static_cast<std::uint64_t>(zoneId.mapID) |
                                  static_cast<std::uint64_t>(zoneId.instanceID) << 16 |
                                  static_cast<std::uint64_t>(zoneId.cloneID) << 32);
}

// A number above 255 gives the invalid id.
ZatSceneID SceneIdOfNumber(std::uint32_t number) { return ZatSceneID(static_cast<std::int32_t>(number), 0); }

std::uint32_t SceneNumberOf(const ZatSceneID& sceneId) {
    return static_cast<std::uint32_t>(sceneId.m_sceneIndex);
}

LevelScene* SceneOf(const NiRefPtr<NiRefObject>& object) { return dynamic_cast<LevelScene*>(object.Get()); }

// A name from the zone file must stay inside the zone's folder: no ".."
// part, no leading separator, no drive or other ":". Others are dropped (the
// empty name) with a log line.
std::string ConfinedZoneName(const std::string& name) {
    if (name.empty()) return name;
    std::string path = name;
    std::replace(path.begin(), path.end(), '/', '\\');
    if (IsConfinedManifestPath(path)) return name;
    Logger::Get()->LogChannel(3, kLogChannelResource,
                              u"ZoneLoader - zone file names a file outside the zone folder (%S), ignored",
                              name.c_str());
    return std::string();
}

void AddZoneFile(ZoneFileMap& files, const std::string& path, std::uint8_t a, std::uint8_t b,
                 std::uint8_t c) {
    files[path].m_flags = {a, b, c};
}

}  // namespace
}  // namespace zone_loader_detail

// The helpers are named inside each function, not for the whole file: the
// folder builds in batches of files, and a file-wide directive would reach the
// files after this one.
bool ZoneLoader::LoadPart2_ParseZoneFileData(const std::uint8_t* bytes, std::size_t length,
                                             const ZatZoneID* zoneId, const std::string& requestName,
                                             ZoneFileMap& files) {
    using namespace zone_loader_detail;
    const ZatZoneID newZoneId = zoneId ? *zoneId : ZatZoneID();
    if (m_zoneData) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"ZoneLoader::LoadPart2_ParseZoneFileData - m_setZoneData was not NULL! "
                                  u"(prev zone %I64d, new zone %I64d)",
                                  ZoneIdAsNumber(m_zoneId), ZoneIdAsNumber(newZoneId));
        m_zoneData.reset();
    }

    m_zoneData = std::make_unique<SetZoneMessage>();
    m_zoneData->m_requestPosition = m_requestPosition;
    m_zoneData->m_zoneFolder = m_zoneFolder;
    m_zoneData->m_zoneRequestFlag = m_zoneRequestFlag;
    m_zoneId = newZoneId;

    // An empty file is no zone file either.
    if (bytes && length > 0) {
        if (!BuildZoneData(bytes, length)) {
            Logger::Get()->LogChannel(
                3, kLogChannelResource,
                u"ZoneLoader::LoadPart2_ParseZoneFileData - zone file (file %S) is cut short, "
                u"using what was read",
                requestName.c_str());
        }
        m_zoneData->m_zoneId = m_zoneId;
        m_terrainFilePath = m_zoneData->m_terrainFilePath;
        m_blankZone = 0;
        CollectZoneFiles(requestName, files);
        return true;
    }

    Logger::Get()->LogChannel(2, kLogChannelResource,
                              u"Unable to load Zone file (file %S) - Creating Blank Replacement!",
                              m_zoneFileName.c_str());
    CreateBlankZone(m_zoneId, m_zoneFileName);
    UIMessage14083 dialog;
    dialog.m_text =
        u"You had no zone file so an empty one was created.  You may need to /pullmap to get this map from "
        u"the server.";
    dialog.m_buttonLabel = u"Ok";
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &dialog);
    return false;
}

bool ZoneLoader::BuildZoneData(const std::uint8_t* bytes, std::size_t length) {
    using namespace zone_loader_detail;
    ZoneFileData file;
    const bool whole = ReadZoneFile(file, bytes, length);
    m_zoneVersion = file.m_effectiveVersion;
    if (!m_zoneData) m_zoneData = std::make_unique<SetZoneMessage>();
    SetZoneMessage& message = *m_zoneData;

    if (m_zoneVersion >= 36) message.m_revisionWord = file.m_revisionWord;
    message.m_zoneId.Set(file.m_worldId);  // map and instance; clone 0
    message.m_spawnPosition = file.m_spawnPosition;
    message.m_spawnRotation = file.m_spawnRotation;

    if (m_zoneVersion >= 30) {
        BuildScenesFromRecords(file);
    } else {
        BuildScenesFromSceneTable(file);
    }

    for (const ZoneBoundary& boundary : file.m_boundaries) {
        ZoneBoundaryPlane plane;
        plane.m_destinationZone = boundary.m_destinationZone;
        plane.m_destinationScene = boundary.m_destinationScene;
        plane.m_plane = NiPlane(boundary.m_normal, boundary.m_normal.Dot(boundary.m_point));
        plane.m_spawnPosition = boundary.m_spawnPosition;
        message.m_boundaries.push_back(plane);
    }

    message.m_terrainFilePath = NarrowWideString(m_zoneFolder) + ConfinedZoneName(file.m_terrainFileName);
    if (m_zoneVersion >= 31) {
        message.m_zoneText1 = WidenAsciiString(file.m_zoneText1);
        message.m_zoneText2 = WidenAsciiString(file.m_zoneText2);
    }
    if (m_zoneVersion >= 32) BuildTransitions(file);
    if (m_zoneVersion >= 35) message.m_pathData = file.m_pathData;
    return whole;
}

// Version 30 on: one scene object per scene number that has a layer-0 record;
// from version 41 it also gets the scene's other layers.
void ZoneLoader::BuildScenesFromRecords(const ZoneFileData& file) {
    using namespace zone_loader_detail;
    for (const auto& [sceneNumber, layers] : file.m_scenes) {
        const auto base = layers.find(0);
        if (base == layers.end()) continue;
        const ZoneSceneRecord& record = base->second;
        NiRefPtr<NiRefObject> scene =
            new LevelScene(record.m_sceneId, ConfinedZoneName(record.m_fileName), record.m_sceneName);
        if (m_zoneVersion >= 41) {
            for (const auto& [layerId, layer] : layers) {
                if (layerId == 0) continue;
                SceneOf(scene)->AddLayer(layer.m_sceneId, ConfinedZoneName(layer.m_fileName),
                                         layer.m_sceneName);
            }
        }
        m_zoneData->m_scenes[sceneNumber] = scene;
    }
}

// Before version 30 the file names only scene numbers; each scene that has a
// row in the client database's "SceneTable" becomes a scene numbered in
// order, named by the row.
void ZoneLoader::BuildScenesFromSceneTable(const ZoneFileData& file) {
    using namespace zone_loader_detail;
    std::uint32_t counter = 0;
    for (const auto& entry : file.m_scenes) {
        const std::uint32_t sceneNumber = entry.first;
        DBTableQueryRequest request;
        request.m_tableName = "SceneTable";
        request.m_key = static_cast<std::int32_t>(sceneNumber);
        if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request) ||
            !request.m_result.m_row) {
            continue;
        }
        std::u16string wideName;
        request.m_result.GetField(nullptr, "sceneName", &wideName);
        const std::string sceneName = NarrowWideString(wideName);

        NiRefPtr<NiRefObject> object = new LevelScene(SceneIdOfNumber(counter), std::string(), std::string());
        m_zoneData->m_scenes[counter] = object;
        LevelScene* scene = SceneOf(object);
        const ZatSceneID layerId = SceneIdOfNumber(sceneNumber);
        // The name also stands as the layer's level file name.
        scene->SetLayerName(layerId, LevelSceneLayer::kLevelFileName, ConfinedZoneName(sceneName));
        scene->SetLayerName(layerId, LevelSceneLayer::kLayerName, sceneName);
        scene->SetLayerName(layerId, LevelSceneLayer::kThirdName, sceneName);
        ++counter;
    }
}

// Lists each transition by its first and last point; a transition between
// two different created scenes (neither the global nor the invalid one) also
// gives each of them a portal into the other.
void ZoneLoader::BuildTransitions(const ZoneFileData& file) {
    using namespace zone_loader_detail;
    SetZoneMessage& message = *m_zoneData;
    for (const ZoneTransition& transition : file.m_transitions) {
        SceneTransitionEnds ends;
        const std::size_t count =
            std::min<std::size_t>({static_cast<std::size_t>(transition.m_pointCount),
                                   transition.m_points.size(), transition.m_sceneIds.size()});
        if (count > 0) {
            ends.m_firstPosition = transition.m_points[0];
            ends.m_firstScene = transition.m_sceneIds[0];
            ends.m_lastPosition = transition.m_points[count - 1];
            ends.m_lastScene = transition.m_sceneIds[count - 1];
        }
        message.m_transitions.push_back(ends);

        const std::uint32_t first = SceneNumberOf(ends.m_firstScene);
        const std::uint32_t last = SceneNumberOf(ends.m_lastScene);
        if (first == last || first == kInvalidSceneNumber || last == kInvalidSceneNumber ||
            first == kGlobalSceneNumber || last == kGlobalSceneNumber) {
            continue;
        }
        const auto firstScene = message.m_scenes.find(first);
        const auto lastScene = message.m_scenes.find(last);
        if (firstScene == message.m_scenes.end() || lastScene == message.m_scenes.end()) continue;
        LevelScene* from = SceneOf(firstScene->second);
        LevelScene* to = SceneOf(lastScene->second);
        if (!from || !to) continue;
        const NiPoint3& a = ends.m_firstPosition;
        const NiPoint3& b = ends.m_lastPosition;
        from->AddSceneTransition({a, b, b, a}, message.m_zoneId, ends.m_lastScene);
        to->AddSceneTransition({b, a, a, b}, message.m_zoneId, ends.m_firstScene);
    }
}

void ZoneLoader::CollectZoneFiles(const std::string& requestName, ZoneFileMap& files) const {
    using namespace zone_loader_detail;
    if (!m_zoneRequestFlag) {
        const std::string assetList = ZoneAssetListFileName(requestName);
        if (!assetList.empty()) AddZoneFile(files, assetList, 1, 0, 1);
    }
    if (!m_zoneData) return;
    const std::string folder = NarrowWideString(m_zoneFolder);
    for (const auto& entry : m_zoneData->m_scenes) {
        const LevelScene* scene = SceneOf(entry.second);
        if (!scene) continue;
        // A layer without a level file name names no file.
        for (const auto& layer : scene->GetLayers()) {
            const std::string level = NarrowWideString(layer.second.m_names[LevelSceneLayer::kLevelFileName]);
            if (!level.empty()) AddZoneFile(files, folder + level, 1, 1, 1);
        }
        if (!scene->GetLevelFileName().empty())
            AddZoneFile(files, folder + scene->GetSoundFileName(), 1, 1, 0);
    }
    // A zone file without a terrain name leaves only the folder: no file.
    const std::string& terrain = m_zoneData->m_terrainFilePath;
    if (!terrain.empty() && terrain.back() != '\\' && terrain.back() != '/')
        AddZoneFile(files, terrain, 1, 1, 1);
    const std::string environment = GetEnvironmentFileName(requestName);
    if (!environment.empty()) AddZoneFile(files, environment, 1, 1, 1);
}

void ZoneLoader::CreateBlankZone(const ZatZoneID& zoneId, const std::string& zoneFileName) {
    using namespace zone_loader_detail;
    m_blankZone = 1;
    if (!m_zoneData) m_zoneData = std::make_unique<SetZoneMessage>();
    const std::string base = StripPath(zoneFileName, true, true);
    SetZoneMessage& message = *m_zoneData;
    message.m_zoneId = zoneId;
    message.m_terrainFilePath = NarrowWideString(m_zoneFolder) + base + ".raw";
    m_terrainFilePath = message.m_terrainFilePath;

    const ZatSceneID global(0, 0);
    NiRefPtr<NiRefObject> object = new LevelScene(global, std::string(), std::string());
    SceneOf(object)->SetLayerName(global, LevelSceneLayer::kLevelFileName, base + ".lvl");
    message.m_scenes[kGlobalSceneNumber] = object;
}
