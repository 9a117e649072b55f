#pragma once
// Two small steps of a zone load: the audio attributes of a scene (its music
// cue and parameter, ambience events) read from the scene's XML file, and the
// voice-over paths of an asset list rewritten for the player's language.
#include <cstddef>
#include <list>
#include <memory>
#include <string>

struct SceneAudioAttributes {
    std::string musicCue;
    std::string musicParamName;
    std::string guid2D;
    std::string guid3D;
    std::string groupName;
    std::string programName;
    float musicParamValue = 0.0f;
    float boredomTime = -1.0f;
};

// Files larger than this are not read as audio attributes.
inline constexpr std::size_t kSceneAudioMaxBytes = 1u << 20;

// Reads the attributes from the document text; nothing when the text is not
// well-formed (or too large or too deeply nested) or has no top-level
// "SceneAudioAttributes". A missing number reads as 0.0.
std::unique_ptr<SceneAudioAttributes> ParseSceneAudioAttributes(const std::string& text);
// Asks the resource manager whether the file exists (request 11024) and for
// its bytes (request 11013); when they give a document, the scene's record
// is replaced. A scene without a readable file keeps its record.
void LoadSceneAudioAttributes(const std::u16string& path, std::unique_ptr<SceneAudioAttributes>& record);

// Splits the text into its non-empty lines (at "\r" and "\n"); unless the
// language folder is "default", every "\vo\default\" in a line becomes
// "\vo\<folder>\". Returns the number of lines (0 for no text).
std::size_t LocalizeVoiceOverPaths(const char* text, std::list<std::string>& lines,
                                   const std::string& languageFolder);
