#pragma once
// Calls of the chat handlers into the HUD movie (UI request 14122).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zatnet {

struct ChatUILine {
    int channel = 0;
    std::u16string text;
    std::optional<std::string> narrowText;  // sent as 8-bit text in place of `text`
    std::optional<std::u16string> sender;
    std::optional<std::uint64_t> senderId;
    std::optional<std::u16string> receiver;
};

// "SendChat" with "chatChannel", "chatVal" and the optional members.
void SendChatToUI(const ChatUILine& line);
// "ChatMessageValid", "ChatMessageError": "source".
void SendChatSourceToUI(const char* function, std::uint16_t source);
// "ChatMessageInvalid": "source" and "words" (UTF-8 texts).
void SendChatInvalidToUI(std::uint16_t source, const std::vector<std::u16string>& words);
// "ToggleTooltip" with "bShow" true, "iTime" and "strDialogText".
void SendTooltipToUI(int timeMs, const std::u16string& text);

}  // namespace zatnet
