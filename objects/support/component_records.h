#pragma once
// The remaining plain records of the component modules, fields in order with
// their defaults (texts start empty). Copied member by member.
#include <cstdint>
#include <string>
#include <vector>

// Pet code, a row of "PetAbilities" ("Ability", "AbilityName", "DisplayName",
// "ImaginationCost").
struct PetAbilityRecord {
    std::int32_t m_ability = 0;
    std::uint64_t m_word64 = 0;
    std::int32_t m_abilityName = -1;
    std::u16string m_displayName;
    std::int32_t m_imaginationCost = 0;
};

// Overhead interaction icons.
struct InteractionIconState {
    std::uint64_t m_objectId = 0;
    std::uint32_t m_word = 0;
    float m_scale = 1.0f;
    std::int32_t m_icon = -1;
    std::int32_t m_image = -1;
    std::uint32_t m_state = 0;
    std::uint32_t m_words[3] = {0, 0, 0};
};

// Inventory, a row of "DeletionRestrictions".
struct DeletionRestrictionRecord {
    bool m_restricted = false;
    std::u16string m_failureReason;
    std::int32_t m_checkType = 6;
};

// Pet taming brick lists.
struct TamingBrickRecord {
    std::int32_t m_brick = -1;
    float m_numbers[2] = {0.0f, 0.0f};
    bool m_flag = false;
    std::vector<std::int32_t> m_list;
};

// Effects component, a row of "CelebrationParameters" ("animation",
// "backgroundObject", "cameraPathKOT", "celeLeadIn", "celeLeadOut",
// "duration", "iconID", ...).
struct CelebrationParametersRecord {
    std::uint64_t m_id = 0;
    std::u16string m_wideTexts[4];
    float m_numbers[3] = {0.0f, 0.0f, 0.0f};
    std::string m_texts[4];
    std::int32_t m_template = -1;
    std::int32_t m_icon = -1;
    bool m_flags[2] = {false, false};
};

// The level-of-detail part the skinned render settings carry.
struct SkinnedRenderLodSubRecord {
    std::uint32_t m_word = 0;
};

// Skinned render level-of-detail settings ("R_FAR_ANIM_LOD_DIS",
// "R_FAR_ANIM_LOD_SKIP", "R_MID_ANIM_LOD_DIS", "R_MID_ANIM_LOD_SKIP",
// "R_PAWNIK_TEXTURE_LOD", "FACIAL_ANIMATION").
struct SkinnedRenderLodRecord {
    std::u16string m_text1;
    SkinnedRenderLodSubRecord m_sub;
    float m_number = 0.0f;
    std::u16string m_text2;
    float m_numbers[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float m_last = -1.0f;
    std::int32_t m_word = 0;
};
