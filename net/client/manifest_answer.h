#pragma once
// The world server's manifest answer for a user-made item (CLIENT 60), handed
// to the resource manager, which keeps it for the item's waiters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zatnet {

// The manifest record of one item: flag, value and checksum.
inline constexpr std::size_t kManifestRecordBytes = 21;

struct ManifestAnswer {
    std::uint32_t contentIdLow = 0;
    std::uint32_t contentIdHigh = 0;
    std::uint8_t kind = 0;
    std::vector<std::uint8_t> record;
};
// CLIENT 60: u32 at 7, u32 at 11 (the item's id), u8 kind at 15, the record
// from 16 to the end. Empty unless the record is exactly 21 bytes.
std::optional<ManifestAnswer> ParseManifestAnswer(const std::uint8_t* body, std::size_t length);

// Sends a well-formed answer to the resource manager as request 11048;
// logs and drops any other.
void HandleManifestAnswer(const std::uint8_t* payload, std::uint32_t length);

}  // namespace zatnet
