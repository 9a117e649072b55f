#pragma once
// The packets of character selection and of entering a zone, and the
// server notices: builders of what the client sends, readers of what it
// gets. Offsets count from the connection type; every reader takes a packet
// that has passed its minimum length and still checks what lies beyond it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/namevalue/namevalue.h"

namespace zatnet {

// WORLD 8: u8 enabled at 7.
std::vector<std::uint8_t> BuildModeNotice(bool enabled);
// WORLD 19: the zone id (u16 zone, u16 instance, u32 clone) at 7.
std::vector<std::uint8_t> BuildLevelLoadComplete(std::uint16_t zone, std::uint16_t instance,
                                                 std::uint32_t clone);
// WORLD 23 with a u32 body.
std::vector<std::uint8_t> BuildMailPacket(std::uint32_t value);

struct LoadZone {
    std::uint16_t zone = 0;
    std::uint16_t instance = 0;
    std::uint32_t clone = 0;
    std::uint32_t mapChecksum = 0;
    float x = 0, y = 0, z = 0;
    std::uint32_t flagWord = 0;
};
// CLIENT 2; needs 37 bytes.
std::optional<LoadZone> ParseLoadZone(const std::uint8_t* body, std::size_t length);

// CLIENT 4: the store of the local character. Empty when the announced
// length does not fit the packet or the store does not read.
std::optional<NameValue> ParseLocalCharacter(const std::uint8_t* body, std::size_t length);

struct LoginQueue {
    std::uint32_t position = 0, second = 0, third = 0;
};
std::optional<LoginQueue> ParseLoginQueue(const std::uint8_t* body, std::size_t length);

struct TwoWords {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};
// SERVER 1: reason at 7, version at 11.
std::optional<TwoWords> ParseDisconnectNotify(const std::uint8_t* body, std::size_t length);
// SERVER 2: notice type at 7, u8 show popup at 11 (as second).
std::optional<TwoWords> ParseGeneralNotify(const std::uint8_t* body, std::size_t length);

inline constexpr std::size_t kBrickModelEntryBytes = 144;
struct BrickModels {
    std::u16string accountName;
    std::vector<std::array<std::uint8_t, kBrickModelEntryBytes>> entries;
};
// CLIENT 24: valid only when the length is exactly 73 + 144 x count.
std::optional<BrickModels> ParseBrickModels(const std::uint8_t* body, std::size_t length);

// A u8 result at 7 (CLIENT 7, 8, 10, 11).
std::optional<std::uint8_t> ParseResultByte(const std::uint8_t* body, std::size_t length);

// A fixed UTF-16 array: ends at its first NUL or at the end of the array.
std::u16string ReadFixedWide(const std::uint8_t* at, std::size_t units);
// Writes at most `units` units of the text little-endian; the bytes after
// them are left as they are (zero in a fresh packet, which terminates it).
void PutWideUnits(std::uint8_t* at, const std::u16string& text, std::size_t units);

}  // namespace zatnet
