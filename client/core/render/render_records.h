#pragma once
// Value records of the render interface. Only their fields, order, defaults
// and copies are fixed here; the render code gives the fields meaning. Copies
// are field by field and add a reference for every counted reference that
// they copy (releasing the one an assignment overwrites).
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "client/core/records/six_float_record.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_point3.h"
#include "engine/main/object.h"

struct RenderMatrixSettings {
    float m_matrix[4][4] = {{1.0f, 0.0f, 0.0f, 0.0f},
                            {0.0f, 1.0f, 0.0f, 0.0f},
                            {0.0f, 0.0f, 1.0f, 0.0f},
                            {0.0f, 0.0f, 0.0f, 1.0f}};
    bool m_flag = true;
    float m_value1 = 62500.0f;
    float m_value2 = 0.0f;
    float m_value3 = 0.0f;
    float m_value4 = 50.0f;
    std::uint32_t m_word = 0;
    std::uint8_t m_flagBits = 0x01;  // bit 0 set, bits 1 to 6 clear
};

struct RenderColourTransfer {
    explicit RenderColourTransfer(float value) : m_value(value) {}

    float m_value;
    std::string m_names[3];
    std::uint32_t m_word1 = 0;
    float m_value2 = 0.0f;
    NiColorA m_colours[3] = {NiColorA::WHITE, NiColorA::WHITE, NiColorA::WHITE};
    std::uint32_t m_word2 = 0;
    float m_values[7] = {};
};

struct RenderNodeTransfer {
    NiRefPtr<NiObject> m_node;
    NiPoint3 m_point{0.0f, 0.0f, 0.0f};
    std::uint32_t m_word1 = 0;
    float m_value1 = 0.0f;
    std::uint32_t m_words1[2] = {};
    NiPoint3 m_points[4] = {};
    std::uint32_t m_word2 = 0;
    std::uint32_t m_word3 = 0;
    std::uint32_t m_word4 = 0;
    bool m_flag1 = false;
    std::uint32_t m_words2[2] = {};
    std::uint32_t m_word5 = 0;
    bool m_flag2 = false;
    float m_value2 = 0.0f;
    float m_value3 = 0.0f;
    float m_value4 = 1.0f;
};

struct RenderRefTriple {
    NiRefPtr<NiObject> m_object;
    NiPoint3 m_points[3] = {};
};

struct RenderRefList {
    RenderRefList() = default;
    explicit RenderRefList(NiObject* second) : m_second(second) {}
    RenderRefList(NiObject* first, NiObject* second) : m_first(first), m_second(second) {}

    NiRefPtr<NiObject> m_first;
    NiRefPtr<NiObject> m_second;
    std::list<NiRefPtr<NiObject>> m_list;
    bool m_flag1 = true;
    bool m_flag2 = false;
};

struct RenderPointList {
    std::uint32_t m_words[9] = {};
    NiPoint3 m_point1{0.0f, 0.0f, 0.0f};
    NiPoint3 m_point2{0.0f, 0.0f, 0.0f};
    std::list<NiPoint3> m_points;
};

struct NamedPairRecord {
    std::string m_name;
    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
};

struct RenderStateTransfer {
    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
    std::uint16_t m_small1 = 0;
    std::uint16_t m_small2 = 0;
    std::uint32_t m_words[4] = {};
    std::uint8_t m_bytes[3] = {};
    NiRefPtr<NiObject> m_object;
    std::uint32_t m_word3 = 0;
};

struct RenderSpanTransfer {
    std::uint32_t m_word1 = 0;
    NiRefPtr<NiObject> m_object;
    std::uint32_t m_words1[5] = {};
    std::uint32_t m_words2[2] = {};
    std::uint32_t m_word2 = 0;
    float m_values[2] = {};
    float m_value1 = 0.0f;
    float m_value2 = 0.0f;
};

struct RenderBindTransfer {
    std::uint32_t m_words1[4] = {};
    NiRefPtr<NiObject> m_object;
    std::uint32_t m_words2[2] = {};
    float m_value = 0.0f;
};

struct RenderSceneTransfer {
    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
    void* m_pointer = nullptr;
    std::u16string m_text;
    SixFloatRecord m_record1;
    SixFloatRecord m_record2;
    std::vector<std::uint32_t> m_container;
};
