#pragma once
// Paths as the asset loaders use them: the resource kind taken from the
// suffix, the normalised form that keys every cache, and the length limit of
// the platform's file names.
#include <cstdint>
#include <string>

// Resource kinds given explicitly by requesters (no suffix maps to them).
inline constexpr std::uint32_t kResourceKindTargetZoneFile = 12;
inline constexpr std::uint32_t kResourceKindLevelAfterZone = 13;
inline constexpr std::uint32_t kResourceKindLayerTextures = 14;

// The kind of the first suffix of the kind table that ends the path (letter
// case ignored); 0 when none does.
std::uint32_t GetResourceKind(const std::string& path);

// Every "/" becomes "\", doubled "\" collapse except at the start; case kept.
std::string NormalizeAssetPath(const std::string& path);

// Paths of this many characters or more do not fit the platform's file-name
// fields: the loaders refuse them.
inline constexpr std::size_t kMaxAssetPathLength = 260;
// False, with one log line on the resource channel, for a path that is too
// long.
bool CheckAssetPathLength(const std::string& path);

// The path up to and including its last "\" or "/" (empty without one).
std::string AssetFolderOf(const std::string& path);
// The part after the last "\" or "/".
std::string AssetFileNameOf(const std::string& path);
