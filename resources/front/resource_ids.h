#pragma once
// The zone and scene ids as the resource-manager unit builds them from plain
// numbers.
#include <cstdint>

#include "client/core/types/scene_id.h"
#include "client/core/types/zone_id.h"

using ZoneId = ZatZoneID;
using SceneId = ZatSceneID;

// map = bits 0-15, instance = bits 16-31, clone = bits 32-63 of the signed
// value (so -1 gives 0xFFFF, 0xFFFF, 0xFFFFFFFF).
ZoneId MakeZoneId(std::int64_t value);
// Scene number n for 0..255, else the invalid scene id (0xFFFFFFFF, 0).
SceneId MakeSceneId(std::int64_t number);
// The scene number as its u32 word (0xFFFFFFFF for none).
std::uint32_t SceneNumber(const SceneId& scene);
