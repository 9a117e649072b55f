#pragma once
// Records that the zone and level code passes around. Only their fields,
// order and defaults are fixed here. Copies are field by field and add a
// reference for every counted reference they copy.
#include <cstdint>
#include <set>
#include <string>

#include "client/core/records/six_float_record.h"
#include "client/core/types/scene_id.h"
#include "client/core/types/zone_id.h"
#include "engine/main/ni_point3.h"
#include "engine/main/object.h"

struct SceneNameSetRecord {
    ZatSceneID m_scene1;
    std::string m_names[3];
    ZatSceneID m_scene2;
    std::set<std::uint64_t> m_ids1;
    std::set<std::uint64_t> m_ids2;
    bool m_flag = false;
};

// Built by the zone-path code.
struct PlacementTransfer {
    NiPoint3 m_position{0.0f, 0.0f, 0.0f};
    ZatZoneID m_zone;
    std::u16string m_text1;
    std::u16string m_text2;
    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
    float m_value = 0.0f;
    std::uint32_t m_word3 = 0;
    std::uint32_t m_word4 = 0;
    float m_values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct TwoWideStrings {
    std::u16string m_text1;
    std::u16string m_text2;
};

struct ThreeWideStrings {
    std::u16string m_text1;
    std::u16string m_text2;
    std::u16string m_text3;
};

struct EnvironmentTransfer {
    NiPoint3 m_point1{0.0f, 0.0f, 0.0f};
    NiPoint3 m_point2{0.0f, 0.0f, 0.0f};
    NiPoint3 m_point3{0.0f, 0.0f, 0.0f};
    NiPoint3 m_point4{0.0f, 0.0f, 0.0f};
    NiPoint3 m_point5{0.0f, 0.0f, 0.0f};
    NiRefPtr<NiObject> m_object1;
    NiPoint3 m_point6{0.0f, 0.0f, 0.0f};
    NiRefPtr<NiObject> m_object2;
    std::string m_name;
    std::uint32_t m_word = 0;
    NiPoint3 m_point7{0.0f, 0.0f, 0.0f};
    SixFloatRecord m_record1;
    SixFloatRecord m_record2;
};
