#pragma once
// The audio settings of a scene, read by the level code from the element
// "SceneAudioAttributes" of the scene's settings. The comment of each member
// names its attribute.
#include <string>

struct SceneAudioAttributes {
    std::string m_musicCue;          // "musicCue"
    std::string m_musicParamName;    // "musicParamName"
    std::string m_guid2D;            // "guid2D"
    std::string m_guid3D;            // "guid3D"
    std::string m_groupName;         // "groupName"
    std::string m_programName;       // "programName"
    float m_musicParamValue = 0.0f;  // "musicParamValue"
    float m_boredomTime = -1.0f;     // "boredomTime"
};
