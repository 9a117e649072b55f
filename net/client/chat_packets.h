#pragma once
// The chat packets that the client builds (CHAT 1, 2, 3, 50, 51, 60 and
// WORLD 14), the name field they share, and the byte readers of the chat,
// notice and moderator handlers. Texts go out with their terminator; a name
// field holds at most 32 characters and always its terminator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zatnet {

inline constexpr std::size_t kNameFieldUnits = 33;
inline constexpr std::size_t kNameFieldBytes = 66;

std::vector<std::uint8_t> BuildGeneralChat(std::uint8_t channel, const std::u16string& text);
std::vector<std::uint8_t> BuildPrivateChat(const std::u16string& recipient, const std::u16string& text);
std::vector<std::uint8_t> BuildUserChannelChat(std::uint32_t userChannel, const std::u16string& text);
std::vector<std::uint8_t> BuildWorldChat(std::uint8_t channel, const std::u16string& text);
std::vector<std::uint8_t> BuildMinimumChatMode(std::uint8_t channel);
std::vector<std::uint8_t> BuildMinimumChatModePrivate(const std::u16string& recipient);
std::vector<std::uint8_t> BuildCloseGMPrivateChat(const std::u16string& name);

// Little-endian reads at a byte offset; the caller has checked the length.
std::uint16_t ChatU16(const std::uint8_t* at);
std::uint32_t ChatU32(const std::uint8_t* at);
std::uint64_t ChatU64(const std::uint8_t* at);
// A name field (33 units): at most 32 characters, the 33rd unit always ends it.
std::u16string ReadNameField(const std::uint8_t* at);

// The three case-blind rewrites of an outgoing line.
std::u16string RewriteChatText(const std::u16string& text);

}  // namespace zatnet
