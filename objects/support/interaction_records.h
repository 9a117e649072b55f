#pragma once
// The records with which components answer whether an object may be used and
// which interactions it offers, and how its interaction icon is made. Plain
// values: copied member by member, texts deep.
#include <cstdint>
#include <string>

// The outcome of checking one precondition of a use. The precondition check
// fills the icon, type, reason, count and template; the caller sets the flags.
struct PreconditionResult {
    std::int32_t m_preconditionId = -1;  // "PreconditionID"
    std::int32_t m_iconId = -1;          // "IconID" / "bFailureIconID"
    std::uint32_t m_type = 0;            // the precondition kind, 0 to 23
    std::u16string m_iconPath;           // "IconPath"
    std::u16string m_reason;             // "Reason" / "ReasonForFailure"
    std::uint32_t m_targetCount = 0;     // "TargetCount" / "iAmountNeeded"
    std::int32_t m_targetKOT = -1;       // "TargetKOT" / "KOTNeeded"
    bool m_failed = false;               // "Failed"
    bool m_failedOverall = true;         // "FailedOverall"
};

// One interaction that an object offers (GetInteractionInfo).
struct InteractionChoice {
    std::int32_t m_type = -1;      // "type"
    std::uint32_t m_id = 0;        // "id"
    float m_priority = 0.0f;       // "priority"
    std::u16string m_description;  // "description"
    std::int32_t m_iconId = -1;    // "iconID"
    std::int32_t m_imageId = -1;   // "imageID"
    // Red, green, blue, alpha; the UI receives the first three.
    float m_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// How the icon object above an interactable object is created (request
// 11005); the comments name the configuration keys.
struct InteractionIconRecord {
    float m_firstValue = 1.0f;
    float m_offset = 5.0f;           // "offset"
    float m_secondaryOffset = 0.0f;  // "offset_secondary"
    std::uint32_t m_requestWord = 0;
    bool m_clickable = true;        // "isClickable"
    bool m_rotateToFace = false;    // "rotateToFace"
    bool m_alwaysRotates = false;   // "alwaysRotates"
    bool m_forceClickable = false;  // "forceClickable"
    std::int32_t m_iconTemplateWord = -1;
    std::uint32_t m_furtherWord = 0;
    bool m_furtherFlag = false;
    std::u16string m_textureOverride;       // "txtrOvrd", only when not empty
    std::int32_t m_verticalPosition = 1;    // "indPosVert"
    std::int32_t m_horizontalPosition = 0;  // "indPosHorz"
};
