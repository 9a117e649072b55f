#pragma once
// The render interface's add and remove requests, as generated scene geometry
// posts them (priority 1.0, interface 15). The requests hold counted
// references, so the node lives until the render interface has taken them.
#include <cstdint>

class NiAVObject;

// Request 10009; keepFlag leaves the flag byte its constructor sets to 1.
void PostAddToScene(NiAVObject* node, std::uint32_t renderFlags, std::uint32_t renderMode,
                    bool keepFlag = true);
// Request 10011 (the other add request) with the kind and both flag bytes given.
void PostAddToSceneKind(NiAVObject* node, std::uint32_t kind, std::uint8_t flag1, std::uint8_t flag2);
// Request 10020.
void PostRemoveFromScene(NiAVObject* node);
