// The machine's spec level and the three presets of graphics, physics-effect
// and audio settings, one per level. Each preset is one set request (addNew)
// followed by a save.
#include <cstdint>

#include "client/core/config/cfg_memory_words.h"
#include "client/core/config/hardware_spec.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/requests/requests_4000.h"

namespace {

enum class PresetType { kI32, kU32, kF32, kBool };
// Where a cell's value comes from; kAbsent: the key is not part of the preset.
enum class PresetSource {
    kNumber,
    kDesktopWidth,
    kDesktopHeight,
    kThreeQuarterWidth,
    kThreeQuarterHeight,
    kAbsent
};

struct PresetCell {
    PresetType type;
    PresetSource source;
    float number;
};

constexpr PresetCell PresetI32(float v) { return {PresetType::kI32, PresetSource::kNumber, v}; }
constexpr PresetCell PresetU32(float v) { return {PresetType::kU32, PresetSource::kNumber, v}; }
constexpr PresetCell PresetF32(float v) { return {PresetType::kF32, PresetSource::kNumber, v}; }
constexpr PresetCell PresetBool(bool v) {
    return {PresetType::kBool, PresetSource::kNumber, v ? 1.0f : 0.0f};
}
constexpr PresetCell kDesktopW{PresetType::kI32, PresetSource::kDesktopWidth, 0};
constexpr PresetCell kDesktopH{PresetType::kI32, PresetSource::kDesktopHeight, 0};
constexpr PresetCell kThreeQuarterW{PresetType::kI32, PresetSource::kThreeQuarterWidth, 0};
constexpr PresetCell kThreeQuarterH{PresetType::kI32, PresetSource::kThreeQuarterHeight, 0};
constexpr PresetCell kNotSet{PresetType::kI32, PresetSource::kAbsent, 0};

struct PresetRow {
    const char16_t* key;
    PresetCell cells[3];  // minimum, mid, high
};

constexpr PresetRow kPresetRows[] = {
    {u"MOST_RECENT_SETTINGS_SPEC", {PresetI32(1), PresetI32(2), PresetI32(3)}},
    {u"WIDTH", {PresetU32(1024), kDesktopW, kDesktopW}},
    {u"HEIGHT", {PresetU32(768), kDesktopH, kDesktopH}},
    {u"WINDOW_POS_X", {PresetI32(0), PresetI32(0), PresetI32(0)}},
    {u"WINDOW_POS_Y", {PresetI32(0), PresetI32(0), PresetI32(0)}},
    {u"WINDOW_WIDTH", {PresetU32(1024), kThreeQuarterW, kThreeQuarterW}},
    {u"WINDOW_HEIGHT", {PresetU32(768), kThreeQuarterH, kThreeQuarterH}},
    {u"WINDOWED", {PresetU32(2), PresetU32(2), PresetU32(2)}},
    {u"R_MID_ANIM_LOD_DIS", {PresetF32(50), PresetF32(150), PresetF32(300)}},
    {u"R_FAR_ANIM_LOD_DIS", {PresetF32(100), PresetF32(300), PresetF32(600)}},
    {u"R_MID_ANIM_LOD_SKIP", {PresetI32(3), PresetI32(2), PresetI32(2)}},
    {u"R_FAR_ANIM_LOD_SKIP", {PresetI32(4), PresetI32(4), PresetI32(3)}},
    {u"FACIAL_ANIMATION", {PresetBool(false), PresetBool(true), PresetBool(true)}},
    {u"R_CAST_SHADOW", {PresetBool(true), PresetBool(true), PresetBool(true)}},
    {u"R_CAST_CHEAP_SHADOW", {PresetBool(true), PresetBool(true), PresetBool(true)}},
    {u"R_CAST_SHADOW_TERRAIN_ONLY", {PresetBool(false), PresetBool(false), PresetBool(false)}},
    {u"R_USE_DYNAMIC_SHADOW", {PresetF32(0), PresetF32(0), PresetF32(0)}},
    {u"R_FLAIR_ON", {PresetBool(false), PresetBool(true), PresetBool(true)}},
    {u"R_ORVO_SHADER_QUALITY", {PresetI32(3), PresetI32(1), PresetI32(0)}},
    {u"R_RENDER_COMPONENT_LOD", {PresetI32(2), PresetI32(1), PresetI32(0)}},
    {u"TEXRES", {PresetI32(2), PresetI32(1), PresetI32(0)}},
    {u"R_PAWNIK_TEXTURE_LOD", {PresetI32(2), PresetI32(1), PresetI32(0)}},
    {u"VIEW_RANGE_MINMAX_SLIDER", {PresetF32(0), PresetF32(0.5f), PresetF32(1)}},
    {u"R_LOD_DISTANCE_SKEW", {PresetF32(2), PresetF32(1.25f), PresetF32(1)}},
    {u"R_SHADER_RADII0", {PresetF32(50), PresetF32(200), PresetF32(750)}},
    {u"R_SHADER_RADII1", {PresetF32(100), PresetF32(400), PresetF32(1500)}},
    {u"R_PARTICLES_ON", {PresetBool(true), PresetBool(true), PresetBool(true)}},
    {u"R_PARTICLES_PRIO", {PresetI32(1), PresetI32(3), PresetI32(5)}},
    {u"R_TERRAIN_SHADER_QUALITY", {PresetI32(1), PresetI32(1), PresetI32(0)}},
    {u"R_TERRAIN_MESH_DETAIL_ADJUSTMENT", {PresetI32(1), PresetI32(0), kNotSet}},
    {u"UI_AA", {PresetI32(1), PresetI32(1), PresetI32(0)}},
    {u"R_UILOWRES", {PresetBool(true), PresetBool(true), PresetBool(false)}},
    {u"R_HIRESGAMESIGNS", {PresetBool(false), PresetBool(false), PresetBool(false)}},
    {u"R_HDR", {PresetBool(false), PresetBool(false), PresetBool(false)}},
    {u"R_CLUT", {PresetBool(false), PresetBool(true), PresetBool(true)}},
    {u"R_BLUR", {PresetBool(false), kNotSet, kNotSet}},
    {u"R_FADE", {PresetBool(true), PresetBool(true), PresetBool(true)}},
    {u"SMASHABLES_BRICK_PERCENTAGE", {PresetI32(100), PresetI32(100), PresetI32(100)}},
    {u"SMASHABLES_MAX_BRICK_COUNT", {PresetI32(5), PresetI32(50), PresetI32(100)}},
    {u"QUICKBUILD_MAX_BOUNCING_BRICKS", {PresetI32(0), PresetI32(7), PresetI32(15)}},
    {u"QUICKBUILD_VISUAL_PCT_BRICKS_THROWN", {PresetI32(30), PresetI32(50), PresetI32(100)}},
    {u"QUICKBUILD_USE_FADE_UP_SHADER", {PresetBool(true), PresetBool(false), PresetBool(false)}},
    {u"S_GHOSTING_RADIUS_SCALAR", {PresetF32(0), PresetF32(0.5f), PresetF32(1)}},
    {u"TKAUDIO_NUM_OUTPUT_VOICES", {PresetI32(32), PresetI32(48), kNotSet}},
    {u"TKAUDIO_SPEC", {PresetI32(0), PresetI32(1), PresetI32(2)}},
};

void SetPresetValue(NameValue& values, const char16_t* key, const PresetCell& cell, std::int32_t desktopWidth,
                    std::int32_t desktopHeight) {
    std::int64_t whole = static_cast<std::int64_t>(cell.number);
    switch (cell.source) {
        case PresetSource::kAbsent:
            return;
        case PresetSource::kDesktopWidth:
            whole = desktopWidth;
            break;
        case PresetSource::kDesktopHeight:
            whole = desktopHeight;
            break;
        case PresetSource::kThreeQuarterWidth:
            whole = 3 * static_cast<std::int64_t>(desktopWidth) / 4;
            break;
        case PresetSource::kThreeQuarterHeight:
            whole = 3 * static_cast<std::int64_t>(desktopHeight) / 4;
            break;
        case PresetSource::kNumber:
            break;
    }
    switch (cell.type) {
        case PresetType::kI32:
            values.SetInt32(key, static_cast<std::int32_t>(whole));
            break;
        case PresetType::kU32:
            values.SetUInt32(key, static_cast<std::uint32_t>(whole));
            break;
        case PresetType::kF32:
            values.SetFloat(key, cell.number);
            break;
        case PresetType::kBool:
            values.SetBool(key, cell.number != 0.0f);
            break;
    }
}

}  // namespace

bool ZatCFGInterface::IsBelowSpec(const SpecThresholds& spec) {
    CFGCpuInfoRequest cpu(4002);
    CFGMemoryRequest memory;
    HandleMessage(&cpu);
    HandleMessage(&memory);
    return cpu.m_clockMHz < spec.clockMHz || cpu.m_processorCount < spec.processors ||
           CFGMemoryKB(memory) < spec.memoryKB;
}

bool ZatCFGInterface::IsBelowMinSpec() { return IsBelowSpec(kMinSpec); }

bool ZatCFGInterface::IsBelowMidSpec() { return IsBelowSpec(kMidSpec); }

std::uint32_t ZatCFGInterface::GetSpecLevel() {
    if (IsBelowMinSpec()) return 1;
    return IsBelowMidSpec() ? 2 : 3;
}

void ZatCFGInterface::ApplyPreset(std::int32_t level) {
    CFGSetValueRequest set;
    set.m_addNew = true;
    for (const PresetRow& row : kPresetRows) {
        SetPresetValue(set.m_values, row.key, row.cells[level - 1], m_desktopWidth, m_desktopHeight);
    }
    HandleMessage(&set);
    CFGSaveRequest save;
    HandleMessage(&save);
}

void ZatCFGInterface::ApplyMinSpec() { ApplyPreset(1); }
void ZatCFGInterface::ApplyMidSpec() { ApplyPreset(2); }
void ZatCFGInterface::ApplyHighSpec() { ApplyPreset(3); }

void ZatCFGInterface::AutoDetectSpec() {
    CFGSetValueRequest set;
    set.m_addNew = true;
    std::int32_t level = 3;
    if (IsBelowMinSpec()) {
        ApplyMinSpec();
        level = 1;
    } else if (IsBelowMidSpec()) {
        ApplyMidSpec();
        level = 2;
    } else {
        ApplyHighSpec();
    }
    set.m_values.SetInt32(u"AUTO_DETECTED_SETTINGS_SPEC", level);
    HandleMessage(&set);
    CFGSaveRequest save;
    HandleMessage(&save);
}
