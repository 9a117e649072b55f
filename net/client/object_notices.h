#pragma once
// Server answers that the client passes on to game objects: the friends and
// ignore lists (CLIENT 30 and 34) go to the local character, a property's
// moderation change (CHAT 33) to the property's object. Each takes a packet
// that has passed its minimum length.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zatnet {

// Entry sizes of the two lists as the local character reads them.
inline constexpr std::size_t kFriendListEntryBytes = 96;
inline constexpr std::size_t kIgnoreListEntryBytes = 80;

struct SocialListAnswer {
    std::uint8_t result = 0;
    std::uint16_t count = 0;
    const std::uint8_t* entries = nullptr;  // points into the packet
};
// CLIENT 30 / 34: u8 result at 7, u16 count at 10, entries from 12. Empty
// when the count's entries run past the packet.
std::optional<SocialListAnswer> ParseSocialListAnswer(const std::uint8_t* body, std::size_t length,
                                                      std::size_t entryBytes);

struct ModerationChange {
    std::uint64_t objectId = 0;
    std::uint32_t values[3] = {};
};
// CHAT 33: u64 object id at 7, three u32 at 15, 19 and 23.
std::optional<ModerationChange> ParseModerationChange(const std::uint8_t* body, std::size_t length);

// The game messages these notices become live above the network layer,
// which installs these hooks (`InstallGameMessageNetworkHooks`); without
// them the notices are parsed and dropped.
struct ObjectNoticeHooks {
    // Message 285 (friends) or 294 (ignore list) with the entries and their
    // count, delivered to the character at once.
    void (*socialList)(bool friends, std::uint64_t character, const std::uint8_t* entries,
                       std::uint16_t count) = nullptr;
    // Message 919 to the object: the property id and its status.
    void (*moderationChanged)(std::uint64_t objectId, std::int64_t propertyId, std::int32_t status) = nullptr;
    // ResetPlayerControlScheme to the character.
    void (*resetControlScheme)(std::uint64_t character) = nullptr;
};
void SetObjectNoticeHooks(const ObjectNoticeHooks& hooks);
const ObjectNoticeHooks& GetObjectNoticeHooks();

// CLIENT 30 (friends) or 34 (ignore list): a successful, non-empty list goes
// to the local character as message 285 or 294, delivered at once.
void HandleSocialListAnswer(std::uint32_t id, const std::uint8_t* payload, std::uint32_t length);
// CHAT 33: message 919 with the property id (the first two values, low half
// first) and its status (the third) goes to the object.
void HandleModerationChanged(const std::uint8_t* payload, std::uint32_t length);

}  // namespace zatnet
