#pragma once
// The zone loader of the resource manager's load thread (one per load thread,
// and a temporary one when the load thread reads an asset list). Its second
// step turns the zone file into the zone-data message (7217) for the level
// interface: the zone's scenes, boundary planes, transitions and texts, the
// terrain file path, and the list of files the zone needs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "client/core/requests/requests_7000.h"
#include "client/core/types/zone_id.h"
#include "engine/main/ni_point3.h"
#include "zone/zone_loader/zone_file_list.h"

using SetZoneMessage = LevelMessage7217;

struct ZoneFileData;

class ZoneLoader {
public:
    ZoneLoader() = default;
    ZoneLoader(const ZoneLoader&) = delete;
    ZoneLoader& operator=(const ZoneLoader&) = delete;

    // Builds a new zone-data message from the zone file's `length` bytes
    // (null or empty: the file was not read) for the zone `zoneId` (null:
    // zone 0) and adds the zone's files to `files`. True when the zone file
    // was parsed; false when a blank zone was made in its place (the player
    // is told with a dialog).
    bool LoadPart2_ParseZoneFileData(const std::uint8_t* bytes, std::size_t length, const ZatZoneID* zoneId,
                                     const std::string& requestName, ZoneFileMap& files);

    // Fills the zone-data message (which must exist) from the zone file.
    // False when the file ended before its last field; what was read whole is
    // used all the same.
    bool BuildZoneData(const std::uint8_t* bytes, std::size_t length);
    // Adds the zone's asset list, level, sound, terrain and environment
    // files to the list; an existing entry takes the new flags.
    void CollectZoneFiles(const std::string& requestName, ZoneFileMap& files) const;
    // Fills the zone-data message (which must exist) with one empty scene.
    void CreateBlankZone(const ZatZoneID& zoneId, const std::string& zoneFileName);

    // Hands the finished message over (null when there is none).
    std::unique_ptr<SetZoneMessage> TakeZoneData() { return std::move(m_zoneData); }

    std::uint32_t m_zoneVersion = 0;  // effective version of the parsed zone file; 0 before a parse
    ZatZoneID m_zoneId;
    std::string m_zoneFileName;                  // as requested
    std::string m_terrainFilePath;               // read by the terrain step
    std::unique_ptr<SetZoneMessage> m_zoneData;  // under construction; null between loads
    std::u16string m_zoneFolder;                 // ends in a separator; prefix of the zone file's names
    std::uint8_t m_zoneRequestFlag = 0;          // set: the zone's asset list is not listed
    std::uint8_t m_blankZone = 0;                // the zone was built blank
    NiPoint3 m_requestPosition{0.0f, 0.0f, 0.0f};

private:
    void BuildScenesFromRecords(const ZoneFileData& file);
    void BuildScenesFromSceneTable(const ZoneFileData& file);
    void BuildTransitions(const ZoneFileData& file);
};
