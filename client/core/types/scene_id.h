#pragma once
// A scene of a zone: the scene index (0 to 255, -1 for none) and the layer
// (0 to 255). The default value (-1, 0) stands in every message and record
// whose scene is not set.
#include <cstdint>

class ZatSceneID {
public:
    ZatSceneID() = default;
    // An index outside 0..255 gives (-1, 0); a layer of 256 or more gives
    // layer 0.
    ZatSceneID(std::int32_t sceneIndex, std::uint32_t layer);

    bool operator==(const ZatSceneID& other) const = default;

    // The process-wide default value (-1, 0).
    static const ZatSceneID kDefault;

    std::int32_t m_sceneIndex = -1;
    std::uint32_t m_layer = 0;
};
