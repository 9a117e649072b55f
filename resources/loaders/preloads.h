#pragma once
// Load requests the resource manager issues by itself (the start-up preload
// list, a target zone's zone file, the level files that follow a zone file,
// files of a zone load) and the feature-gating test of an object's
// configuration. Every request is dispatched to the resource manager.
#include <array>
#include <cstdint>
#include <string>

#include "resources/front/resource_ids.h"

class NameValue;
class ResMgrMessage11000;
class ResMgrRequest11005;

// The start-up preload list, in dispatch order.
inline constexpr std::size_t kStartupPreloadCount = 17;
extern const std::array<const char*, kStartupPreloadCount> kStartupPreloads;
// The row dispatched with the preload-KF flag set.
inline constexpr std::size_t kStartupPreloadWithKFs = 14;

// A new load request with the defaults of the requests issued here: cache,
// clone, report-missing, post-process, texturing-property and preload-KF
// set, kind 0, the background placement. The caller owns it.
void InitPreloadRequest(ResMgrMessage11000& request);

// Dispatches the start-up preload list when the switch is on.
void PreloadStartupAssets(bool preloadAtStartup);

// The zone a signed 32-bit "targetZone" value names: map = bits 0-15,
// instance = bits 16-31, clone = the sign widened (0 or 0xFFFFFFFF).
ZoneId TargetZoneIdOf(std::int32_t value);
// Requests the zone file of the object's "targetZone" as kind 12 at the
// object's position; false when the configuration names no zone.
bool PreloadTargetZone(const ResMgrRequest11005& request);
// A kind-13 request for every ".lvl" file among the request's loaded
// dependencies, with the request's placement.
void RequestLevelDependencies(const ResMgrMessage11000& request);
// A request for the path whose callback data is a new ZoneId (handed to
// whoever completes the request).
void RequestFileForZone(const std::string& path, const ZoneId& zone, bool postProcess);

// The old gating keys are replaced (gatingMajorReleaseID 3 becomes the
// feature "test" when no events are named), then the configuration is
// tested against the granted features. A missing configuration passes.
bool PassesFeatureGating(NameValue* configuration);
