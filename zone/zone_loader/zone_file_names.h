#pragma once
// File names a zone's files are found under, formed from its zone file name.
#include <string>

#include "client/core/requests/requests_11000.h"
#include "client/core/types/zone_id.h"

// The zone's environment settings file: the zone file name with the
// extension ".evc"; empty for an empty name.
std::string GetEnvironmentFileName(const std::string& zoneFileName);

// The zone's asset list: the path lower-cased and normalised ("\"
// separators), its extension replaced by ".zal" and "assetlists\" inserted
// after its first "maps\" folder. Empty when the path has no "maps\".
std::string ZoneAssetListFileName(const std::string& zoneFileName);

// The zone file name of a zone from the client database's "ZoneTable" (row
// by map id, column "zoneName"), prefixed with "maps/" when withMapsFolder is
// set. Empty, with a log line, without a row or with an empty name.
std::string ZoneFileNameFromZoneTable(const ZatZoneID& zoneId, bool withMapsFolder);

// The zone file to load for a load-zone request: from the zone table for a
// non-zero zone id, else the file name the request carries.
using ResMgrLoadZoneRequest = ResMgrMessage11003;
std::string ZoneFileNameForRequest(const ResMgrLoadZoneRequest& request);
