// The CONFIG_VERSION ladder: how a settings set written by an older client is
// brought up to the current version. Each row names the version that
// introduced it; a set stored with version v gets every row above v, in order.
// Removing a key lets the default of the defaults file (or of the code that
// reads it) apply again.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "client/core/config/hardware_spec.h"
#include "client/core/config/zat_cfg_interface.h"

namespace {

constexpr std::uint32_t kCurrentConfigVersion = 46;

// What a row does besides removing keys.
enum class UpgradeEffect {
    kNone,
    kGraphicsIfShadowKeys,  // graphics keys were reset when a shadow key existed
    kGraphics,              // graphics keys were reset
    kDetect,                // the spec must be chosen again
    kAudioSpec,             // "TKAUDIO_SPEC" from the machine's spec
    kWindowed,              // windowed by default, except on a Mac
};

struct ConfigUpgradeRow {
    std::uint32_t bound;
    std::vector<std::u16string_view> removed;
    UpgradeEffect effect = UpgradeEffect::kNone;
};

const std::vector<ConfigUpgradeRow>& ConfigUpgradeRows() {
    static const std::vector<ConfigUpgradeRow> rows = {
        {2, {u"CAMERA_TYPE_DEFAULT"}},
        {3,
         {u"CONTROL_SCHEME_DEFAULT", u"CAMERA_ZOOM_IN", u"CAMERA_ZOOM_OUT", u"FIELD_OF_VIEW",
          u"FIELD_OF_VIEW_TEST", u"CAMERA_BACKWARD", u"CAMERA_DIST_LONG", u"CAMERA_DIST_MEDIUM",
          u"CAMERA_DIST_SHORT", u"CAMERA_FORWARD", u"CAMERA_PITCH_LONG", u"CAMERA_PITCH_MEDIUM",
          u"CAMERA_PITCH_SHORT", u"R_CAST_SHADOW", u"R_CAST_SHADOW_TERRAIN_ONLY"},
         UpgradeEffect::kGraphicsIfShadowKeys},
        {4, {u"CAMERA_SNAP"}},
        {5, {u"JUMP", u"CAST_SKILL", u"SMASHABLES_BRICK_PERCENTAGE"}},
        {6, {u"USETKAUDIO"}},
        {7, {u"BBB_ROT_BRICK_UP", u"BBB_ROT_BRICK_DOWN", u"BBB_ROT_BRICK_LEFT", u"BBB_ROT_BRICK_RIGHT"}},
        {8, {u"USEMUSIC", u"USESOUND"}},
        {9, {u"MOVE_LEFT", u"MOVE_RIGHT", u"CAMERA_ROTATE_RIGHT", u"CAMERA_ROTATE_LEFT", u"UI_AA"}},
        {10, {u"CAMERA_ROTATE_RIGHT", u"CAMERA_ROTATE_LEFT", u"ROTATE_LEFT", u"ROTATE_RIGHT"}},
        {11, {u"VEHICLE_DIVE", u"VEHICLE_CLIMB", u"THROTTLE_UP", u"THROTTLE_DOWN"}},
        {12, {u"R_ANIM_LOD"}, UpgradeEffect::kGraphics},
        {13, {u"INTERACT"}},
        {14, {u"HDR", u"R_EFFECTS"}, UpgradeEffect::kGraphics},
        {15,
         {u"DRIVING_VEHICLE_BOOST", u"DRIVING_VEHICLE_POWERSLIDE", u"DRIVING_VEHICLE_RESET",
          u"DRIVING_VEHICLE_FIRE", u"DRIVING_VEHICLE_JUMP"}},
        {16, {u"QUICKBUILD_MAX_BOUNCING_BRICKS"}},
        {17, {}, UpgradeEffect::kGraphics},
        {18, {u"CAMERA_UNLOCK", u"CAMERA_UNLOCK_VERT", u"INTERACT", u"CAST_SKILL_MOUSE"}},
        {19, {u"SMASHABLES_BRICK_PERCENTAGE", u"SMASHABLES_MAX_BRICK_COUNT"}},
        {20, {u"FACTION_SKILL_KEY"}},
        {22, {u"CAMERA_UNLOCK", u"CAMERA_UNLOCK_VERT", u"INTERACT", u"CAST_SKILL_MOUSE"}},
        {23, {}, UpgradeEffect::kGraphics},
        {24, {u"INTERACT"}},
        {25, {u"ENABLE_CHAT_TYPING_SOUND"}},
        {26,
         {u"FACTION_SKILL_KEY", u"INTERACT", u"WALK_MODIFIER", u"CAMERA_STRAFE_LEFT", u"CAMERA_STRAFE_RIGHT",
          u"CHAT_NEXT", u"CHAT_PREVIOUS", u"SPEEDCHAT_BACK", u"TERRAIN_TOGGLE_EDIT",
          u"TERRAIN_TOGGLE_MODIFICATION", u"TERRAIN_TOGGLE_OBJECT_PLACEMENT", u"TOGGLE_DISPLAY_INTERFACE"}},
        {27, {u"TOGGLE_HIDE_INTERFACE"}},
        {28, {u"WALK_MODIFIER"}},
        {29,
         {u"DRIVING_VEHICLE_ACCELERATE", u"DRIVING_VEHICLE_BOOST", u"DRIVING_VEHICLE_DECELERATE",
          u"DRIVING_VEHICLE_FIRE", u"DRIVING_VEHICLE_JUMP", u"DRIVING_VEHICLE_LEFT",
          u"DRIVING_VEHICLE_POWERSLIDE", u"DRIVING_VEHICLE_RESET", u"DRIVING_VEHICLE_RIGHT", u"INTERACT"}},
        {30, {u"INTERACT", u"INTERACT_WITH_PLAYER"}},
        {31, {u"MASTERVOLUME"}},
        {32, {u"TOGGLE_INVENTORY"}},
        {33, {u"ORT_MODIFIER"}},
        {34, {u"ROTATE_LEFT", u"ROTATE_LEFT_ALTERNATE", u"ROTATE_RIGHT", u"ROTATE_RIGHT_ALTERNATE"}},
        {37, {}, UpgradeEffect::kGraphics},
        {38, {u"SCREENSHOT_FORMAT"}},
        {39, {}, UpgradeEffect::kGraphics},
        {40,
         {u"PROPERTY_CARRY_YAW_LEFT", u"BBB_CAMERA_DOWN", u"BBB_CAMERA_LEFT", u"BBB_CAMERA_PAN_BACKWARD",
          u"BBB_CAMERA_PAN_FORWARD", u"BBB_CAMERA_PAN_LEFT", u"BBB_CAMERA_PAN_RIGHT", u"BBB_CAMERA_RESET",
          u"BBB_CAMERA_RIGHT", u"BBB_CAMERA_UP", u"ROTATE_RIGHT", u"ROTATE_LEFT"}},
        {41,
         {u"TKAUDIO_CATEGORY_VOLUME_SFX", u"TKAUDIO_CATEGORY_VOLUME_AMBIENCE",
          u"TKAUDIO_CATEGORY_VOLUME_DIALOG", u"TKAUDIO_CATEGORY_VOLUME_MUSIC"}},
        {42, {}, UpgradeEffect::kDetect},
        {43, {}, UpgradeEffect::kAudioSpec},
        {45, {u"CAMERA_CYCLE_TARGET_AMONG_TEAM"}},
        {46, {}, UpgradeEffect::kWindowed},
    };
    return rows;
}

}  // namespace

bool ZatCFGInterface::UpgradeConfig(NameValue& store, bool& dirtyFlag) {
    const std::uint32_t stored = store.GetUInt32Value(u"CONFIG_VERSION");
    if (stored >= kCurrentConfigVersion) return false;
    store.SetUInt32(u"CONFIG_VERSION", kCurrentConfigVersion);
    dirtyFlag = true;

    bool graphics = false;
    bool detect = false;
    for (const ConfigUpgradeRow& row : ConfigUpgradeRows()) {
        if (row.bound <= stored) continue;
        bool shadowKeyExisted = false;
        for (std::u16string_view key : row.removed) {
            const std::u16string name(key);
            const bool shadowKey = name == u"R_CAST_SHADOW" || name == u"R_CAST_SHADOW_TERRAIN_ONLY";
            if (store.Remove(name.c_str()) && shadowKey) shadowKeyExisted = true;
        }
        switch (row.effect) {
            case UpgradeEffect::kGraphicsIfShadowKeys:
                graphics = shadowKeyExisted;
                break;
            case UpgradeEffect::kGraphics:
                graphics = true;
                break;
            case UpgradeEffect::kDetect:
                detect = true;
                break;
            case UpgradeEffect::kAudioSpec:
                store.SetInt32(u"TKAUDIO_SPEC", static_cast<std::int32_t>(GetSpecLevel()) - 1);
                break;
            case UpgradeEffect::kWindowed:
                if (store.GetUInt32Value(u"WINDOWED") == 0 && GetPlatformName() != "mac")
                    store.SetInt32(u"WINDOWED", 2);
                break;
            case UpgradeEffect::kNone:
                break;
        }
    }

    const std::int32_t recentSpec = store.GetInt32Value(u"MOST_RECENT_SETTINGS_SPEC");
    if (recentSpec < 1 || recentSpec > 4) detect = true;
    if (graphics && IsBelowMidSpec()) return true;
    return detect;
}
