#pragma once
// Names one running copy of a game zone: map, instance of that map, clone of
// that instance. Its 64-bit form holds the map in bits 0-15, the instance in
// bits 16-31 and the clone in bits 32-63.
#include <cstdint>

class ZatZoneID {
public:
    ZatZoneID() = default;
    ZatZoneID(std::uint16_t map, std::uint16_t instance, std::uint32_t clone)
        : mapID(map), instanceID(instance), cloneID(clone) {}

    // Splits the 64-bit form into the three fields.
    void Set(std::uint64_t value);

    bool operator==(const ZatZoneID& other) const = default;
    // The key order of maps keyed by zone id: the signed 64-bit number
    // cloneID * 2^32 + instanceID * 2^16 + mapID, so a clone with its top bit
    // set sorts before clone 0.
    bool operator<(const ZatZoneID& other) const;

    std::uint16_t mapID = 0;
    std::uint16_t instanceID = 0;
    std::uint32_t cloneID = 0;
};
