#pragma once
// What a flat level file holds, section by section, as LevelFileReader reads
// it: lighting and fog, sky model, points, placed objects, sounds and effects.
// The environment and object code decide what the values mean.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

// The highest level-file version this client reads.
inline constexpr std::uint16_t kLevelFileNewestVersion = 48;

struct LevelLightingEntry {
    std::uint32_t m_id = 0;
    float m_first = 0.0f;
    float m_second = 0.0f;
};

struct LevelLighting {
    float m_leadValue = 10.0f;  // from version 45
    NiPoint3 m_colourA{0.0f, 0.0f, 0.0f};
    NiPoint3 m_colourB{0.0f, 0.0f, 0.0f};
    NiPoint3 m_colourC{0.0f, 0.0f, 0.0f};
    std::array<std::uint32_t, 3> m_vectorD{};  // raw words
    // Versions 31-38 store two values: they stand in for the 1st and 2nd and
    // for the 7th and 8th.
    std::array<float, 12> m_distances{};
    std::vector<LevelLightingEntry> m_entries;  // from version 40
    NiPoint3 m_colourE{0.75f, 0.88f, 0.91f};    // from version 31
    NiPoint3 m_colourF{1.0f, 1.0f, 1.0f};       // from version 36
    // Stored before version 42; older than 33 the fixed default stands.
    NiPoint3 m_spawnPosition{0.0f, 0.0f, 0.0f};
    NiQuaternion m_spawnRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_set = false;
};

struct LevelRenderOverrideEntry {
    std::string m_name;  // up to 64 bytes, cut at the first NUL
    std::uint32_t m_value = 0;
    std::uint8_t m_flag = 0;
    std::array<std::uint32_t, 4> m_values{};  // the first 4 of the 16 stored
};

// Only made for a count above 0; keeps at most kMaxEntries of the entries.
struct RenderOverrideBlock {
    static constexpr std::size_t kMaxEntries = 10;
    std::string m_name;
    std::uint32_t m_count = 0;
    std::vector<LevelRenderOverrideEntry> m_entries;
};

struct LevelObjectRecord {
    std::uint64_t m_id = 0;
    std::uint32_t m_templateNumber = 0;  // KOT
    std::uint32_t m_placementType = 1;   // 0-10 as stored, else 1
    std::uint32_t m_secondNumber = 1;
    NiPoint3 m_position{0.0f, 0.0f, 0.0f};
    NiQuaternion m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float m_scale = 1.0f;
    std::u16string m_configuration;  // NameValue text form
    std::shared_ptr<RenderOverrideBlock> m_renderOverride;
};

struct LevelSound {
    NiPoint3 m_position{0.0f, 0.0f, 0.0f};
    std::u16string m_soundName;      // before version 35 (fixed 260 units)
    std::u16string m_configuration;  // from version 35
};

struct LevelEffect {
    std::uint16_t m_priority = 0;  // from version 43
    NiPoint3 m_position{0.0f, 0.0f, 0.0f};
    NiQuaternion m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::u16string m_name;
    std::u16string m_configuration;  // from version 46
};

struct LevelFileData {
    std::uint16_t m_version = 0;
    std::uint32_t m_revision = 0;  // from version 37
    bool m_pointsAbsent = false;   // from version 32
    LevelLighting m_lighting;
    std::string m_skyModel;          // LevelSkyModelPath of the stored name
    std::vector<NiPoint3> m_points;  // at most kMaxLevelPoints
    std::vector<LevelObjectRecord> m_objects;
    std::vector<LevelSound> m_sounds;
    std::vector<LevelEffect> m_effects;
};

inline constexpr std::size_t kMaxLevelPoints = 32;
