#pragma once
// One scene of a loaded zone. Scenes are counted engine objects: the zone's
// scene table holds a reference on each, and so may anyone who keeps a scene
// beyond a frame.
//
// A scene has one or more layers, each stored in one level file. A layer is
// addressed by the layer word of a scene id alone: the scene-number word of
// the id is not compared.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/core/types/scene_id.h"
#include "client/core/types/zone_id.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ref_object.h"

struct LevelSceneLayer {
    // The three names of a layer, by kind.
    static constexpr std::uint32_t kLevelFileName = 0;
    static constexpr std::uint32_t kLayerName = 1;
    static constexpr std::uint32_t kThirdName = 2;

    std::uint64_t m_levelKey = 0;  // scene number in the low word, layer id in the high word
    std::array<std::u16string, 3> m_names;
    std::uint32_t m_dataVersion = 0;
    std::uint32_t m_revision = 0;
};

// A portal into another scene: four corner points and where it leads.
struct LevelSceneTransition {
    std::array<NiPoint3, 4> m_corners{};
    ZatZoneID m_zoneId;
    ZatSceneID m_destination;
};

class LevelScene : public NiRefObject {
public:
    // A scene without layers.
    explicit LevelScene(const ZatSceneID& sceneID) : m_sceneID(sceneID) {}
    // A scene with one layer (under the id's layer word) whose level file
    // name and layer name are the given narrow texts.
    LevelScene(const ZatSceneID& sceneID, const std::string& levelFileName, const std::string& sceneName);
    ~LevelScene() override = default;
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    const ZatSceneID& GetSceneID() const { return m_sceneID; }

    // Adds the layer of the id's layer word; false (and nothing changes) when
    // the scene already has it.
    bool AddLayer(const ZatSceneID& sceneID, const std::string& levelFileName, const std::string& sceneName);
    // Sets name `kind` (0 to 2) of the layer of the id's layer word; false
    // (nothing changes) for another kind or when there is no such layer.
    bool SetLayerName(const ZatSceneID& sceneID, std::uint32_t kind, const std::string& text);
    // Null when there is no such layer.
    const LevelSceneLayer* GetLayer(std::uint32_t layerId) const;
    const std::map<std::uint32_t, LevelSceneLayer>& GetLayers() const { return m_layers; }

    void AddSceneTransition(const std::array<NiPoint3, 4>& corners, const ZatZoneID& zoneId,
                            const ZatSceneID& destination);
    const std::vector<LevelSceneTransition>& GetSceneTransitions() const { return m_sceneTransitions; }

    // The level file name of the scene's own layer (narrowed; empty without
    // that layer).
    std::string GetLevelFileName() const;
    // The scene's ambient-sound file: its level file name with the extension
    // ".aud".
    std::string GetSoundFileName() const;

    ZatSceneID m_sceneID;

private:
    std::map<std::uint32_t, LevelSceneLayer> m_layers;
    std::vector<LevelSceneTransition> m_sceneTransitions;
};
