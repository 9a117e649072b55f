#include "client/core/types/zone_id.h"

namespace {

std::int64_t ZoneOrderKey(const ZatZoneID& zone) {
    // The clone as a signed 32-bit number in the high half, the rest unsigned.
    std::int64_t high = static_cast<std::int32_t>(zone.cloneID);
    return high * 0x100000000ll + (static_cast<std::int64_t>(zone.instanceID) << 16) + zone.mapID;
}

}  // namespace

void ZatZoneID::Set(std::uint64_t value) {
    mapID = static_cast<std::uint16_t>(value);
    instanceID = static_cast<std::uint16_t>(value >> 16);
    cloneID = static_cast<std::uint32_t>(value >> 32);
}

bool ZatZoneID::operator<(const ZatZoneID& other) const { return ZoneOrderKey(*this) < ZoneOrderKey(other); }
