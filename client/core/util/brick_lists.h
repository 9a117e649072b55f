// Brick lists of model files, parsed by the brick-building interface
// (BBBMessage2010). The pet-taming puzzles load theirs this way.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "client/core/records/placement_records.h"

// Empties `out` and fills it with one record per brick that the brick-building
// interface answers for the model file's bytes; returns its success flag
// (false when the request is not handled).
bool BrickListFromModelData(std::vector<PlacementRecordEx>& out, const std::vector<std::uint8_t>& data,
                            bool flag);

// Empties `out`, reads the resource file (the name widened byte by byte) and
// parses it as above; false when it cannot be read or is empty.
bool LoadBrickList(std::vector<PlacementRecordEx>& out, const char* fileName, bool flag);

// How many records there are of each brick id.
std::map<std::uint32_t, std::uint32_t> CountBricksById(const std::vector<PlacementRecordEx>& records);
