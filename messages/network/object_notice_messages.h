#pragma once
// The game messages that server notices become (friends and ignore lists,
// a property's moderation change, the control-scheme reset on leaving a
// world), made and delivered for the network layer's notice hooks.
#include <cstdint>

void DeliverSocialListMessage(bool friends, std::uint64_t character, const std::uint8_t* entries,
                              std::uint16_t count);
void DeliverModerationChangedMessage(std::uint64_t objectId, std::int64_t propertyId, std::int32_t status);
void DeliverResetControlSchemeMessage(std::uint64_t character);
