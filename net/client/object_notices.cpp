#include "net/client/object_notices.h"

#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/byte_cursor.h"
#include "net/client/network_notices.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

constexpr std::uint32_t kFriendsListAnswer = 30;

std::uint16_t ReadNoticeU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::uint64_t ReadNoticeU64(const std::uint8_t* at) {
    return static_cast<std::uint64_t>(ReadLittleU32(at)) | static_cast<std::uint64_t>(ReadLittleU32(at + 4))
                                                               << 32;
}

ObjectNoticeHooks g_objectNoticeHooks;

void DeliverListToLocalCharacter(bool friends, const SocialListAnswer& answer) {
    if (g_objectNoticeHooks.socialList == nullptr) return;
    // The entries stay in the packet, which outlives this synchronous delivery.
    g_objectNoticeHooks.socialList(friends, LocalCharacterObjectId(), answer.entries, answer.count);
}

}  // namespace

void SetObjectNoticeHooks(const ObjectNoticeHooks& hooks) { g_objectNoticeHooks = hooks; }

const ObjectNoticeHooks& GetObjectNoticeHooks() { return g_objectNoticeHooks; }

std::optional<SocialListAnswer> ParseSocialListAnswer(const std::uint8_t* body, std::size_t length,
                                                      std::size_t entryBytes) {
    if (body == nullptr || length < 12) return std::nullopt;
    SocialListAnswer answer;
    answer.result = body[7];
    answer.count = ReadNoticeU16(body + 10);
    answer.entries = body + 12;
    if (static_cast<std::uint64_t>(answer.count) * entryBytes > length - 12) return std::nullopt;
    return answer;
}

std::optional<ModerationChange> ParseModerationChange(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 27) return std::nullopt;
    ModerationChange change;
    change.objectId = ReadNoticeU64(body + 7);
    for (int i = 0; i < 3; ++i) change.values[i] = ReadLittleU32(body + 15 + 4 * i);
    return change;
}

void HandleSocialListAnswer(std::uint32_t id, const std::uint8_t* payload, std::uint32_t length) {
    const bool friends = id == kFriendsListAnswer;
    const auto answer =
        ParseSocialListAnswer(payload, length, friends ? kFriendListEntryBytes : kIgnoreListEntryBytes);
    if (!answer) {
        net::NetLog(3, std::string("Dropped a ") + (friends ? "friends" : "ignore") +
                           " list whose entries run past the packet (" + std::to_string(length) + " bytes)");
        return;
    }
    if (answer->count == 0 || answer->result != 0) return;
    DeliverListToLocalCharacter(friends, *answer);
}

void HandleModerationChanged(const std::uint8_t* payload, std::uint32_t length) {
    const auto change = ParseModerationChange(payload, length);
    if (!change) return;
    if (g_objectNoticeHooks.moderationChanged == nullptr) return;
    g_objectNoticeHooks.moderationChanged(
        change->objectId,
        static_cast<std::int64_t>(static_cast<std::uint64_t>(change->values[0]) |
                                  static_cast<std::uint64_t>(change->values[1]) << 32),
        static_cast<std::int32_t>(change->values[2]));
}

}  // namespace zatnet
