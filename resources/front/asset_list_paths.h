#pragma once
// Each zone file has a companion asset list (".zal") under an "assetlists\"
// folder beside the zone's "maps\" folder. These helpers turn one path into
// the other; both give lower-case paths with "\" separators.
#include <string>

// The zone file (".zuz") of an asset list: the first "assetlists\" removed.
// False when the path has no "assetlists\" (the out path then holds the
// renamed path).
bool AssetListToZonePath(const std::string& assetListPath, std::string& zonePath);

// The asset list of a zone file: "assetlists\" inserted right after the first
// "maps\". False when the path has no "maps\" (the out path then holds the
// renamed path).
bool ZoneToAssetListPath(const std::string& zonePath, std::string& assetListPath);
